// The game-state record: one instance, owned by the main window, for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/faza.h"
#include "screens/uklad.h"

namespace gra {

// The phase is the window's own (TForm1::faza): only its one setter changes it.
struct Stan {
    std::int32_t krok_animacji = 0;  // frame of the slide-in, then step of the appearance
    std::int32_t poziom = 0;         // level in play 1..12; 0 no game; 13 the million
    std::string poprawna;            // letter of the correct answer ("A".."D")
    std::string zaznaczona;          // letter the player marked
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
