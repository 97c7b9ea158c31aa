// Start-up of the main window and the loading of the question base.
#include "game/Unit1.h"

#include <filesystem>

#include "party/kwalifikacja.h"
#include "questions/baza.h"
#include "questions/pamiec.h"
#include "questions/szyfer.h"
#include "questions/zestawy.h"
#include "screens/Unit2.h"
#include "screens/komunikat.h"
#include "screens/ustawienia.h"
#include "screens/wyniki.h"
#include "sound/glosnosc.h"
#include "toolkit/cp1250.h"
#include "toolkit/system.h"
#include "toolkit/textfile.h"
#include "wersja.h"

namespace {

constexpr std::string_view kTytulKomunikatu = wersja::kNazwa;

// A set's damaged memory goes aside as soon as the set is chosen or played, with one message.
void napraw_pamiec(tk::Application& app, std::string_view zestaw) {
    if (const auto tekst = zestawy::napraw_pamiec(app.files(), zestaw)) {
        app.message_box(kTytulKomunikatu, *tekst);
    }
}

}  // namespace

TForm1::TForm1(tk::Application& a)
    : app(a),
      form(a.create_main_form("Form1", kKolorOkna)),
      ladowanie(a, 100),
      pytanie_cz(a, 100),
      anim(a, 40),
      pojawienie(a, 200),
      spr(a, 3800),
      dobrze(a, 3500),
      czasprzegr(a, 5000),
      milion(a, 750),
      fif_cz(a, 100),
      pub_cz(a, 100),
      tel_cz(a, 100),
      wykres(a, 10),
      glosowanie_cz(a, 1000),
      zegary{{{"ladowanie", &ladowanie},
              {"pytanie_cz", &pytanie_cz},
              {"anim", &anim},
              {"pojawienie", &pojawienie},
              {"spr", &spr},
              {"dobrze", &dobrze},
              {"czasprzegr", &czasprzegr},
              {"milion", &milion},
              {"fif_cz", &fif_cz},
              {"pub_cz", &pub_cz},
              {"tel_cz", &tel_cz},
              {"wykres", &wykres},
              {"glosowanie_cz", &glosowanie_cz}}},
      glosnik_(a),
      magazyn_([this](const std::string& tekst) { app.message_box(kTytulKomunikatu, tekst); }) {
    static_assert(gra::kZegarow == 13);
    zbuduj_uklad();
    app.set_message_box_style(komunikat::styl(magazyn_));
    glosnosc =
        std::make_unique<glosnosc::Glosnosc>(app, form, magazyn_, [this] { return stan.dzwiek; });
    ladowanie.on_timer = [this] { ladowanieTimer(); };
    pytanie_cz.on_timer = [this] { pytanie_czTimer(); };
    anim.on_timer = [this] { animTimer(); };
    pojawienie.on_timer = [this] { pojawienieTimer(); };
    spr.on_timer = [this] { sprTimer(); };
    dobrze.on_timer = [this] { dobrzeTimer(); };
    czasprzegr.on_timer = [this] { czasprzegrTimer(); };
    milion.on_timer = [this] { milionTimer(); };
    tel_cz.on_timer = [this] { tel_czTimer(); };
    pub_cz.on_timer = [this] { pub_czTimer(); };
    fif_cz.on_timer = [this] { fif_czTimer(); };
    wykres.on_timer = [this] { wykresTimer(); };
    glosowanie_cz.on_timer = [this] { glosowanie_czTimer(); };
    form.on_key_press = [this](char32_t k) {
        if (glosnosc->klawisz(k)) {
            return true;
        }
        FormKeyPress(k);
        return false;  // every key also goes on to the focused control
    };
    form.on_file_drop = [this](const std::filesystem::path& p) { upuszczono_plik(p); };
    ustaw_faze(gra::Faza::ladowanie);
    FormCreate();
}

void TForm1::FormCreate() {
    app.randomize();
    form.key_preview = true;
    png_animacji.reset();
    const tk::Size ekran = app.screen_size();
    ox = (ekran.width - 1024) / 2;
    oy = (ekran.height - 768) / 2;
    animation->move_by(ox, oy);
    stan.licznik_miliona = 0;
    losuj();
    milionek->hide();
    milionek_cien->hide();
    stan.poziom = 0;

    // Temporary files of writes that a crash interrupted are of no use to anyone.
    const std::string_view pliki[] = {ustawienia::kPlik,        baza::kPlikPamieci,  wyniki::kPlik,
                                      glosnosc::kPlik,          baza::kPlik,         "home.htm",
                                      impreza::kPlikKolejnosci, zestawy::kPlikWyboru};
    app.files().remove_leftovers(pliki);
    zestawy::sprzatnij_wszystkie(app.files());
    sprawdz_pliki();

    // The sound switch comes from the first line of the settings file; without the file the
    // game starts silent.
    stan.dzwiek = false;
    try {
        const std::vector<std::string> linie =
            tk::read_lines(app.files(), ustawienia::kPlik, ustawienia::kLimit);
        stan.dzwiek = !linie.empty() && linie[0] == "1";
    } catch (const tk::FileError& e) {
        blad_ustawien_ = true;
        app.message_box(kTytulKomunikatu, std::string("Nie można odczytać pliku ustawień "
                                                      "„conf.cfg” (") +
                                              e.what() + "). Gra uruchomi się bez dźwięku." +
                                              (e.kind() == tk::FileError::Kind::NotFound
                                                   ? ""
                                                   : " Plik nie zostanie zmieniony, dopóki nie "
                                                     "zmienisz któregoś z ustawień."));
    }

    pytanieza->set_color(tk::colors::silver);
    pytanieza->set_caption("Ładowanie...");

    // The base of the chosen set stays enciphered in memory; the loading step deciphers its
    // header. A chosen set that cannot be had gives way to the game's own.
    zestaw_ = zestawy::wybrany(app.files());
    std::optional<zestawy::Pliki> pliki_zestawu = zestawy::pliki(app.files(), zestaw_);
    if (!pliki_zestawu || !app.files().exists(pliki_zestawu->baza)) {
        zestaw_ = std::string(zestawy::kDomyslny);
        pliki_zestawu = zestawy::pliki(app.files(), zestaw_);
    }
    plik_bazy_ = pliki_zestawu->baza;
    plik_pamieci_ = pliki_zestawu->pamiec;
    napraw_pamiec(app, zestaw_);
    try {
        zaszyfr = tk::read_lines(app.files(), plik_bazy_, baza::kLimitBazy);
        baza::przytnij_linie(zaszyfr);
    } catch (const tk::FileError& e) {
        zaszyfr.clear();
        brak_bazy_ = e.kind() == tk::FileError::Kind::NotFound;
        blad_bazy_ = brak_bazy_
                         ? "Nie znaleziono pliku z pytaniami „pytania.pdm” w folderze gry. Nie "
                           "można rozpocząć gry."
                         : std::string("Nie można odczytać pliku z pytaniami „pytania.pdm” (") +
                               e.what() + "). Nie można rozpocząć gry.";
    }
    stan.licznik_wykresu = 0;
    stan.licznik_pytania = 0;
    stan.licznik_publicznosci = 0;
    stan.licznik_fifti = 0;
    stan.licznik_telefonu = 0;

    for (const OpisKola& k : opisy_kol) {
        (this->*k.ikona)->set_cursor(tk::Cursor::Arrow);
    }
    ukryj_telefon();
    wyczysc_pole_pytania();
    ukryj_wykres();
    wysrodkuj();
    stan.gora_start = gora[0]->top();
    stan.slupek_start = slupek[0]->top();

    zablokuj_menu();

    NalozPNG("czyscioch");
    ramki();
    pokaz_studio();

    if (stan.dzwiek) {
        graj("wav_wstep");
    }
}

bool TForm1::wczytaj_zestaw() {
    std::string nazwa;
    std::string blad;
    // The editor may be saving the set this very moment: its old base goes just after the new
    // one became current, so a base that vanished is looked for once more.
    for (int proba = 0; proba < 2; ++proba) {
        nazwa = zestawy::wybrany(app.files());
        const std::optional<zestawy::Pliki> p = zestawy::pliki(app.files(), nazwa);
        if (proba == 0) {
            napraw_pamiec(app, nazwa);
        }
        if (p && zaladowano_ && p->baza == plik_bazy_) {
            return true;
        }
        if (!p) {
            blad = "nie można go odczytać";
            continue;
        }
        try {
            std::vector<std::string> linie = tk::read_lines(app.files(), p->baza, baza::kLimitBazy);
            baza::przytnij_linie(linie);
            baza::Naglowek n = baza::wczytaj2(linie);
            if (!n.blad.empty()) {
                blad = n.blad;
                break;
            }
            zaszyfr = std::move(linie);
            pytanka = std::move(n.pytanka);
            if (auto liczby = baza::liczba_pytan(pytanka)) {
                stan.liczba_pytan = *liczby;
            }
            // Positions held in memory (a folder that took no writes) belong to the last set.
            if (p->pamiec != plik_pamieci_) {
                pozycje_.reset();
            }
            zestaw_ = nazwa;
            plik_bazy_ = p->baza;
            plik_pamieci_ = p->pamiec;
            zaladowano_ = true;
            return true;
        } catch (const tk::FileError& e) {
            const bool brak = e.kind() == tk::FileError::Kind::NotFound;
            blad = brak && !zestawy::domyslny(nazwa)
                       ? "nie ma on jeszcze pytań na każdym z dwunastu poziomów"
                       : e.what();
            if (!brak) {
                break;
            }
        }
    }
    app.message_box(kTytulKomunikatu, "Nie można zagrać zestawem pytań „" + nazwa + "” (" + blad +
                                          "). Wybierz w ustawieniach inny zestaw albo popraw ten "
                                          "w edytorze pytań.");
    return false;
}

void TForm1::zmieniono_zestaw() {
    napraw_pamiec(app, zestawy::wybrany(app.files()));
    // Without a base at start, a set that can be played unlocks the game at once.
    if (zaladowano_ || gra_trwa()) {
        return;
    }
    if (wczytaj_zestaw()) {
        pytanieza->set_color(tk::colors::silver);
        pytanieza->set_caption("Zacznij grę!");
        odblokuj_menu();
    }
}

void TForm1::sprawdz_pliki() {
    struct Plik {
        std::string_view nazwa;
        std::string opis;  // the file named in a message
        std::string (*usterka)(const std::vector<std::string>&);
        std::vector<std::string> swiezy;  // the lines of a fresh file
        std::string bez_pliku;            // what the game cannot do without it
    };
    const Plik pliki[] = {
        {baza::kPlikPamieci,
         "Plik „q.dkw” z pamięcią zadanych pytań",
         baza::usterka_pamieci,
         {"n"},
         "Gra nie rozpocznie się"},
        {wyniki::kPlik, "Plik z tabelą wyników „scores.dkw”", wyniki::usterka,
         szyfer::szyfruj(wyniki::pusta_tabela()), "Wynik gry nie zostanie zapisany"},
    };
    const std::string folder =
        std::filesystem::absolute(app.files().locate(baza::kPlikPamieci)).parent_path().string();
    for (const Plik& p : pliki) {
        std::string usterka;
        try {
            usterka = p.usterka(tk::read_lines(app.files(), p.nazwa, wyniki::kLimit));
        } catch (const tk::FileError& e) {
            if (e.kind() != tk::FileError::Kind::NotFound) {
                // Nothing is moved that could not be read: it may be a folder or a pipe put there
                // on purpose, or a permission that is wrong for a moment.
                app.message_box(kTytulKomunikatu, p.opis + ": nie można go odczytać (" + e.what() +
                                                      "). " + p.bez_pliku +
                                                      ", dopóki go nie poprawisz albo nie usuniesz "
                                                      "z folderu „" +
                                                      folder +
                                                      "”; bez niego gra zacznie go od nowa.");
                continue;
            }
            // Missing: a fresh one is all the player would lose nothing by.
            try {
                tk::write_lines(app.files(), p.nazwa, p.swiezy);
            } catch (const tk::FileError& z) {
                app.message_box(kTytulKomunikatu, p.opis +
                                                      " nie istnieje i nie można go "
                                                      "utworzyć (" +
                                                      z.what() + "). " + p.bez_pliku + ".");
            }
            continue;
        }
        if (usterka.empty()) {
            continue;
        }
        // A damaged file goes aside under a name of its own, never over an older one, and a
        // fresh one takes its place: nothing in it is lost, and the game can be played.
        const std::string zly = p.opis + " " + usterka + ".";
        std::string odlozony;
        std::string powod;
        try {
            odlozony = tk::path_utf8(tk::set_aside(app.files(), p.nazwa, ".uszkodzony"));
        } catch (const tk::FileError& e) {
            powod = e.what();
        }
        if (odlozony.empty()) {
            app.message_box(kTytulKomunikatu, zly + " Nie można go odłożyć na bok (" + powod +
                                                  "). " + p.bez_pliku +
                                                  ", dopóki go nie usuniesz z folderu „" + folder +
                                                  "”; bez niego gra zacznie go od nowa.");
            continue;
        }
        std::string tekst = zly +
                            " Gra zaczyna go od nowa, a uszkodzony plik zachowuje obok jako "
                            "„" +
                            odlozony + "” w folderze „" + folder + "”.";
        try {
            tk::write_lines(app.files(), p.nazwa, p.swiezy);
        } catch (const tk::FileError& e) {
            tekst += std::string(" Nowego pliku nie można jednak zapisać (") + e.what() + "). " +
                     p.bez_pliku + ".";
        }
        app.message_box(kTytulKomunikatu, tekst);
    }
}

void TForm1::losuj() {
    widok = app.random().random(8) + 1;
    obrazjpeg(*zdjecie, "zdjecie" + std::to_string(widok));
    obraz_studia();
}

void TForm1::ladowanieTimer() {
    // One run only, also when loading fails.
    ladowanie.stop();
    wczytaj2();
}

void TForm1::wczytaj2() {
    if (zaladowano_) {
        return;
    }
    std::string blad = blad_bazy_;
    if (blad.empty()) {
        baza::Naglowek n = baza::wczytaj2(zaszyfr);
        pytanka = std::move(n.pytanka);
        blad = n.blad;
    }
    if (!blad.empty()) {
        bez_bazy(blad);
        return;
    }
    if (auto liczby = baza::liczba_pytan(pytanka)) {
        stan.liczba_pytan = *liczby;
    }
    zaladowano_ = true;
    pytanieza->set_color(tk::colors::silver);
    pytanieza->set_caption("Zacznij grę!");
    odblokuj_menu();
    zrezygnuj->set_cursor(tk::Cursor::Arrow);
    ustaw_faze(gra::Faza::bezczynnosc);
}

void TForm1::bez_bazy(const std::string& blad) {
    // The game copies in a default base at start only where none is: a damaged one has to go
    // first.
    const std::string folder =
        tk::path_utf8(std::filesystem::absolute(app.files().locate(baza::kPlik)).parent_path());
    const std::string rada =
        brak_bazy_ ? "Umieść bazę pytań „pytania.pdm” w folderze „" + folder +
                         "” albo uruchom grę ponownie: skopiuje tam bazę domyślną."
                   : "Usuń albo zastąp plik „pytania.pdm” w folderze „" + folder +
                         "”. Po jego usunięciu gra przy następnym uruchomieniu skopiuje tam bazę "
                         "domyślną.";
    app.message_box(kTytulKomunikatu, blad + "\n\n" + rada);
    // No game without a base, but the settings, the about screen and the exit work.
    odblokuj_menu();
    nowa_gra->set_image(ZasobyPNG("nowa_gra_nie"));
    nowa_gra->set_cursor(tk::Cursor::Arrow);
    nowa_gra->set_enabled(false);
    zrezygnuj->set_cursor(tk::Cursor::Arrow);
    pytanieza->set_caption("");
    ustaw_faze(gra::Faza::bezczynnosc);
}

bool TForm1::tabela_czeka() const {
    return Form2 != nullptr && Form2->czeka_na_nick();
}

void TForm1::zmien_ustawienia(const ustawienia::Ustawienia& u) {
    ustawienia_ = u;
}

std::optional<std::string> TForm1::liczba_pytan() const {
    if (pytanka.size() > 1) {
        return tk::cp1250_to_utf8(pytanka[1]);
    }
    return std::nullopt;
}

void TForm1::ustaw_dzwiek(bool wlaczony) {
    stan.dzwiek = wlaczony;
    ustawienia_.dzwiek = wlaczony;
    if (!wlaczony) {
        wycisz();
    }
}

void TForm1::pokaz_podpowiedz(bool widoczna) {
    podpow->set_visible(widoczna);
}

bool TForm1::klawisz_glosnosci(char32_t key) {
    return glosnosc->klawisz(key);
}

void TForm1::tabela_czeka_zmiana() {
    // Only the idle screen's menu: during a game or the loading it is locked anyway.
    if (gra_trwa() || !zaladowano_) {
        return;
    }
    pytanieza->set_color(tk::colors::silver);
    if (tabela_czeka()) {
        zablokuj_menu();
        pytanieza->set_caption("Wpisz nick w tabeli i naciśnij Enter");
    } else {
        odblokuj_menu();
        pytanieza->set_caption("Zacznij grę!");
    }
}
