/*
 * Checks how a stored question line is split into two text lines, four answers and a letter, how
 * the parts are joined again, and how a question is fetched from an enciphered base by level and
 * number. The expected questions come from the same helper that filled the base, so a line read
 * from the wrong place shows up as a wrong text. Failures come back as BladPytania in the variant,
 * and its number tells which step gave up.
 */
#include "questions/pytanie.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "pomoc.h"
#include "questions/szyfer.h"

namespace {

using baza::BladPytania;
using baza::Pytanie;

// Rows that expect an error leave pytanie empty, since it is compared only when numer is 0.
struct Podzial {
    const char* linia;
    Pytanie pytanie;  // expected when numer == 0
    int numer;        // expected error number, 0 when the line splits
};

// One character is dropped after a separating "#", and one before the first: "x#y#z# b# c# d# C "
// loses x, y and z, so both text lines and answer A come out empty. After the sixth "#" the rest
// is the letter as it stands, even "A# B". With fewer, the error is 5 plus the number of "#"
// found, so "p # q# a" gives 7.
TEST(Rozbierz, SplitsByTheSixHashesOrNamesTheFailingStep) {
    const std::vector<Podzial> przypadki{
        {"Jak daleko # jest Kraków?# 1 km# 2 km# 3 km# 4 km# B",
         {"Jak daleko", "jest Kraków?", {"1 km", "2 km", "3 km", "4 km"}, "B"},
         0},
        {"# drugi# a# b# c# d# A", {"", "drugi", {"a", "b", "c", "d"}, "A"}, 0},
        {"x#y#z# b# c# d# C ", {"", "", {"", "b", "c", "d"}, "C "}, 0},  // letter with a space
        {"p # q # a # b # c # d # D", {"p", "q ", {"a ", "b ", "c ", "d "}, "D"}, 0},
        {"p # q# a# b# c# d#", {"p", "q", {"a", "b", "c", "d"}, ""}, 0},
        {"p # q# a# b# c# d# A# B", {"p", "q", {"a", "b", "c", "d"}, "A# B"}, 0},
        {"", {}, 5},
        {"bez krzyżyków", {}, 5},
        {"p # q", {}, 6},
        {"p # q# a", {}, 7},
        {"p # q# a# b", {}, 8},
        {"p # q# a# b# c", {}, 9},
        {"p # q# a# b# c# d", {}, 10},  // five "#": the one before the letter is missing
    };
    for (const Podzial& p : przypadki) {
        SCOPED_TRACE(p.linia);
        const auto w = baza::rozbierz(p.linia);
        if (p.numer == 0) {
            // The assertion ends the test here, before std::get could throw on the wrong
            // alternative.
            ASSERT_TRUE(std::holds_alternative<Pytanie>(w));
            EXPECT_EQ(std::get<Pytanie>(w), p.pytanie);
        } else {
            ASSERT_TRUE(std::holds_alternative<BladPytania>(w));
            EXPECT_EQ(std::get<BladPytania>(w).numer, p.numer);
        }
    }
}

TEST(Rozbierz, ErrorMessagesNameTheStep) {
    const auto b5 = std::get<BladPytania>(baza::rozbierz(""));
    EXPECT_EQ(b5.tytul, "Błąd nr #005!");
    EXPECT_EQ(b5.tresc,
              "Nastąpił błąd przy próbie przypisania pierwszej linijki pytania.\n"
              "Spróbuję wygenerować pytanie ponownie.");
    const auto b10 = std::get<BladPytania>(baza::rozbierz("p # q# a# b# c# d"));
    EXPECT_EQ(b10.tytul, "Błąd nr #010!");
    EXPECT_EQ(b10.tresc,
              "Nastąpił błąd przy próbie przypisania odpowiedzi D.\n"
              "Spróbuję wygenerować pytanie ponownie.");
}

// The answer " spacja " keeps its spaces because splitting takes off just the separator's own.
TEST(Zloz, StoredFormSplitsBackIntoTheSameParts) {
    const std::vector<Pytanie> przypadki{
        testy::pytanie(3, 7),
        {"", "", {"", "", "", ""}, ""},
        {"Zażółć gęślą", "jaźń?", {"ą", " spacja ", "x", "\"y\""}, "D"},
    };
    for (const Pytanie& p : przypadki) {
        EXPECT_EQ(std::get<Pytanie>(baza::rozbierz(baza::zloz(p))), p);
    }
    EXPECT_EQ(baza::zloz({"L1", "L2", {"a", "b", "c", "d"}, "B"}), "L1 # L2# a# b# c# d# B");
}

TEST(Stworzpytanie, ReadsEveryQuestionOfABuiltBase) {
    // Uneven counts shift where the later levels start, so a wrong offset would fetch another
    // question's text.
    const std::array<int, baza::kPoziomy> c{3, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 5};
    const std::vector<std::string> zaszyfr = szyfer::szyfruj(testy::plain(c));
    const auto liczby = baza::liczba_pytan(baza::wczytaj2(zaszyfr).pytanka);
    ASSERT_TRUE(liczby);
    ASSERT_EQ(*liczby, c);
    for (int l = 1; l <= baza::kPoziomy; ++l) {
        // Levels count from 1 but the array from 0, hence l - 1; question numbers start at 0.
        for (int b = 0; b < c[static_cast<std::size_t>(l - 1)]; ++b) {
            const auto w = baza::stworzpytanie(zaszyfr, *liczby, l, b);
            ASSERT_TRUE(std::holds_alternative<Pytanie>(w)) << l << " " << b;
            EXPECT_EQ(std::get<Pytanie>(w), testy::pytanie(l, b));
        }
    }
}

TEST(Stworzpytanie, FailsWhereTheLineCannotBeHad) {
    const std::vector<std::string> zaszyfr = szyfer::szyfruj(testy::plain(testy::po(1)));
    const auto liczby = testy::po(1);
    struct Przypadek {
        int poziom, numer, blad;
    };
    // A level outside 1 to 12 or a negative number gives 4. Level 12 has one question, number 0,
    // so 1 and 1000 both run past it and give 5.
    for (const Przypadek& p :
         std::vector<Przypadek>{{0, 0, 4}, {13, 0, 4}, {1, -1, 4}, {12, 1, 5}, {12, 1000, 5}}) {
        const auto w = baza::stworzpytanie(zaszyfr, liczby, p.poziom, p.numer);
        ASSERT_TRUE(std::holds_alternative<BladPytania>(w)) << p.poziom << " " << p.numer;
        EXPECT_EQ(std::get<BladPytania>(w).numer, p.blad);
    }
    // A number past its level reads the line there, here the count line of level 2: no "#".
    EXPECT_EQ(std::get<BladPytania>(baza::stworzpytanie(zaszyfr, liczby, 1, 1)).numer, 5);
    // A changed byte that leaves no code is damage, not a shorter question: cut at the correct
    // letter, the question would have no right answer.
    for (const std::size_t od_konca : {1u, 2u}) {
        // A fresh copy for each pass keeps the damage to one byte: the last, then the one before
        // it.
        std::vector<std::string> zmieniony = zaszyfr;
        std::string& l = zmieniony[baza::linia_pytania(liczby, 1, 0)];
        l[l.size() - od_konca] = '\'';
        const auto w = baza::stworzpytanie(zmieniony, liczby, 1, 0);
        ASSERT_TRUE(std::holds_alternative<BladPytania>(w)) << od_konca;
        EXPECT_EQ(std::get<BladPytania>(w).numer, 1);
    }
}

}  // namespace
