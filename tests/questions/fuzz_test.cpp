// Random bytes through the loading and the drawing: nothing may crash or read out of bounds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "questions/baza.h"
#include "questions/pytanie.h"
#include "questions/szyfer.h"

namespace {

// A random line: raw bytes (NUL and high bytes included) or a run of valid codes, sometimes
// of digits only so that the header walk goes deep.
std::string losowa_linia(std::mt19937& gen) {
    const auto tab = szyfer::tabela();
    std::uniform_int_distribution<int> dlugosc(0, 24);
    std::uniform_int_distribution<int> bajt(0, 255);
    std::uniform_int_distribution<int> rodzaj(0, 3);
    std::uniform_int_distribution<std::size_t> wpis(0, tab.size() - 1);
    std::uniform_int_distribution<int> cyfra(0, 9);
    std::string l;
    // Drawn once and used by each branch: as the number of bytes, as the number of codes, or for
    // its parity.
    const int n = dlugosc(gen);
    switch (rodzaj(gen)) {
        case 0:
            for (int i = 0; i < n; ++i) {
                l.push_back(static_cast<char>(bajt(gen)));
            }
            break;
        case 1:
            for (int i = 0; i < n; ++i) {
                l += tab[wpis(gen)].kod;
            }
            break;
        // Kinds 2 and 3 both land here, so about half of the lines are short runs of one or two
        // codes. They come from the first ten table entries, so the digits have to stand at the
        // front of the table.
        default:
            for (int i = 0; i < 1 + n % 2; ++i) {
                l += tab[static_cast<std::size_t>(cyfra(gen))].kod;
            }
            // Codes are two characters long, so the extra one gives a line of three whose last
            // character has no partner.
            if (n == 0) {
                l.push_back('#');  // an odd tail
            }
            break;
    }
    return l;
}

TEST(Losowe, LoadingAndDrawingNeverFail) {
    // The fixed seed repeats the same inputs on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 gen(20261216);
    std::uniform_int_distribution<int> linie(0, 60);
    // The ranges reach past both ends of what is valid: levels run from 1 to 12, but -1, 0, 13 and
    // 14 are drawn as well, and so are negative numbers.
    std::uniform_int_distribution<int> poziom(-1, 14);
    std::uniform_int_distribution<int> numer(-2, 30);
    std::uniform_int_distribution<int> dowolna(-5, 1 << 30);
    for (int proba = 0; proba < 400; ++proba) {
        std::vector<std::string> zaszyfr;
        const int n = linie(gen);
        for (int i = 0; i < n; ++i) {
            zaszyfr.push_back(losowa_linia(gen));
        }
        const baza::Naglowek nagl = baza::wczytaj2(zaszyfr);
        ASSERT_EQ(nagl.pytanka.size(), 14u);
        std::array<int, baza::kPoziomy> liczby{};
        if (const auto c = baza::liczba_pytan(nagl.pytanka)) {
            liczby = *c;
        } else {
            // Most random headers give no usable counts. Invented ones, negative or up to 2^30,
            // then still drive the index arithmetic, where a sum over twelve levels can go beyond
            // an int.
            for (int& c : liczby) {
                c = dowolna(gen);
            }
        }
        for (int i = 0; i < 10; ++i) {
            const auto w = baza::stworzpytanie(zaszyfr, liczby, poziom(gen), numer(gen));
            if (const auto* b = std::get_if<baza::BladPytania>(&w)) {
                EXPECT_GE(b->numer, 1);
                EXPECT_LE(b->numer, 10);
            }
        }
        // The parser gets the raw and the deciphered form of the same line. The results are
        // dropped, since the point is that neither call crashes.
        for (const std::string& l : zaszyfr) {
            (void)baza::rozbierz(l);
            (void)baza::rozbierz(szyfer::odszyfruj(l));
        }
    }
}

}  // namespace
