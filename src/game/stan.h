// The game-state record: one instance, owned by the main window, for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screens/uklad.h"

namespace gra {

// Where the keyboard host stands; the numbers are those the host's steps have always had.
enum class Faza : std::uint8_t {
    start_pytania = 0,         // a question is prepared: Enter plays its jingle
    pytanie_otwarte = 1,       // the answers are open: digits, lifelines, Esc, Enter closes results
    odpowiedz_zaznaczona = 2,  // an answer is marked: Enter calls the verdict
    bezczynnosc = 3,           // no game: Space starts one
    start_wjazdu = 4,          // the jingle has played: Enter starts the slide-in
};

struct Stan {
    Faza faza_prowadzacego = Faza::bezczynnosc;
    std::int32_t krok_animacji = 0;   // frame of the slide-in, then step of the appearance
    std::int32_t poziom = 0;          // level in play 1..12; 0 no game; 13 all answered
    bool gra_trwa = false;            // menu locked: loading or a game running
    bool czeka_na_odpowiedz = false;  // question fully shown, no answer marked yet
    std::string poprawna;             // letter of the correct answer ("A".."D")
    bool pytanie_na_ekranie = false;  // question shown and not yet answered
    std::string zaznaczona;           // letter the player marked
    bool uzyto_telefon = false;
    bool uzyto_fifti = false;
    bool uzyto_publicznosc = false;
    // Each timed sequence counts its own ticks.
    std::int32_t licznik_pytania = 0;  // pytanie_cz
    std::int32_t licznik_publicznosci = 0;
    std::int32_t licznik_fifti = 0;
    std::int32_t licznik_telefonu = 0;
    std::int32_t slupek_start = 0;  // resting top edge of the audience bars
    std::int32_t gora_start = 0;    // resting top edge of the bar caps
    bool dzwiek = false;            // the sound switch
    std::int32_t licznik_wykresu = 0;
    std::array<std::int32_t, 4> cel_gory{};
    std::string wygrana;  // sum won in the game that just ended (UTF-8)
    std::int32_t licznik_miliona = 0;
    std::array<std::int32_t, 12> liczba_pytan{};
};

// Index 0..3 of an answer letter "A".."D"; -1 for anything else (which matches no answer).
inline int indeks_litery(const std::string& litera) {
    const auto i = uklad::kLitery.find(litera);
    return litera.size() == 1 && i != std::string_view::npos ? static_cast<int>(i) : -1;
}

}  // namespace gra
