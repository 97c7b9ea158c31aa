// Drawing questions in a game: the memory file of asked questions, the starting positions, the
// order of questions on a level, and what a broken question or a failed write gives.
#include <gtest/gtest.h>

#include "questions/szyfer.h"
#include "support/ekran.h"
#include "support/gra.h"
#include "toolkit/files.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

// Gives the lines of a q.dkw file: one decimal position per level, level 1 first.
std::vector<std::string> pamiec(const std::array<int, 12>& nr) {
    std::vector<std::string> l;
    for (int n : nr) {
        l.push_back(std::to_string(n));
    }
    return l;
}

TEST(Pytania, FreshMemoryGetsStartingPositionsThatNeverPickTheLastQuestion) {
    std::array<int, 3> widziane{};
    for (std::uint64_t ziarno = 1; ziarno <= 24; ++ziarno) {
        Ustawienia u;
        u.ziarno = ziarno;
        u.ile = {3, 1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 5};
        Gra g(u);
        g.czekaj(100);
        ASSERT_TRUE(g.gracz().click("nowa_gra"));
        // Written at once, before the first question is drawn.
        const auto linie = g.folder().czytaj("q.dkw");
        ASSERT_EQ(linie.size(), 12u);
        const int start = std::stoi(linie[0]);
        ASSERT_TRUE(start == 0 || start == 1) << start;
        ++widziane[static_cast<std::size_t>(start)];
        EXPECT_EQ(linie[1], "0");  // one question: start 0
        EXPECT_LE(std::stoi(linie[11]), 3);
        g.czekaj_na_pytanie();
        EXPECT_EQ(g.f1().ekran().pyt1->caption(),
                  "Pytanie 1." + std::to_string(start) + " za ile?");
        EXPECT_EQ(g.folder().czytaj("q.dkw")[0], std::to_string(start + 1));
    }
    EXPECT_GT(widziane[0], 3);
    EXPECT_GT(widziane[1], 3);
    EXPECT_EQ(widziane[2], 0);
}

TEST(Pytania, LevelAsksInFileOrderWrapsAroundAndWritesResetsFirst) {
    Ustawienia u;
    u.pamiec = pamiec({1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0});
    Gra g(u);
    std::vector<std::string> pierwsze;
    for (int gra = 0; gra < 4; ++gra) {
        g.czekaj(100);
        ASSERT_TRUE(g.gracz().click("nowa_gra")) << gra;
        g.czekaj_na_pytanie();
        pierwsze.push_back(g.f1().ekran().pyt1->caption());
        ASSERT_TRUE(g.gracz().click("zrezygnuj"));
        g.f2().form.close();
    }
    EXPECT_EQ(pierwsze, (std::vector<std::string>{"Pytanie 1.1 za ile?", "Pytanie 1.2 za ile?",
                                                  "Pytanie 1.0 za ile?", "Pytanie 1.1 za ile?"}));
    // Level 5 held 5, beyond its three questions: set back to 0 at the first draw.
    EXPECT_EQ(g.folder().czytaj("q.dkw"), pamiec({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Pytania, ADrawChangesOnlyTheLineOfItsLevel) {
    Ustawienia u;
    u.pamiec = pamiec({0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2});
    Gra g(u);
    g.czekaj(100);
    g.f1().stan.poziom = 5;
    ASSERT_TRUE(g.f1().zadajpytanie2());
    EXPECT_EQ(g.folder().czytaj("q.dkw"), pamiec({0, 1, 2, 0, 2, 2, 0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(g.f1().ekran().odpowiedz[2]->caption(), "Odpowiedź C 5.1");
    EXPECT_EQ(g.stan().poprawna, wsparcie::poprawna_testowa(5, 1));
}

TEST(Pytania, BrokenQuestionIsTriedThreeTimesThenTheGameGoesBackToIdle) {
    auto folder = std::make_unique<wsparcie::Folder>();
    std::vector<std::string> baza = wsparcie::baza_testowa({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    baza[3] = szyfer::szyfruj_linie("Bez krzyżyków w ogóle");  // level 1, question 0
    folder->zapisz("pytania.pdm", baza);
    folder->zapisz("conf.cfg", {"0", "0", "1", "0", "1"});
    folder->zapisz("q.dkw", pamiec({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Gra g({}, std::move(folder));
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    g.czekaj(6000);
    ASSERT_EQ(g.backend().messages.size(), 3u);
    EXPECT_EQ(g.backend().messages[0].title, "Błąd nr #005!");
    EXPECT_EQ(
        g.backend().messages[0].text,
        "Nastąpił błąd przy próbie przypisania pierwszej linijki pytania.\nSpróbuję wygenerować "
        "pytanie ponownie.");
    EXPECT_FALSE(g.f1().gra_trwa());
    EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "Zacznij grę!");
    EXPECT_TRUE(g.f1().ekran().nowa_gra->enabled());
    EXPECT_FALSE(g.f2().form.visible());
    EXPECT_FALSE(g.f1().ekran().pyt1->visible());
}

// A memory file that goes while the game runs (one damaged at start is started afresh then).
TEST(Pytania, AMemoryFileGoneAfterStartStopsTheGameWithAMessage) {
    Gra g;
    std::filesystem::remove(g.folder().sciezka() / "q.dkw");
    g.czekaj(100);
    g.gracz().click("nowa_gra");
    g.czekaj(6000);
    ASSERT_EQ(g.backend().messages.size(), 1u);
    EXPECT_NE(g.backend().messages[0].text.find("q.dkw"), std::string::npos);
    EXPECT_FALSE(g.f1().gra_trwa());
}

// A full disk or a folder that cannot be written: the settings saved as the side window closes
// fail and say so, once; the memory file keeps what it held, and the game is played all the
// same, question after question, with no further word.
TEST(Pytania, ANewGameOnAFolderThatTakesNoWritesStartsAfterOneMessage) {
    struct Case {
        const char* nazwa;
        tk::FileStep krok;
        int blad;
        const char* powod;
    };
    for (const Case& c :
         {Case{"full disk", tk::FileStep::Write, ENOSPC, "brak miejsca"},
          Case{"read-only folder", tk::FileStep::CreateTemp, EROFS, "tylko do odczytu"}}) {
        SCOPED_TRACE(c.nazwa);
        Gra g;
        g.czekaj(100);
        g.pliki().fail_every(c.krok, c.blad);
        g.gracz().click("nowa_gra");
        g.czekaj_na_pytanie();
        ASSERT_EQ(g.backend().messages.size(), 1u);
        EXPECT_NE(g.backend().messages[0].text.find("„conf.cfg”"), std::string::npos);
        EXPECT_NE(g.backend().messages[0].text.find(c.powod), std::string::npos);
        EXPECT_TRUE(g.f1().gra_trwa());
        EXPECT_TRUE(g.f1().ekran().pyt1->visible());
        const std::string pierwsze = g.f1().ekran().pyt1->caption();
        ASSERT_TRUE(g.kliknij_odpowiedz(g.indeks_poprawnej()));
        g.czekaj(8000);
        g.czekaj_na_pytanie();
        EXPECT_EQ(g.stan().poziom, 2);
        EXPECT_NE(g.f1().ekran().pyt1->caption(), pierwsze);
        EXPECT_EQ(g.backend().messages.size(), 1u);
        g.pliki().fail_every(std::nullopt);
        EXPECT_EQ(g.folder().czytaj("q.dkw"), std::vector<std::string>{"n"});
    }
}

TEST(Pytania, ResetsOnEveryLevelWithAFullDiskGiveOneMessage) {
    Ustawienia u;
    u.pamiec = pamiec({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});  // every level past its end
    Gra g(u);
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    // Writes fail only from here, after the click, so the resets made at the first draw are among
    // those that fail.
    g.pliki().fail_every(tk::FileStep::Write);
    g.czekaj_na_pytanie();
    g.pliki().fail_every(std::nullopt);
    // Only messages naming q.dkw are counted, as other files may fail to be written too. Twelve
    // levels need a reset, yet one message is expected.
    int o_pamieci = 0;
    for (const auto& m : g.backend().messages) {
        o_pamieci += m.text.find("„q.dkw”") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(o_pamieci, 1);
    // The question of the level's first position is asked all the same; the file keeps what
    // it held.
    EXPECT_EQ(wsparcie::napis(g, "pyt1"), "Pytanie 1.0 za ile?");
    EXPECT_TRUE(wsparcie::widac(g, "pyt1"));
    EXPECT_EQ(g.folder().czytaj("q.dkw"), u.pamiec);
}

}  // namespace
