// The prize ladder: thirteen sums as display strings, guaranteed rungs, announcements and the
// ladder pictures, looked up by level.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace drabinka {

inline constexpr int kSzczeble = 13;  // rungs 0..12

// The sum of rung 0..12 ("0 zł" .. "1 MILION zł", UTF-8); "" outside.
std::string_view suma(int szczebel);
// Index of an exact sum string, or -1.
int indeks_sumy(std::string_view suma);
bool gwarantowana(int szczebel);
// The status-line announcement of the question of level 1..12; "" outside.
std::string_view zapowiedz(int poziom);
// The sum held while level p (1..13) is in play: rung p - 1.
std::string_view suma_trzymana(int poziom);
// The sum a wrong answer at level p (1..12) leaves: the last guaranteed rung already held.
std::string_view suma_po_zlej(int poziom);
// Resource name of the ladder picture of a rung: "tabela_" + index.
std::string obrazek(int szczebel);

}  // namespace drabinka
