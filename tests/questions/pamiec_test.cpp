/*
 * Checks the remembered position of each level: recognising a fresh store, reading and writing the
 * twelve decimal lines, resetting positions that no longer fit the base and drawing random starts.
 * Reading checks the format alone, and the range is a separate step in popraw_pozycje, which needs
 * the counts of the base.
 */
#include "questions/pamiec.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "pomoc.h"

namespace {

using Linie = std::vector<std::string>;

TEST(Pamiec, OnlyAFirstLineOfExactlyLowerNIsFresh) {
    const std::vector<std::pair<Linie, bool>> przypadki{
        {{"n"}, true},   {{"n", "x"}, true}, {{"N"}, false}, {{"n "}, false},
        {{" n"}, false}, {{""}, false},      {{}, false},
    };
    for (const auto& [linie, swieza] : przypadki) {
        EXPECT_EQ(baza::pamiec_swieza(linie), swieza) << (linie.empty() ? "-" : linie[0]);
    }
}

TEST(Pamiec, ReadsTwelveDecimalLines) {
    // Lines after the twelfth are ignored, even when they are no numbers. A negative position is
    // read as it stands, since the range isn't judged here.
    Linie dobre{"0", "07", "-1", "+3", "4", "5", "6", "7", "8", "9", "10", "11", "śmieci"};
    EXPECT_EQ(baza::odczytaj_pamiec(dobre),
              (std::array<int, 12>{0, 7, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // A single bad line rejects the whole list; nothing is read in part. The cases are a missing
    // line, stray text, a trailing space and a value too large for an int.
    const std::vector<Linie> zle{
        Linie(11, "1"),
        [] {
            Linie l(12, "1");
            l[0] = "n ";  // not fresh, and no number either
            return l;
        }(),
        [] {
            Linie l(12, "1");
            l[11] = "1 ";
            return l;
        }(),
        [] {
            Linie l(12, "1");
            l[5] = "99999999999";
            return l;
        }(),
    };
    for (const Linie& l : zle) {
        EXPECT_FALSE(baza::odczytaj_pamiec(l));
    }
}

TEST(Pamiec, WrittenPositionsReadBack) {
    const std::array<int, 12> nr{0, 1, 2, 3, 40, 5, 6, 7, 8, 9, 10, 1100};
    const Linie l = baza::zapisz_pamiec(nr);
    EXPECT_EQ(l.size(), 12u);
    EXPECT_EQ(l[4], "40");
    EXPECT_EQ(baza::odczytaj_pamiec(l), nr);
}

TEST(Pamiec, PositionsOutsideTheLevelStartAgainAtZero) {
    // A position fits when it is at least 0 and below the count. Of 3 questions, 2 stays, while 3,
    // 4 and -1 become 0; in the sixth level 1 is already past its single question.
    const std::array<int, 12> c{3, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::array<int, 12> nr{2, 3, 4, -1, 0, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(baza::popraw_pozycje(nr, c),
              (std::array<int, 12>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Pamiec, StartsAreDrawnInLevelOrderAndNeverAtTheLastQuestion) {
    const std::array<int, 12> c{3, 1, 2, 10, 3, 3, 3, 3, 3, 3, 3, 3};
    // The largest value every draw may give: the start is then the last but one question.
    std::vector<int> zakresy;
    // The generator receives count - 1 and returns a value below it, which leaves out the last
    // question: 10 questions give a draw of 9 and a highest start of 8. Levels with one or two
    // questions start at 0 without a draw, so zakresy has ten entries for twelve levels.
    const auto nr = baza::losuj_pozycje(c, [&](int n) {
        zakresy.push_back(n);
        return n - 1;
    });
    EXPECT_EQ(nr, (std::array<int, 12>{1, 0, 0, 8, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(zakresy, (std::vector<int>{2, 9, 2, 2, 2, 2, 2, 2, 2, 2}));

    // With a real generator a level of three starts at 0 or 1, and both happen.
    std::mt19937 gen(7);
    std::set<int> starty;
    // 200 rounds of twelve levels give 2400 values, so both possible starts appear, and the fixed
    // seed keeps the outcome the same between runs.
    for (int i = 0; i < 200; ++i) {
        const auto r = baza::losuj_pozycje(
            testy::po(3), [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); });
        starty.insert(r.begin(), r.end());
    }
    EXPECT_EQ(starty, (std::set<int>{0, 1}));
}

}  // namespace
