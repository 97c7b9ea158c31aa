// One question of the base: drawing its line, splitting it into its parts, and the stored
// form of a question line.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "questions/baza.h"

namespace baza {

// The parts of a question, Windows-1250 bytes. `poprawna` is compared with exactly "A".."D";
// any other value matches no answer.
struct Pytanie {
    std::string pyt1, pyt2;
    std::array<std::string, 4> odpowiedzi;
    std::string poprawna;
    friend bool operator==(const Pytanie&, const Pytanie&) = default;
};

// A failure while building a question, as shown in its message box (UTF-8).
struct BladPytania {
    int numer;          // 1..10
    std::string tytul;  // "Błąd nr #005!"
    std::string tresc;  // first sentence, "\n", "Spróbuję wygenerować pytanie ponownie."
    friend bool operator==(const BladPytania&, const BladPytania&) = default;
};

// The message of error `numer` (1..10).
BladPytania blad_pytania(int numer);

// Builds question `numer` of level `poziom` (1..12) from the enciphered base: takes its line
// (a line beyond the end is empty), deciphers it and splits it. A level outside 1..12 or a
// negative number fails at taking the line (#004).
std::variant<Pytanie, BladPytania> stworzpytanie(const std::vector<std::string>& zaszyfr,
                                                 const std::array<int, kPoziomy>& liczby,
                                                 int poziom, int numer);

// Splits a deciphered question line into its seven parts:
// "pyt1 # pyt2# A# B# C# D# X" - one separator before the first "#" and one after every "#"
// are dropped; the letter is all that follows the sixth "#" and its separator.
std::variant<Pytanie, BladPytania> rozbierz(std::string_view linia);

// The plain question line in its stored form (the inverse of rozbierz for parts without "#").
std::string zloz(const Pytanie& p);

// A whole plain base, before encipherment: line 0, the total, then for each level 1..12 its
// count followed by its questions.
std::vector<std::string> zbuduj_plain(const std::array<std::vector<Pytanie>, kPoziomy>& poziomy,
                                      std::string linia0);

}  // namespace baza
