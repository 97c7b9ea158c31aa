/*
 * Two fixed tables, both indexed by rung, answer nearly every lookup here, so the sum and the
 * announcement at one index must belong together. Out-of-range rungs and levels give an empty
 * string, except after a wrong answer, where the result is always one of the sums.
 */
#include "game/drabinka.h"

#include <algorithm>

namespace drabinka {

namespace {

constexpr std::array<std::string_view, kSzczeble> kSumy{
    "0 zł",      "500 zł",    "1 000 zł",   "2 000 zł",   "5 000 zł",   "10 000 zł",   "20 000 zł",
    "40 000 zł", "75 000 zł", "125 000 zł", "250 000 zł", "500 000 zł", "1 MILION zł",
};

constexpr std::array<std::string_view, kSzczeble> kZapowiedzi{
    "",
    "Oto pytanie za 500 zł",
    "Teraz pytanie za 1 000 zł",
    "Oto pytanie za 2 000 zł",
    "Teraz pytanie za 5 000 zł",
    "Oto pytanie za 10 000 zł",
    "Teraz pytanie za 20 000 zł",
    "Oto pytanie za 40 000 zł",
    "Teraz pytanie za 75 000 zł",
    "Oto pytanie za 125 000 zł",
    "Teraz pytanie za 250 000 zł",
    "Oto pytanie za 500 000 zł",
    "Skup się! Oto pytanie za 1 MILION zł",
};

bool w_zakresie(int i) {
    return i >= 0 && i < kSzczeble;
}

}  // namespace

std::string_view suma(int szczebel) {
    return w_zakresie(szczebel) ? kSumy[szczebel] : "";
}

int indeks_sumy(std::string_view s) {
    for (int i = 0; i < kSzczeble; ++i) {
        if (kSumy[i] == s) {
            return i;
        }
    }
    return -1;
}

bool gwarantowana(int szczebel) {
    return szczebel == 2 || szczebel == 7;
}

std::string_view zapowiedz(int poziom) {
    return poziom >= 1 && poziom <= 12 ? kZapowiedzi[poziom] : "";
}

std::string_view suma_trzymana(int poziom) {
    return suma(poziom - 1);
}

// Searches down from the rung just below the level: level 7 starts at 6 and falls to rung 2, 1 000
// zł, while level 8 starts at 7 and keeps 40 000 zł. The min bounds the index for large levels.
std::string_view suma_po_zlej(int poziom) {
    for (int s = std::min(poziom, kSzczeble) - 1; s > 0; --s) {
        if (gwarantowana(s)) {
            return kSumy[s];
        }
    }
    return kSumy[0];
}

std::string obrazek(int szczebel) {
    return "tabela_" + std::to_string(szczebel);
}

}  // namespace drabinka
