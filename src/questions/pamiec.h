// The memory of asked questions, "q.dkw": for each level 1..12 the number of the next question
// to ask, one decimal line per level; a first line of exactly "n" marks a fresh file.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "questions/baza.h"

namespace baza {

inline constexpr std::string_view kPlikPamieci = "q.dkw";
// The file holds twelve short lines; anything larger is damaged.
inline constexpr std::size_t kLimitPamieci = 4096;

// True when the first line is exactly "n".
bool pamiec_swieza(const std::vector<std::string>& linie);

// Starting positions for a fresh file, drawn for levels 1..12 in order: uniform over
// 0..c(L)-2, so the last question of a level is never the start (0 when c(L) <= 2; no draw is
// asked for then). `los(n)` returns a whole number uniform over 0..n-1.
std::array<int, kPoziomy> losuj_pozycje(const std::array<int, kPoziomy>& liczby,
                                        const std::function<int(int)>& los);

// Twelve positions from the file lines; nullopt when fewer than twelve lines or a line is not
// a decimal integer. Lines after the twelfth are not read.
std::optional<std::array<int, kPoziomy>> odczytaj_pamiec(const std::vector<std::string>& linie);

// What is wrong with the file's lines, in Polish words that follow the file's name; empty for a
// fresh file or one with twelve positions.
std::string usterka_pamieci(const std::vector<std::string>& linie);

// Positions with every one outside 0..c(L)-1 set back to 0 (after a level's last question,
// the next draw starts it again from its first).
std::array<int, kPoziomy> popraw_pozycje(std::array<int, kPoziomy> nr,
                                         const std::array<int, kPoziomy>& liczby);

// The file lines for the positions.
std::vector<std::string> zapisz_pamiec(const std::array<int, kPoziomy>& nr);

}  // namespace baza
