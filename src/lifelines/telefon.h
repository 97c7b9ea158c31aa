// Phone a friend: whether the friend is right, the phrase and the letter named.
#pragma once

#include <array>
#include <string_view>

#include "lifelines/losuj.h"

namespace kola {

// The phrases of a friend who is right and of one who is wrong; three stand in both lists.
const std::array<std::string_view, 10>& frazy_pewne();
const std::array<std::string_view, 6>& frazy_niepewne();

// The friend is right at level 1..12 except for one draw in n; outside those levels the friend
// counts as wrong and nothing is drawn.
bool przyjaciel_ma_racje(int poziom, const Losuj& losuj);

struct Rada {
    std::string_view fraza;
    int litera = 0;  // 0..3 = A..D
};

// What the friend says about the question whose correct answer is `poprawna` (0..3).
Rada zadzwon(int poziom, int poprawna, const Usuniete& usuniete, const Losuj& losuj);

}  // namespace kola
