// What the phones may know of the game: an immutable picture of the state, taken by the game
// after each change and read by the server's threads. The audience gets only its own part.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace impreza {

struct KoloStan {
    bool uzyte = false;  // used in this game
    bool trwa = false;   // its delay is running now
    bool operator==(const KoloStan&) const = default;
};

// The qualifying round as every phone may see it: never who is behind which name, never the
// right order before the reveal.
struct KwalifikacjaWidok {
    bool dostepna = false;               // ordering questions are there to ask
    std::vector<std::string> kandydaci;  // names, in order of joining
    int etap = 0;                        // 0 none yet, 1 the question is open, 2 its results
    std::uint32_t runda = 0;
    std::string tresc;
    std::array<std::string, 4> pozycje;
    int pozostalo = 0;  // seconds
    int odpowiedzi = 0;
    std::string kolejnosc;  // "CADB", once the round is over
    struct Wynik {
        std::string imie;
        bool dobrze = false;
        std::int64_t czas_ms = 0;
        bool operator==(const Wynik&) const = default;
    };
    std::vector<Wynik> wyniki;  // right ones first, fastest first
    std::string zwyciezca;      // plays next; empty when nobody was right
    std::string gra;            // the candidate playing now (or next)
    bool operator==(const KwalifikacjaWidok&) const = default;
};

// One game of the evening's table.
struct GraWidok {
    std::string imie;
    int poziom = 0;
    std::string kwota;
    bool operator==(const GraWidok&) const = default;
};

struct Migawka {
    bool prowadzacy_klawiatura = false;  // the host mode is "KLAWIATURA"
    bool gra_trwa = false;
    int faza = 3;              // the keyboard host's step
    int poziom = 0;            // 1..12 in play, 0 none, 13 all answered
    std::string stawka;        // the sum this question is for
    std::string gwarantowana;  // the guaranteed sum already held
    std::string rezygnacja;    // what resigning would take home
    std::string napis;         // the status line under the question area
    bool pytanie_widac = false;
    std::array<std::string, 2> pytanie;
    std::array<std::string, 4> odpowiedzi;
    std::array<bool, 4> usuniete{};
    int poprawna = -1;               // 0..3 once the question is drawn (host only)
    int zaznaczona = -1;             // 0..3 marked answer of this question
    int werdykt = -1;                // 1 right, 0 wrong, -1 not yet
    std::array<KoloStan, 3> kola{};  // phone, audience, fifty-fifty
    int telefon_litera = -1;
    std::string telefon_fraza;
    bool wykres = false;  // the audience chart is shown
    std::array<int, 4> procenty{};
    bool wykres_z_glosow = false;    // the chart shows the phones' votes
    std::vector<std::string> akcje;  // host actions that would act now
    bool tabela_czeka = false;       // the score table waits for a nick typed at the computer
    bool dzingiel = false;           // the question's jingle plays before its slide-in

    // The audience's vote.
    bool glosowanie = false;  // a vote is open
    std::uint32_t glosowanie_nr = 0;
    int pozostalo = 0;  // seconds left
    std::array<bool, 4> do_wyboru{};
    int glosow = 0;
    std::array<int, 4> liczby{};
    bool wszyscy_zaglosowali = false;  // every open page has voted: the vote ends in a moment

    KwalifikacjaWidok kwalifikacja;
    std::vector<GraWidok> wieczor;  // best first

    bool operator==(const Migawka&) const = default;
};

// A view as its top-level fields, each name with its value in JSON, in a fixed order.
using Pola = std::vector<std::pair<std::string, std::string>>;
Pola pola_prowadzacego(const Migawka& m);
Pola pola_publicznosci(const Migawka& m);
// The fields of `teraz` that `przed` lacks or holds with another value: what a page that
// shows `przed` needs to show `teraz`.
Pola zmiany(const Pola& przed, const Pola& teraz);
std::string obiekt(const Pola& pola);

// The host page's view: everything above.
std::string json_prowadzacego(const Migawka& m);
// The audience page's view: only the open vote with its question and answers in play, and the
// qualifying round; never the right answer nor the host's actions.
std::string json_publicznosci(const Migawka& m);

// A JSON string literal of UTF-8 text; '<', '>' and '&' are escaped as well, so the text can
// never close a script element whatever page it ends up in.
std::string json_tekst(std::string_view s);

}  // namespace impreza
