// A long random session of a player (or a host and contestants) acting at a person's pace:
// answers, lifelines, typed codes, menu clicks, keys, pointer moves and waits of every length.
// After every step it checks what must always hold, and now and then it leaves the game alone
// for a minute and checks that the game has come to rest where a person can go on.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>

#include "support/gra.h"

namespace wsparcie {

struct UstawieniaSesji {
    bool klawiatura = false;  // the keyboard host runs the game
    bool pakiet = false;      // the sound pack is installed and switched on
    bool tudum = false;       // the keyboard host's automatic jingle-then-question
    std::uint64_t ziarno = 1;
};

class Sesja {
  public:
    explicit Sesja(const UstawieniaSesji& u);
    Sesja(const Sesja&) = delete;
    Sesja& operator=(const Sesja&) = delete;

    // One action or one wait, then the checks. Returns what went wrong, empty when all holds.
    std::string krok();

    // The last actions with their virtual times, to tell how a failure was reached.
    std::string historia() const;

    struct Liczniki {
        long krokow = 0;
        int gier = 0;
        int werdyktow = 0;
        int kol = 0;    // lifelines that started
        int kodow = 0;  // codes that took the game on
        int ciszy = 0;  // rests of a minute that were checked
        int milionow = 0;
    };
    const Liczniki& liczniki() const { return licz_; }
    Gra& gra() { return *gra_; }

  private:
    void akcja();
    void wpisz_kod();
    void czekaj(std::int64_t ms);
    void zapisz(std::string opis);
    std::string sprawdz();
    std::string spoczynek() const;  // empty when the game rests where a person can go on
    std::int64_t czas_pojawienia() const;

    UstawieniaSesji u_;
    std::unique_ptr<Gra> gra_;
    std::mt19937_64 los_;
    Liczniki licz_;
    std::deque<std::string> historia_;
    std::deque<char32_t> kod_;  // keys of a code still to be typed
    bool czekanie_ = false;     // the step's action was waiting

    // What the hooks on the game's timers saw.
    std::string blad_;
    int zaznaczen_ = 0;
    std::int64_t termin_pytania_ = -1;  // the open question is due by then
    std::int64_t termin_pauzy_ = -1;    // the pause after a right answer ends by then
    bool szczyt_ = false;               // this game reached the top
    int tabel_ = 0;                     // score tables opened since the game began
    bool gra_bylo_ = false;
    std::size_t dzwiekow_bylo_ = 0;
    bool milion_bylo_ = false;
    bool bezczynna_bylo_ = false;
    int poziom_bylo_ = 0;
};

}  // namespace wsparcie
