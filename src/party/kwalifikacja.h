// Who plays next: a qualifying round on the candidates' phones. Candidates join by name; the
// television shows an ordering question; each candidate puts its four items in order on the
// phone; every answer is timed by the game from the moment the question appeared on the
// television, less half the phone's measured network delay, and the fastest right answer wins.
// Plain logic: times are milliseconds of the game's clock, given by the caller.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace impreza {

// ---- names ----

inline constexpr int kNajdluzszeImie = 20;  // characters

// A name as typed, trimmed, with every run of white space made one space (UTF-8).
std::string imie_kandydata(std::string_view wpisane);
// Why a name (as imie_kandydata gives it) cannot be used, as one Polish sentence for the
// phone; nothing when it can. Letters (Polish ones too), digits, spaces, "-", "." and "'" only,
// 1 to 20 characters, at least one letter.
std::optional<std::string> blad_imienia(std::string_view imie);
// Names that differ only in letter case (Polish letters too) are the same name.
bool to_samo_imie(std::string_view a, std::string_view b);

// ---- ordering questions ----

struct PytanieKolejnosci {
    std::string tresc;                   // what order is asked, e.g. "Ułóż od najstarszego:"
    std::array<std::string, 4> pozycje;  // items A..D
    std::array<int, 4> kolejnosc{};      // the items' indices 0..3 in the right order
    friend bool operator==(const PytanieKolejnosci&, const PytanieKolejnosci&) = default;
};

// "CADB" -> {2, 0, 3, 1}; nothing unless it is the four letters A-D, each once.
std::optional<std::array<int, 4>> litery_kolejnosci(std::string_view litery);
std::string litery_kolejnosci(const std::array<int, 4>& kolejnosc);

// What is wrong with a question (Polish, one sentence each): an empty text or item, two items
// alike, an item too long for a phone's button and the television's line (over 40 characters).
std::vector<std::string> problemy_pytania(const PytanieKolejnosci& p);

// The stored form of a question: "tresc# A# B# C# D# CADB" (the parts must not hold "#"), and
// back; nothing when the line does not split into six parts with a valid order.
std::string zloz_kolejnosc(const PytanieKolejnosci& p);
std::optional<PytanieKolejnosci> rozbierz_kolejnosc(std::string_view linia);

// The ordering questions file beside the question base: line 0 free, line 1 the number of
// questions, then one enciphered question per line. Returns the questions, or one Polish
// sentence saying what is wrong with the file.
inline constexpr std::string_view kPlikKolejnosci = "kolejnosc.pdm";
std::variant<std::vector<PytanieKolejnosci>, std::string> wczytaj_kolejnosci(
    const std::vector<std::string>& zaszyfr);
// The file's lines for these questions (enciphered), line 0 being `naglowek`.
std::vector<std::string> zapisz_kolejnosci(const std::vector<PytanieKolejnosci>& pytania,
                                           std::string_view naglowek);

// Deals the questions of an evening: each once, in random order, before any comes again.
class Talia {
  public:
    // `losuj(n)`: a uniform random number 0..n-1.
    explicit Talia(int ile, std::function<int(int)> losuj);
    int nastepne();

  private:
    std::vector<int> kolejka_;
    int ile_;
    std::function<int(int)> losuj_;
};

// ---- the round ----

enum class Dolaczenie {
    Przyjety,
    ZleImie,     // see blad_imienia
    ZajeteImie,  // another phone has this name
    JuzJest,     // this phone has joined already (under the name it has)
    Pelno,       // the evening's candidates are as many as the round can take
};

enum class Odpowiedz {
    Przyjeta,
    NieKandydat,    // no candidate of this phone
    PoZakonczeniu,  // no round open, another round than this one, or past the time limit
    ZaWczesnie,     // before the question was shown on the television
    JuzOdpowiedzial,
    ZlaKolejnosc,  // not the four items, each once
};

// The Polish sentence for the phone for each refusal.
std::string powod(Dolaczenie d);
std::string powod(Odpowiedz o);

struct Kandydat {
    std::string urzadzenie;  // the phone's identity
    std::string imie;
};

struct WynikKandydata {
    std::string imie;
    bool dobrze = false;
    std::int64_t czas_ms = 0;       // from the question on the television, delay subtracted
    std::int64_t przybycie_ms = 0;  // when the answer arrived (ties: earlier wins)
};

class Kwalifikacja {
  public:
    static constexpr int kNajwiecejKandydatow = 50;
    static constexpr int kLimitDomyslny = 20000;

    explicit Kwalifikacja(int limit_ms = kLimitDomyslny) : limit_ms_(limit_ms) {}

    Dolaczenie dolacz(std::string_view urzadzenie, std::string_view wpisane);
    const std::vector<Kandydat>& kandydaci() const { return kandydaci_; }
    const Kandydat* kandydat(std::string_view urzadzenie) const;

    // A round trip to the phone: a ping sent at `wyslano`, its answer back at `odebrano`. The
    // smallest of the phone's recent round trips is its delay (a slow trip is a queue, not the
    // distance).
    void zmierz(std::string_view urzadzenie, std::int64_t wyslano, std::int64_t odebrano);
    // Half the phone's measured round trip (0 when it has none).
    std::int64_t opoznienie(std::string_view urzadzenie) const;

    // A new round: the question is shown on the television at `pokazano`; every earlier
    // answer is forgotten. Returns the round's number.
    std::uint32_t rozpocznij(const PytanieKolejnosci& p, std::int64_t pokazano);
    bool trwa() const { return trwa_; }
    std::uint32_t runda() const { return runda_; }
    const PytanieKolejnosci& pytanie() const { return pytanie_; }
    std::int64_t pokazano() const { return pokazano_; }
    int limit_ms() const { return limit_ms_; }

    // An answer that arrived at `teraz`: the items' indices in the order tapped.
    Odpowiedz odpowiedz(std::string_view urzadzenie, std::uint32_t runda,
                        const std::array<int, 4>& kolejnosc, std::int64_t teraz);
    // True when the round should end: every candidate has answered, or the time is up.
    bool koniec(std::int64_t teraz) const;
    void zakoncz() { trwa_ = false; }
    int odpowiedzi() const { return static_cast<int>(wyniki_.size()); }
    bool odpowiedzial(std::string_view urzadzenie) const;

    // The answers of the last round: the right ones first, fastest first (ties: the earlier
    // arrival), then the wrong ones in order of arrival.
    std::vector<WynikKandydata> wyniki() const;
    // The fastest right answer's name, once the round is over; nothing when nobody was right.
    std::optional<std::string> zwyciezca() const;

  private:
    struct Odpowiedzi {
        std::string urzadzenie;
        WynikKandydata wynik;
    };
    struct Pomiar {
        std::string urzadzenie;
        std::vector<std::int64_t> rundy;  // the most recent round trips
    };
    int limit_ms_;
    std::vector<Kandydat> kandydaci_;
    std::vector<Pomiar> pomiary_;
    bool trwa_ = false;
    std::uint32_t runda_ = 0;
    PytanieKolejnosci pytanie_;
    std::int64_t pokazano_ = 0;
    std::vector<Odpowiedzi> wyniki_;
};

// ---- the evening's table ----

struct GraWieczoru {
    std::string imie;
    int poziom = 0;     // the last level reached (0 before the first right answer)
    std::string kwota;  // the sum won, as the ladder shows it
};

class Wieczor {
  public:
    void dodaj(GraWieczoru g) { gry_.push_back(std::move(g)); }
    // Best first: the higher level, then the earlier game.
    std::vector<GraWieczoru> tabela() const;

  private:
    std::vector<GraWieczoru> gry_;
};

}  // namespace impreza
