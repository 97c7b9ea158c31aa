// The prize ladder: the exact sum strings, announcements, guaranteed rungs and pictures.
#include <gtest/gtest.h>

#include "game/drabinka.h"

namespace {

TEST(Drabinka, SumsAnnouncementsAndWhatEachEndingHandsOver) {
    struct Wiersz {
        int p;
        const char* suma;
        const char* zapowiedz;
        const char* po_zlej;  // after a wrong answer at level p
    };
    // Rungs 2 and 7 protect a player only from the level after them: a wrong answer at 2 gives 0
    // zł and at 3 gives 1 000 zł. Announcements alternate between two openings, except at level
    // 12, which has its own.
    const std::vector<Wiersz> tabela{
        {0, "0 zł", "", nullptr},
        {1, "500 zł", "Oto pytanie za 500 zł", "0 zł"},
        {2, "1 000 zł", "Teraz pytanie za 1 000 zł", "0 zł"},
        {3, "2 000 zł", "Oto pytanie za 2 000 zł", "1 000 zł"},
        {4, "5 000 zł", "Teraz pytanie za 5 000 zł", "1 000 zł"},
        {5, "10 000 zł", "Oto pytanie za 10 000 zł", "1 000 zł"},
        {6, "20 000 zł", "Teraz pytanie za 20 000 zł", "1 000 zł"},
        {7, "40 000 zł", "Oto pytanie za 40 000 zł", "1 000 zł"},
        {8, "75 000 zł", "Teraz pytanie za 75 000 zł", "40 000 zł"},
        {9, "125 000 zł", "Oto pytanie za 125 000 zł", "40 000 zł"},
        {10, "250 000 zł", "Teraz pytanie za 250 000 zł", "40 000 zł"},
        {11, "500 000 zł", "Oto pytanie za 500 000 zł", "40 000 zł"},
        {12, "1 MILION zł", "Skup się! Oto pytanie za 1 MILION zł", "40 000 zł"},
    };
    for (const Wiersz& w : tabela) {
        SCOPED_TRACE(w.p);
        EXPECT_EQ(drabinka::suma(w.p), w.suma);
        // The lookup must be the inverse of the sum for every row, so "40 000 zł" leads back to 7.
        EXPECT_EQ(drabinka::indeks_sumy(w.suma), w.p);
        EXPECT_EQ(drabinka::zapowiedz(w.p), w.zapowiedz);
        EXPECT_EQ(drabinka::gwarantowana(w.p), w.p == 2 || w.p == 7);
        EXPECT_EQ(drabinka::obrazek(w.p), "tabela_" + std::to_string(w.p));
        // Row 0 has a null pointer for the wrong-answer sum, so it must not reach these
        // comparisons.
        if (w.p >= 1) {
            EXPECT_EQ(drabinka::suma_po_zlej(w.p), w.po_zlej);
            EXPECT_EQ(drabinka::suma_trzymana(w.p), drabinka::suma(w.p - 1));
        }
    }
    // Level 13 is the state after the million is won: it has no sum or announcement of its own,
    // but the sum held is the million.
    EXPECT_EQ(drabinka::suma_trzymana(13), "1 MILION zł");
    EXPECT_EQ(drabinka::zapowiedz(13), "");
    EXPECT_EQ(drabinka::suma(13), "");
    // The match is exact: a plain "l" in place of "ł" already gives -1.
    EXPECT_EQ(drabinka::indeks_sumy("1 000 zl"), -1);
}

}  // namespace
