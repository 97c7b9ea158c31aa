// The question base "pytania.pdm": its header (a free line, the total and the twelve level
// counts) and where each question lies. Lines are held enciphered, as read from the file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baza {

inline constexpr int kPoziomy = 12;
inline constexpr std::string_view kPlik = "pytania.pdm";
// A base larger than this is refused: far above any real one (a million questions).
inline constexpr std::size_t kLimitBazy = 64u << 20;
// The longest line the base may hold; of a longer one only this many bytes are read.
inline constexpr std::size_t kDlugoscLinii = 4096;
// Number of deciphered header entries: the free line, the total and the twelve counts.
inline constexpr std::size_t kWpisyNaglowka = 14;

// Cuts every line to its first kDlugoscLinii bytes.
void przytnij_linie(std::vector<std::string>& linie);

// A decimal integer as the game reads counts and memory lines: an optional sign, then one or
// more digits and nothing else ("07" is 7). nullopt otherwise, also when it does not fit an int.
std::optional<int> liczba(std::string_view tekst);

struct Naglowek {
    std::vector<std::string> pytanka;  // the 14 deciphered entries, later ones possibly empty
    std::string blad;  // empty when the header is sound; else one Polish sentence (UTF-8)
};

// Deciphers the header of the enciphered base. Entry 0 may hold digits, "r", "-" and spaces,
// entries 1..13 digits only; one working buffer serves all fourteen lines, so after the first
// pair that is no code nothing more is deciphered. Each count line is found from the count
// before it. Fails when a count is not a positive decimal integer or when the base is shorter
// than its header says.
Naglowek wczytaj2(const std::vector<std::string>& zaszyfr);

// Counts of levels 1..12 from entries 2..13; nullopt when one is not a decimal integer.
std::optional<std::array<int, kPoziomy>> liczba_pytan(const std::vector<std::string>& pytanka);

// 0-based line of question `numer` of level `poziom` (1..12): S(L-1) + L + 2 + numer, S(m)
// being the sum of the counts of levels 1..m. A level outside 1..12, a negative number or
// negative counts that would give a line before the start yield SIZE_MAX (beyond any base).
std::size_t linia_pytania(const std::array<int, kPoziomy>& liczby, int poziom, int numer);

// 0-based line of the count line of level `poziom` (1..12): S(L-1) + L + 1.
std::size_t linia_liczby(const std::array<int, kPoziomy>& liczby, int poziom);

}  // namespace baza
