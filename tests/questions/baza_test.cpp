/*
 * Checks how the question base is read: strict parsing of numbers, the cut of overlong lines, the
 * walk over the header and the arithmetic from level and number to a line index. The base is a
 * free line, a total, then per level a count line followed by that many questions. Bases are built
 * in plain form, altered at one line and enciphered, because wczytaj2 takes enciphered lines. Its
 * 14 entries go to liczba_pytan, and the twelve counts from there to linia_pytania and
 * linia_liczby.
 */
#include "questions/baza.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pomoc.h"
#include "questions/pytanie.h"
#include "questions/szyfer.h"

namespace {

using Linie = std::vector<std::string>;

TEST(Liczba, ReadsOnlyASignAndDigits) {
    // Leading zeros are accepted and the result must fit an int: one past either tested limit is
    // no number, not a wrapped value. The lowest int is written as -2147483647 - 1 because
    // 2147483648 itself is no int literal.
    const std::vector<std::pair<std::string, std::optional<int>>> przypadki{
        {"0", 0},
        {"07", 7},
        {"+3", 3},
        {"-12", -12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1r", std::nullopt},
        {"n", std::nullopt},
        {"0x1", std::nullopt},
    };
    for (const auto& [tekst, wartosc] : przypadki) {
        EXPECT_EQ(baza::liczba(tekst), wartosc) << '"' << tekst << '"';
    }
}

TEST(Przytnij, CutsLinesToTheBaseLimit) {
    // One line over the limit, one far below and one exactly on it, which must keep its full 4096
    // characters.
    Linie l{std::string(5000, 'x'), "abc", std::string(4096, 'y')};
    baza::przytnij_linie(l);
    EXPECT_EQ(l[0].size(), 4096u);
    EXPECT_EQ(l[1], "abc");
    EXPECT_EQ(l[2].size(), 4096u);
}

// The plain base with one question per level, as 26 lines.
Linie jeden_na_poziom() {
    return testy::plain(testy::po(1));
}

// nr counts from 0. With one question per level, 0 is the free line, 1 the total, 2L the count of
// level L and 2L+1 its question; the indexes 4 and 24 below are thus the counts of levels 2 and
// 12. nr must lie inside the list.
Linie z_podmiana(Linie l, std::size_t nr, std::string tekst) {
    l[nr] = std::move(tekst);
    return l;
}

Linie dopisz(Linie l, const Linie& dalej) {
    l.insert(l.end(), dalej.begin(), dalej.end());
    return l;
}

// One case for the header walk. An empty pytanka means that the entries are not compared, just the
// message; it doesn't mean that they must be empty.
struct Naglowek {
    const char* nazwa;
    Linie zaszyfr;     // the enciphered base
    Linie pytanka;     // expected entries
    const char* blad;  // a fragment of the expected message, "" when it loads
};

std::vector<Naglowek> przypadki_naglowka() {
    using szyfer::szyfruj;
    auto wpisy = [](std::string l0, std::string razem, const Linie& c) {
        Linie w{std::move(l0), std::move(razem)};
        w.insert(w.end(), c.begin(), c.end());
        return w;
    };
    // The entries keep the text as written, so "07" stays "07" and isn't turned into 7. Its base
    // has 7 + 11 = 18 questions, hence the total in that row.
    Linie c07 = {"07", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    Linie puste(12, "");
    Linie nieparzysta = szyfruj(jeden_na_poziom());
    nieparzysta[2] += "x";  // an odd tail on the count line of level 1
    Linie obca_para = szyfruj(jeden_na_poziom());
    // The count still reads as "1", because the pairs before the unknown one are kept. The walk
    // then stops for good, so levels 3 to 12 stay blank and the message names level 3.
    obca_para[4] = szyfer::szyfruj_linie("1") + "''";  // the count of level 2, then no code
    // The letter r is accepted in the free line alone. In the total the walk keeps "12" and stops
    // there, so level 1 is the first count to be missing.
    Linie r_w_liczbie = szyfruj(z_podmiana(jeden_na_poziom(), 1, "12r"));
    const Linie pelna = jeden_na_poziom();
    return {
        {"one question per level", szyfruj(jeden_na_poziom()),
         wpisy("2026-12-16 r", "12", Linie(12, "1")), ""},
        {"trailing lines ignored", dopisz(szyfruj(jeden_na_poziom()), {"''", "x", ""}),
         wpisy("2026-12-16 r", "12", Linie(12, "1")), ""},
        {"total kept as written", szyfruj(z_podmiana(jeden_na_poziom(), 1, "0099")),
         wpisy("2026-12-16 r", "0099", Linie(12, "1")), ""},
        {"count with a leading zero",
         szyfruj(z_podmiana(testy::plain({7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 2, "07")),
         wpisy("2026-12-16 r", "18", c07), ""},
        {"empty free line", szyfruj(z_podmiana(jeden_na_poziom(), 0, "")),
         wpisy("", "12", Linie(12, "1")), ""},
        {"odd tail of a header line ignored", nieparzysta,
         wpisy("2026-12-16 r", "12", Linie(12, "1")), ""},
        {"full stop in the free line stops everything",
         szyfruj(z_podmiana(jeden_na_poziom(), 0, "2026.12")), wpisy("2026", "", puste),
         "liczba pytań poziomu 1 nie jest liczbą"},
        {"letter r outside the free line", r_w_liczbie, wpisy("2026-12-16 r", "12", puste),
         "liczba pytań poziomu 1 nie jest liczbą"},
        {"unknown pair after a count blocks the later lines", obca_para,
         wpisy("2026-12-16 r", "12", {"1", "1", "", "", "", "", "", "", "", "", "", ""}),
         "liczba pytań poziomu 3 nie jest liczbą"},
        {"count of level 12 not a number", szyfruj(z_podmiana(jeden_na_poziom(), 24, "x")),
         wpisy("2026-12-16 r", "12",
               [] {
                   Linie c(12, "1");
                   c[11] = "";
                   return c;
               }()),
         "liczba pytań poziomu 12 nie jest liczbą"},
        {"level without questions",
         szyfruj(z_podmiana(jeden_na_poziom(), 4, "0")),
         {},
         "poziom 2 nie ma ani jednego pytania"},
        {"level 12 without questions",
         szyfruj(z_podmiana(jeden_na_poziom(), 24, "00")),
         {},
         "poziom 12 nie ma ani jednego pytania"},
        {"count line beyond the end",
         szyfruj(Linie(pelna.begin(), pelna.begin() + 10)),
         {},
         "nie ma w nim liczby pytań poziomu 5"},
        {"questions of level 12 beyond the end",
         szyfruj(z_podmiana(jeden_na_poziom(), 24, "2")),
         {},
         "brakuje w nim pytań poziomu 12"},
        {"empty file", {}, {}, "plik jest pusty"},
        {"a count running past every line",
         szyfruj(z_podmiana(jeden_na_poziom(), 2, "99999")),
         {},
         "nie ma w nim liczby pytań poziomu 2"},
    };
}

TEST(Wczytaj2, HeaderWalk) {
    for (const Naglowek& p : przypadki_naglowka()) {
        SCOPED_TRACE(p.nazwa);
        const baza::Naglowek n = baza::wczytaj2(p.zaszyfr);
        // The list has 14 entries even when loading fails: the free line, the total and twelve
        // counts, blank where nothing was read.
        ASSERT_EQ(n.pytanka.size(), 14u);
        if (!p.pytanka.empty()) {
            EXPECT_EQ(n.pytanka, p.pytanka);
        }
        if (*p.blad == '\0') {
            EXPECT_EQ(n.blad, "");
        } else {
            EXPECT_NE(n.blad.find(p.blad), std::string::npos) << n.blad;
            EXPECT_NE(n.blad.find("„pytania.pdm”"), std::string::npos) << n.blad;
        }
    }
}

TEST(Wczytaj2, EachLevelOfTheSmallestBaseIsOnLineTwoLPlusOne) {
    const Linie zaszyfr = szyfer::szyfruj(jeden_na_poziom());
    // Two header lines plus a count and a question for each of twelve levels: 2 + 12 * 2 = 26.
    ASSERT_EQ(zaszyfr.size(), 26u);
    const auto liczby = baza::liczba_pytan(baza::wczytaj2(zaszyfr).pytanka);
    ASSERT_TRUE(liczby);
    for (int l = 1; l <= baza::kPoziomy; ++l) {
        EXPECT_EQ(baza::linia_pytania(*liczby, l, 0), static_cast<std::size_t>(2 * l + 1));
        EXPECT_EQ(baza::linia_liczby(*liczby, l), static_cast<std::size_t>(2 * l));
    }
}

TEST(LiniaPytania, FollowsTheCountsOfTheLevelsBefore) {
    const std::array<int, baza::kPoziomy> c{5, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4};
    EXPECT_EQ(baza::linia_pytania(c, 1, 0), 3u);
    EXPECT_EQ(baza::linia_pytania(c, 1, 4), 7u);
    EXPECT_EQ(baza::linia_pytania(c, 2, 0), 9u);  // c(1) + 4
    EXPECT_EQ(baza::linia_pytania(c, 3, 0), 13u);
    EXPECT_EQ(baza::linia_pytania(c, 12, 3), 5u + 3 + 9 + 12 + 2 + 3);
    for (auto [poziom, numer] : {std::pair{0, 0}, {13, 0}, {1, -1}}) {
        EXPECT_EQ(baza::linia_pytania(c, poziom, numer), SIZE_MAX);
    }
    // Negative counts would push the sum below zero. The result must be the "no line" value, not a
    // huge index made by conversion to an unsigned type.
    EXPECT_EQ(baza::linia_pytania(testy::po(-100), 3, 0), SIZE_MAX);
}

TEST(LiczbaPytan, NeedsTwelveDecimalCounts) {
    // The total "9" doesn't match the sum of the counts, 78, and is still accepted: the first two
    // entries aren't checked here. A blank count or a list one entry short gives no counts at all.
    Linie p{"", "9", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "012"};
    EXPECT_EQ(baza::liczba_pytan(p), (std::array<int, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    p[13] = "";
    EXPECT_FALSE(baza::liczba_pytan(p));
    EXPECT_FALSE(baza::liczba_pytan(Linie(13, "1")));
}

}  // namespace
