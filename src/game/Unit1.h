// The main window: the game screen (the layout's controls, screens/ekran.h), its timers, the
// game-state record and every handler of the game, all defined in this folder; each handler
// calls the unit of its part (the layout, the lifelines' rules, the cue tables and the sound
// channel, the question base, the party server). The controls, timers and state are the
// window's own; the program reaches only the side window's link, the editor and the phones'
// entry points.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/czasy.h"
#include "game/kwalifikacja_tv.h"
#include "game/stan.h"
#include "party/glosowanie.h"
#include "party/migawka.h"
#include "screens/ekran.h"
#include "screens/obrazy.h"
#include "screens/okno_glowne.h"
#include "sound/dzwieki.h"
#include "sound/glosnik.h"
#include "sound/glosnosc.h"
#include "toolkit/application.h"

class TForm2;
namespace wsparcie {
class OknoTestowe;
}  // namespace wsparcie
namespace impreza {
class Serwer;
enum class Akcja;
}  // namespace impreza

class TForm1 : public OknoGlowne, private uklad::Ekran {
    // The tests' view of the window (tests/support/okno_testowe.h) reads its state, timers and
    // steps; the program itself reaches only what is public here.
    friend class wsparcie::OknoTestowe;

  public:
    explicit TForm1(tk::Application& app);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The side window, created after this one; the start-up must not touch it.
    void polacz(TForm2& form2) { Form2 = &form2; }

    // Starts the question editor and opens it in the browser (set by the program's start).
    std::function<void()> edytor;

    // ---- party mode: what the phones' server calls (game/impreza.cpp, game/kwalifikacja_tv.cpp)
    // Switches it on: join codes and addresses on the idle screen, the phones' actions and
    // votes, and a snapshot for them after every change.
    void wlacz_impreze(impreza::Serwer& serwer, int czas_glosowania,
                       const std::string& adres_prowadzacego, const std::string& adres_publicznosci,
                       int czas_kwalifikacji = 20);

    // A host's button: the same as its key; 409 when the key could not act now.
    int akcja_z_telefonu(impreza::Akcja a);
    int glos_z_telefonu(std::uint32_t nr, const std::string& urzadzenie, int litera,
                        const std::vector<std::string>& podlaczone);
    void publikuj_migawke();
    // The qualifying round (game/kwalifikacja_tv.cpp): a candidate phone's request and a ping's
    // round trip. Nothing without party mode.
    impreza::OdpowiedzGry prosba_kandydata(const impreza::ProsbaKandydata& p);
    void pong_kandydata(const std::string& urzadzenie, std::int64_t wyslano, std::int64_t odebrano);

  private:
    tk::Application& app;
    tk::Form& form;
    TForm2* Form2 = nullptr;
    gra::Stan stan;

    // Working lists: the enciphered base and its deciphered header.
    std::vector<std::string> zaszyfr;
    std::vector<std::string> pytanka;
    std::shared_ptr<const tk::Image> png_animacji;  // the decoded PNG of the question area

    // The screen's controls are the layout's (screens/ekran.h).
    int widok = 1;  // the studio view shown: "zdjecie1" .. "zdjecie8"

    // ---- timers ----
    tk::Timer ladowanie;
    tk::Timer pytanie_cz;
    tk::Timer anim;
    tk::Timer pojawienie;
    tk::Timer spr;
    tk::Timer dobrze;
    tk::Timer czasprzegr;
    tk::Timer milion;
    tk::Timer fif_cz;
    tk::Timer pub_cz;
    tk::Timer tel_cz;
    tk::Timer wykres;
    tk::Timer glosowanie_cz;  // the phones' vote: one tick a second (party mode)

    // Every timer of the window by name, in the order of gra::Zegar; tests watch them all.
    struct Zegar {
        std::string_view nazwa;
        tk::Timer* zegar;
    };
    const std::array<Zegar, gra::kZegarow> zegary;

    // ---- the phase (game/faza.cpp) ----
    gra::Faza faza() const { return faza_; }
    bool gra_trwa() const { return gra::gra_trwa(faza_); }
    bool czeka_na_odpowiedz() const { return gra::czeka_na_odpowiedz(faza_); }
    bool pytanie_na_ekranie() const { return gra::pytanie_na_ekranie(faza_); }
    bool werdykt_czeka() const { return gra::werdykt_czeka(faza_); }

    // ---- start-up (game/Unit1.cpp) ----
    void FormCreate();
    void losuj();
    void wczytaj2();
    void bez_bazy(const std::string& blad);  // says what to do; the game stays locked
    // The chosen question set: its base is read again when the choice or the set's saved
    // version changed since the last game. False (after a message) when it cannot be played;
    // the base of the last game then stays.
    [[nodiscard]] bool wczytaj_zestaw();
    const std::string& zestaw() const { return zestaw_; }
    const std::filesystem::path& plik_pamieci() const { return plik_pamieci_; }

    // ---- layout, pictures and menu (game/ekran.cpp) ----
    void obraz(tk::Picture& c, std::string_view nazwa);
    std::shared_ptr<const tk::Image> ZasobyPNG(std::string_view nazwa) override;

    // The question area's picture over the photograph; `przelotna`: a frame of the opening
    // animation, shown for one tick.
    void NalozPNG(std::string_view nazwa, bool przelotna = false);
    void o_programieClick();

    // ---- question base (questions in the window: game/pytania.cpp) ----
    [[nodiscard]] bool zadajpytanie2();  // false when no question could be built

    // ---- question cycle (game/cykl.cpp) ----
    bool tabela_czeka() const;  // the score table waits for a nick: the menu and answers rest
    void odpClick(int litera);  // 0..3 = A..D

    // ---- endings (game/koniec.cpp) ----
    void rezygnacja();  // the player keeps the sum held (mouse, Esc, end of the million)
    void wyjdzClick();

    // ---- lifelines: the rules in lifelines/, the icons, delays and results here (game/kola.cpp)
    enum class Kolo { Telefon, Publicznosc, Fifti };
    // One lifeline, described once; the guards, the hover pictures, the resets, the host's keys
    // and the delay ticks go through this table.
    struct OpisKola {
        Kolo kolo;
        tk::Picture* TForm1::*ikona;
        tk::Timer TForm1::*opoznienie;  // from the press to the result and back to the music
        bool gra::Stan::*uzyto;
        std::int32_t gra::Stan::*licznik;              // ticks of the delay
        std::string_view dzwiek;                       // the jingle
        char32_t klawisz;                              // the keyboard host's key
        std::string_view zwykly, podswietlony, uzyty;  // icon pictures
        int wynik;                                     // the tick that shows the result
        int koniec;                // the tick that ends the delay and brings the music back
        void (TForm1::*pokaz)();   // shows the result
        void (TForm1::*zamyka)();  // closes the other lifeline's result, or nothing
    };
    static const std::array<OpisKola, 3> opisy_kol;  // phone, audience, fifty-fifty
    static const OpisKola& opis(Kolo k) { return opisy_kol[static_cast<std::size_t>(k)]; }
    void polnapol();
    void pytaniedopublicznosci();

    // ---- keyboard host and typed codes (game/klawiatura.cpp) ----
    void FormKeyPress(char32_t key);
    // A host key; with `wykonaj` false only tells whether it would act now. True when it acts (a
    // digit of a removed answer does nothing).
    bool klawisz_prowadzacego(char32_t key, bool wykonaj = true);
    void kod(char32_t key);
    void zaznacz(int litera);  // marks answer 0..3 as the contestants chose

    // A typed code: a correct answer (skok 0) or a jump to the level `skok`.
    void dobra_z_kodu(int skok);

    // ---- sound cues: the level's cue from the cue tables, on the sound channel ----
    void tlo() { DzwiekMuzyka(); }
    void graj(std::string_view nazwa, bool petla = false) { glosnik_.graj(nazwa, petla); }
    void graj(const std::optional<dzwieki::Dzwiek>& d, bool petla = false) {
        glosnik_.graj(d, petla);
    }

    // The settings, read at the moment of use.
    const ustawienia::Ustawienia& ustawienia_gry() const override { return ustawienia_; }
    void zmien_ustawienia(const ustawienia::Ustawienia& u) override;
    bool klawiatura() const { return ustawienia_.prowadzacy == ustawienia::Prowadzacy::klawiatura; }
    bool autotudum() const { return ustawienia_.tudum; }
    obrazy::Magazyn& magazyn() { return magazyn_; }

    // ---- what the side window may ask (screens/okno_glowne.h; game/Unit1.cpp) ----
    bool blad_ustawien() const override { return blad_ustawien_; }
    std::string wygrana() const override { return stan.wygrana; }
    std::optional<std::string> liczba_pytan() const override;
    bool dzwiek() const override { return stan.dzwiek; }
    void ustaw_dzwiek(bool wlaczony) override;
    void pokaz_podpowiedz(bool widoczna) override;
    bool klawisz_glosnosci(char32_t key) override;
    void zmieniono_zestaw() override;
    void otworz_edytor() override {
        if (edytor) {
            edytor();
        }
    }
    // A file dropped on the window: on the idle screen a question source becomes a set.
    void upuszczono_plik(const std::filesystem::path& plik);
    void tabela_czeka_zmiana() override;

    // The player's volume keys and their indicator, over the whole layout.
    std::unique_ptr<glosnosc::Glosnosc> glosnosc;

    // ---- party mode: the host's and the audience's phones (game/impreza.cpp) ----
    impreza::Migawka migawka();
    // The K key starts a qualifying round between games.
    bool klawisz_kwalifikacji(char32_t key);
    bool kwalifikacja_trwa() const { return kwalifikacja_ && kwalifikacja_->trwa(); }
    EkranKwalifikacji* kwalifikacja() { return kwalifikacja_.get(); }
    void otworz_glosowanie();
    void porzuc_glosowanie();
    impreza::Glosowanie glosowanie;
    tk::Picture* qr_prowadzacego = nullptr;
    tk::Picture* qr_publicznosci = nullptr;
    tk::Label* adres_prowadzacego = nullptr;
    tk::Label* adres_publicznosci = nullptr;
    tk::Label* napis_glosowania = nullptr;

    // ---- the phase (game/faza.cpp) ----
    // The one place the phase changes: starts the timer of the new phase and stops every timer
    // that has no place in it.
    void ustaw_faze(gra::Faza f);

    // ---- start-up (game/Unit1.cpp) ----
    void ladowanieTimer();

    // Checks the question memory and the score table at start: a missing one is started
    // afresh, a damaged one is put aside beside it and started afresh, with a message.
    void sprawdz_pliki();

    // ---- layout, pictures and menu (game/ekran.cpp) ----
    void zbuduj_uklad();   // every control of the layout table, in drawing order
    void podlacz_uklad();  // their cursors and handlers
    void obrazjpeg(tk::Picture& c, std::string_view nazwa);
    void ZasPNG(tk::Picture& c, std::string_view nazwa);
    void pobraz(tk::Control& c);  // moves a control by the centring offset
    void wysrodkuj();             // moves every control of the layout that is centred
    void ramki();
    // Shows the studio beyond the board where the screen is wider or taller than the board
    // (scaled to fit, not at a fixed scale), in place of the frame on those sides.
    void pokaz_studio();
    void obraz_studia();
    void zablokuj_menu();
    void odblokuj_menu();
    void ustaw_menu(bool czynne);  // the three menu buttons that lock during a game
    void panelMouseMove();
    void nowa_graMouseMove();
    void o_programieMouseMove();
    void ustawieniaMouseMove();
    void wyjdzMouseMove();
    void zrezygnujMouseMove();
    void ustawieniaClick();
    void ukryj_wykres() { pokaz_wykres(false); }  // hides the audience chart
    void pokaz_wykres(bool widoczny);             // all seventeen chart controls at once
    void ikony_zwykle();   // the normal picture on every lifeline icon not used in this game
    void ukryj_telefon();  // hides the phone bubble
    int ox = 0;            // centring offset
    int oy = 0;

    // ---- question base (questions in the window: game/pytania.cpp) ----
    // What "q.dkw" holds, read in one place: twelve positions, or the fresh mark, and otherwise
    // why not as the start of a message (the caller ends it with what follows for the game).
    struct OdczytPamieci {
        std::optional<std::array<int, 12>> pozycje;
        bool swieza = false;
        bool nieczytelna = false;  // the file could not be read at all
        std::string blad;
    };
    OdczytPamieci czytaj_pamiec();
    [[nodiscard]] bool pozycje_startowe();  // at "Nowa gra"; false when the game must not start
    // Writes the memory file; false after a message when it could not be written (`zglos`
    // false: without the message, when this step already reported a failed write).
    [[nodiscard]] bool wyczyscpytanie(const std::array<int, 12>& nr, bool zglos = true);
    void pokaz_pytanie(const std::string& p1, const std::string& p2,
                       const std::array<std::string, 4>& odpowiedzi, const std::string& litera);

    // ---- question cycle (game/cykl.cpp) ----
    void nowa_graClick();
    void pytanko();
    // The suspense and pauses of the question on screen with answer `litera` marked.
    czasy::Czasy czasy_pytania(int litera) const;
    void sprTimer();
    void pytanie_czTimer();
    void zacznij_wjazd();  // the slide-in from its first frame
    void animTimer();
    void pojawienieTimer();

    // After a correct answer at the new level: ladder picture, green status line, and the pause
    // (`faza`) unless the million began.
    void po_dobrej(gra::Faza faza);
    void dobrzeTimer();

    // ---- endings (game/koniec.cpp) ----
    void zrezygnujClick();
    void czasprzegrTimer();
    void przegrana();
    void milionTimer();

    // The top of the ladder is reached (the last answer or a code): fanfare and banner.
    void zacznij_milion();
    void powrot_do_bezczynnosci(std::string_view wygrana, bool tabela = true);
    void przerwij_gre();  // ends a game that cannot go on, without a result

    // ---- lifelines: the rules in lifelines/, the icons, delays and results here (game/kola.cpp)
    // The lifeline may start now: not used yet, the question waits for an answer, a game runs
    // and no other lifeline's delay runs (the host mode is the caller's to check).
    bool kolo_dostepne(Kolo k) const;
    // Starts it: jingle, used flag and crossed-out icon, delay timer, closing the other result.
    void uzyj_kola(Kolo k);
    void kolo_wcisniete(Kolo k);  // a mouse button on the icon
    void kolo_wskazane(Kolo k);   // the pointer over the icon
    void tik_kola(Kolo k);        // one tick of the delay
    // The question is gone (the next one comes, a code takes the game on, the million, the end of
    // the game): a delay still running shows nothing and brings no music back.
    void zakoncz_kola();
    void telefonMouseDown() { kolo_wcisniete(Kolo::Telefon); }
    void publicznoscMouseDown() { kolo_wcisniete(Kolo::Publicznosc); }
    void fiftiMouseDown() { kolo_wcisniete(Kolo::Fifti); }
    void telefonMouseMove() { kolo_wskazane(Kolo::Telefon); }
    void publicznoscMouseMove() { kolo_wskazane(Kolo::Publicznosc); }
    void fiftiMouseMove() { kolo_wskazane(Kolo::Fifti); }
    void tel_czTimer() { tik_kola(Kolo::Telefon); }
    void pub_czTimer() { tik_kola(Kolo::Publicznosc); }
    void fif_czTimer() { tik_kola(Kolo::Fifti); }
    void telefondoprzyjaciela();
    void wykresTimer();
    void telefon_tloClick() { ukryj_telefon(); }
    void czaspublikiTimer() { ukryj_wykres(); }

    // ---- keyboard host and typed codes (game/klawiatura.cpp) ----
    // Marks answer 0..3 (click or host): sound, marked box, black text, the verdict to come.
    void oznacz_odpowiedz(int litera);
    void klawisz_zawodnika(char32_t key);

    // Hides the question lines and answers and clears the answer boxes.
    void wyczysc_pole_pytania();

    // ---- sound cues: the level's cue from the cue tables, on the sound channel ----
    void DzwiekMuzyka() { glosnik_.graj(dzwieki::muzyka(stan.poziom, pakiet_wlaczony()), true); }
    void DzwiekPytania() { glosnik_.graj(dzwieki::pytanie(stan.poziom, pakiet_wlaczony())); }
    void DzwiekZaznaczenia() {
        glosnik_.graj(dzwieki::zaznaczenie(stan.poziom, pakiet_wlaczony()));
    }
    void DzwiekDobra() { glosnik_.graj(dzwieki::dobra(stan.poziom, pakiet_wlaczony())); }
    void DzwiekGwarantowanej() {
        glosnik_.graj(dzwieki::gwarantowana(stan.poziom, pakiet_wlaczony(), klawiatura()));
    }
    void DzwiekZle() { glosnik_.graj(dzwieki::zla(stan.poziom, pakiet_wlaczony())); }
    void wycisz() { glosnik_.graj("wav_cisza"); }
    bool pakiet_wlaczony() const { return ustawienia_.pakiet == ustawienia::Pakiet::wlaczony; }

    // ---- party mode: the host's and the audience's phones (game/impreza.cpp) ----
    bool impreza_wlaczona() const { return serwer_ != nullptr; }
    // The audience's vote opens with the audience lifeline and ends with its chart.
    bool glosowanie_trwa() const { return glosowanie.otwarte(); }
    void zamknij_glosowanie();
    void glosowanie_czTimer();    // one second of the vote's countdown
    void wykres_po_glosowaniu();  // the audience's delay goes on to its chart (game/kola.cpp)
    // A key at the computer: a fresh host's code on the television, the old phone unpaired.
    void nowy_kod_prowadzacego();
    // The hint label's text after an answer is marked; never the answer in party mode.
    void podpowiedz_odpowiedz();
    dzwieki::Glosnik glosnik_;
    gra::Faza faza_ = gra::Faza::ladowanie;
    int poziom_kola_ = 0;  // the level of the question the last lifeline was asked for
    ustawienia::Ustawienia ustawienia_;
    void pokaz_kody_dolaczenia();
    void pokaz_adres(const std::vector<tk::Control*>& kolumna, int srodek,
                     const std::string& adres);
    std::unique_ptr<EkranKwalifikacji> kwalifikacja_;
    impreza::Serwer* serwer_ = nullptr;
    std::shared_ptr<const impreza::Migawka> opublikowana_;
    std::vector<tk::Control*> kod_prowadzacego_;  // the host's join code, its panel and address
    std::vector<tk::Control*> kod_publicznosci_;
    std::string adres_gry_;         // "http://<address>:<port>"
    bool nowy_kod_w_grze_ = false;  // a fresh host's code was asked for during a game
    bool wszyscy_zaglosowali_ = false;
    int czas_glosowania_ = 20;
    int pozostalo_ = 0;
    std::uint32_t nr_glosowania_ = 0;
    bool wykres_z_glosow_ = false;
    std::array<int, 4> procenty_wykresu_{};  // the shares the chart's labels show
    bool glosy_do_wykresu_ = false;          // this question's vote waits for its chart
    obrazy::Magazyn magazyn_;
    std::string zestaw_;  // the set whose base is in `zaszyfr`
    std::filesystem::path plik_bazy_;
    std::filesystem::path plik_pamieci_;
    std::string blad_bazy_;   // why "pytania.pdm" could not be read, reported by the loading step
    bool brak_bazy_ = false;  // there is no such file at all
    bool zaladowano_ = false;
    bool blad_ustawien_ = false;
    std::vector<tk::Control*> wysrodkowane_;  // the layout's controls moved by the offset
    // The positions of the memory file while it cannot be written: the game goes on with them,
    // and the failure is said once.
    std::optional<std::array<int, 12>> pozycje_;
    bool zapis_pamieci_zgloszony_ = false;
};

inline constexpr tk::Color kKolorOkna{49, 55, 79};
inline constexpr tk::Color kZielony{136, 197, 90};
inline constexpr tk::Color kCzerwony{205, 105, 105};
