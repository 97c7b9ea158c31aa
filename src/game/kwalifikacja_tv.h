// The qualifying round on the television and its phones' requests: the candidates' names on the
// idle screen, the ordering question with its four items and the time left, the right order
// revealed item by item, those right with their times, the winner who plays next (shown during
// their game and offered as the nick afterwards), and the evening's table.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "party/kwalifikacja.h"
#include "party/migawka.h"
#include "party/serwer.h"
#include "toolkit/application.h"

class EkranKwalifikacji {
  public:
    // What the round needs of the game and of the server.
    struct Otoczenie {
        tk::Application& app;
        tk::Form& form;
        int ox = 0;
        int oy = 0;
        std::function<void(std::string_view)> graj;  // a jingle (silent when the sound is off)
        std::function<void()> zmiana;                // the phones' picture changed
        std::function<std::int64_t()> teraz;         // the clock requests are stamped by
        std::function<void(const std::vector<std::string>&)> pinguj;
    };
    static constexpr int kOdkrycieMs = 900;  // between the revealed items
    static constexpr int kTikMs = 250;       // pings, the time left, the time limit

    EkranKwalifikacji(Otoczenie o, int limit_ms);
    EkranKwalifikacji(const EkranKwalifikacji&) = delete;
    EkranKwalifikacji& operator=(const EkranKwalifikacji&) = delete;

    // Reads "kolejnosc.pdm" from the game's folder. Returns the message for a damaged file
    // (the round is then unavailable and the game goes on); a missing file says nothing here,
    // the host hears of it on trying to start a round.
    std::string wczytaj_pytania();
    void ustaw_pytania(std::vector<impreza::PytanieKolejnosci> p);

    // The host (a button or the key): starts a round between games. 200, or 409 with the
    // reason shown on the television.
    int rozpocznij(bool gra_trwa);
    bool mozna_rozpoczac(bool gra_trwa) const;
    // A round is open or being revealed: no game may start meanwhile.
    bool trwa() const { return etap_ == Etap::Pytanie || etap_ == Etap::Odkrywanie; }

    impreza::OdpowiedzGry prosba(const impreza::ProsbaKandydata& p);
    void pong(const std::string& urzadzenie, std::int64_t wyslano, std::int64_t odebrano);

    // A game starts: the round's winner, if any, plays it.
    void gra_zaczeta();
    // The game ended at `poziom` (right answers) with `kwota`: the evening's table gets it;
    // returns the player's name to offer as the nick.
    std::optional<std::string> gra_skonczona(int poziom, const std::string& kwota);
    // Shows what belongs on the screen now (between games or in one).
    void pokaz(bool gra_trwa);

    void do_migawki(impreza::Migawka& m) const;

    const impreza::Kwalifikacja& runda() const { return kw_; }
    const impreza::Wieczor& wieczor() const { return wieczor_; }
    std::optional<std::string> zwyciezca() const { return zwyciezca_; }
    std::string gracz() const { return gracz_; }

  private:
    enum class Etap { Brak, Pytanie, Odkrywanie, Wyniki };
    void tik();
    void zakoncz();
    void odkryj();
    void napisz_pytanie();
    void napisz_kandydatow();
    void napisz_wieczor();
    tk::Label& napis(const std::string& nazwa, tk::Rect r, int wysokosc, tk::Color kolor,
                     bool gruby, tk::Align a = tk::Align::Left);

    Otoczenie o_;
    impreza::Kwalifikacja kw_;
    std::vector<impreza::PytanieKolejnosci> pytania_;
    std::unique_ptr<impreza::Talia> talia_;
    impreza::Wieczor wieczor_;
    Etap etap_ = Etap::Brak;
    int odkryte_ = 0;  // items of the right order on screen
    bool brak_pliku_ = true;
    std::string blad_pliku_;
    std::optional<std::string> zwyciezca_;  // plays the next game
    std::string gracz_;                     // plays the game now
    bool gra_trwa_ = false;
    int pozostalo_ = -1;
    tk::Timer tik_;
    tk::Timer odkrycie_;

    // The round's panel over the join codes, and the lines of names in the question lozenge.
    tk::Picture* tlo_ = nullptr;
    tk::Label* tresc_ = nullptr;
    std::array<tk::Label*, 4> pozycje_{};
    std::array<tk::Label*, 6> wyniki_{};
    tk::Label* stan_ = nullptr;
    tk::Label* kandydaci_ = nullptr;
    tk::Label* wieczor_napis_ = nullptr;
    tk::Picture* gracz_tlo_ = nullptr;
    tk::Label* gracz_napis_ = nullptr;
};

// A time as the television and the phones show it: "3,42 s".
std::string czas_kwalifikacji(std::int64_t ms);
