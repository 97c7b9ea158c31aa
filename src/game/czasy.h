// How long the game holds its breath: the suspense before a verdict and the pause after a
// correct answer, as one function of what decides them.
#pragma once

#include <optional>

namespace czasy {

struct Warunki {
    int poziom = 1;           // level of the question on screen, 1..12
    int litera = 0;           // the marked answer, 0..3 = A..D
    bool klawiatura = false;  // the keyboard host runs the game
    bool pakiet = false;      // the sound pack is on
    bool dzwiek = false;      // the sound switch
};

struct Czasy {
    int napiecie = 0;  // ms from the marked answer to the verdict (the host's Enter with him)
    // ms from a correct verdict to the next question; nothing at the top, where the million
    // takes over.
    std::optional<int> przerwa;
    int przerwa_po_kodzie = 0;  // ms from a typed code that counts as this answer
};

Czasy czasy(const Warunki& w);

}  // namespace czasy
