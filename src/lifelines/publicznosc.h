// Ask the audience: whether the audience is right, the four shares of the vote and the bars
// that show them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "lifelines/losuj.h"

namespace kola {

// The audience is right at level 1..12 except for one draw in n. Levels outside have no table.
bool publicznosc_ma_racje(int poziom, const Losuj& losuj);

struct Glosy {
    std::array<int, 4> procent{};    // shares of A..D, adding up to 100
    std::array<bool, 4> usunieta{};  // removed answers, labelled " 0%"
};

// The four charts: all answers on screen with the audience right or wrong, and two answers
// left (the correct one and `zla`) with the audience right or wrong. `poprawna` is 0..3.
Glosy publikadobrze(int poziom, int poprawna, const Losuj& losuj);
Glosy publikazle(int poprawna, const Losuj& losuj);
Glosy publikadobrzepol(int poziom, int poprawna, int zla, const Losuj& losuj);
Glosy publikazlepol(int poprawna, int zla, const Losuj& losuj);

// The whole vote at a level: decides whether the audience is right and picks the chart that
// fits the removed answers. No vote outside levels 1..12.
std::optional<Glosy> publikuj(int poziom, int poprawna, const Usuniete& usuniete,
                              const Losuj& losuj);

// The label of answer i: "42%", or " 0%" for a removed answer.
std::string napis(const Glosy& g, int i);

// One bar of the chart: its top edge and height and the top edge of its cap. Bars grow upward
// from the line `slupek_start` + 200 at 2 px per point.
struct Slupek {
    int gora = 0;
    int wysokosc = 0;
    int czapka = 0;
};
Slupek slupek_koncowy(int procent, int slupek_start, int gora_start);
// Where a bar starts its growth: from nothing up to 20 %, otherwise 40 px short of its height.
Slupek slupek_poczatkowy(int procent, int slupek_start, int gora_start);

// The growth animation: 41 ticks, 10 ms each at first and slower towards the end.
inline constexpr int kTykniecWzrostu = 41;
// The interval that starts after tick `licznik` (1..41), when it changes there.
std::optional<int> interwal_wzrostu(int licznik);
// One growth step: a bar whose cap has not reached `cel` rises by 1 px.
Slupek rosnij(Slupek s, int cel);

}  // namespace kola
