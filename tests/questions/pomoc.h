// Small bases for the question-base suites.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "questions/baza.h"
#include "questions/pytanie.h"

namespace testy {

// Question b of level L, with texts that tell where it came from.
inline baza::Pytanie pytanie(int poziom, int numer) {
    const std::string id = std::to_string(poziom) + "." + std::to_string(numer);
    return {"Pytanie " + id,
            "linia 2",
            {"A" + id, "B" + id, "C" + id, "\xB3\xF3\xBF" + id},
            std::string(1, static_cast<char>('A' + (poziom + numer) % 4))};
}

// The plain base with the given counts per level.
inline std::vector<std::string> plain(const std::array<int, baza::kPoziomy>& liczby,
                                      std::string linia0 = "2026-12-16 r") {
    std::array<std::vector<baza::Pytanie>, baza::kPoziomy> poziomy;
    for (int l = 0; l < baza::kPoziomy; ++l) {
        for (int b = 0; b < liczby[static_cast<std::size_t>(l)]; ++b) {
            poziomy[static_cast<std::size_t>(l)].push_back(pytanie(l + 1, b));
        }
    }
    return baza::zbuduj_plain(poziomy, std::move(linia0));
}

inline std::array<int, baza::kPoziomy> po(int c) {
    std::array<int, baza::kPoziomy> a{};
    a.fill(c);
    return a;
}

}  // namespace testy
