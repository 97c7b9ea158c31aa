/*
 * Turns the lines of the question memory into twelve positions and back. Neither the parsing nor
 * its fault message looks at how many questions a level has. popraw_pozycje does that, so parsed
 * positions must pass through it before they pick a question.
 */
#include "questions/pamiec.h"

#include <cstddef>

namespace baza {

bool pamiec_swieza(const std::vector<std::string>& linie) {
    return !linie.empty() && linie.front() == "n";
}

std::array<int, kPoziomy> losuj_pozycje(const std::array<int, kPoziomy>& liczby,
                                        const std::function<int(int)>& los) {
    std::array<int, kPoziomy> nr{};
    for (std::size_t l = 0; l < nr.size(); ++l) {
        // With 5 questions zakres is 4 and the draw gives 0..3, which leaves out the last
        // question, 4.
        const int zakres = liczby[l] - 1;
        if (zakres < 2) {
            continue;
        }
        const int w = los(zakres);
        // A draw outside the range asked for becomes 0, so a bad los cannot give a position past
        // the level.
        nr[l] = w >= 0 && w < zakres ? w : 0;
    }
    return nr;
}

std::optional<std::array<int, kPoziomy>> odczytaj_pamiec(const std::vector<std::string>& linie) {
    if (linie.size() < static_cast<std::size_t>(kPoziomy)) {
        return std::nullopt;
    }
    std::array<int, kPoziomy> nr{};
    for (std::size_t l = 0; l < nr.size(); ++l) {
        const std::optional<int> w = liczba(linie[l]);
        if (!w) {
            return std::nullopt;
        }
        nr[l] = *w;
    }
    return nr;
}

std::string usterka_pamieci(const std::vector<std::string>& linie) {
    if (pamiec_swieza(linie) || odczytaj_pamiec(linie)) {
        return {};
    }
    return "jest uszkodzony: powinien mieć dwanaście wierszy z liczbami";
}

std::array<int, kPoziomy> popraw_pozycje(std::array<int, kPoziomy> nr,
                                         const std::array<int, kPoziomy>& liczby) {
    for (std::size_t l = 0; l < nr.size(); ++l) {
        // With 5 questions, position 5 goes back to 0 while 4 stays.
        if (nr[l] < 0 || nr[l] >= liczby[l]) {
            nr[l] = 0;
        }
    }
    return nr;
}

std::vector<std::string> zapisz_pamiec(const std::array<int, kPoziomy>& nr) {
    std::vector<std::string> linie;
    linie.reserve(nr.size());
    for (int w : nr) {
        linie.push_back(std::to_string(w));
    }
    return linie;
}

}  // namespace baza
