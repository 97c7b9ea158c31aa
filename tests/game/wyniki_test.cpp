// The score table: where a result goes, what the file holds afterwards, and what a damaged
// file does to the score window.
#include <gtest/gtest.h>

#include <sstream>

#include "questions/szyfer.h"
#include "screens/wyniki.h"
#include "support/gra.h"
#include "toolkit/cp1250.h"
#include "toolkit/keys.h"

namespace {

using wsparcie::Gra;

// A working copy from the sums of places 1..10; the nicks are "p1" .. "p10".
std::vector<std::string> tabela(const std::array<int, 10>& sumy) {
    // A place takes two neighbouring lines, the sum and then the nick. linia_sumy() decides where
    // the pair lies, so the test does not rely on the order of places in the file.
    std::vector<std::string> kopia(wyniki::kLinie);
    for (int p = 1; p <= 10; ++p) {
        const auto l = static_cast<std::size_t>(wyniki::linia_sumy(p));
        // A sum is an index of the prize and not an amount: 1 is 500 zł and 12 is the million.
        kopia[l] = std::to_string(sumy[static_cast<std::size_t>(p - 1)]);
        kopia[l + 1] = std::to_string(p);
        kopia[l + 1].insert(0, 1, 'p');
    }
    return kopia;
}

// "nick:sum" of places 1..10, separated by spaces.
std::string miejsca(const std::vector<std::string>& kopia) {
    std::ostringstream o;
    for (int p = 1; p <= 10; ++p) {
        o << (p > 1 ? " " : "") << wyniki::nick(kopia, p) << ":" << wyniki::suma(kopia, p);
    }
    return o.str();
}

TEST(Wyniki, WhereAResultGoes) {
    struct Case {
        const char* nazwa;
        std::array<int, 10> sumy;  // places 1..10
        int s;
        bool kwalifikuje;
        const char* po;  // the table after storing it as "N"
    };
    // A result qualifies when it is above 0 and at least equal to place 10. It goes above its
    // equals: 5 against 12, 9, 5, 5, 5 takes place 3, the old fives move down one and the last
    // place drops out.
    const std::vector<Case> cases{
        {"all zeros, 500 zl takes place 1",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         1,
         true,
         "N:1 p1:0 p2:0 p3:0 p4:0 p5:0 p6:0 p7:0 p8:0 p9:0"},
        {"equal to place 10, lower than 9",
         {9, 8, 7, 6, 5, 4, 3, 3, 3, 2},
         2,
         true,
         "p1:9 p2:8 p3:7 p4:6 p5:5 p6:4 p7:3 p8:3 p9:3 N:2"},
        {"equal to places 3-5 takes place 3",
         {12, 9, 5, 5, 5, 4, 3, 2, 1, 1},
         5,
         true,
         "p1:12 p2:9 N:5 p3:5 p4:5 p5:5 p6:4 p7:3 p8:2 p9:1"},
        {"above everything",
         {11, 9, 5, 5, 5, 4, 3, 2, 1, 1},
         12,
         true,
         "N:12 p1:11 p2:9 p3:5 p4:5 p5:5 p6:4 p7:3 p8:2 p9:1"},
        {"lower than place 10",
         {12, 9, 5, 5, 5, 4, 3, 2, 2, 2},
         1,
         false,
         "p1:12 p2:9 p3:5 p4:5 p5:5 p6:4 p7:3 p8:2 p9:2 p10:2"},
        {"0 zl never qualifies", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        std::vector<std::string> kopia = tabela(c.sumy);
        kopia.push_back("extra line");
        EXPECT_EQ(wyniki::sprawdz(kopia), "");
        EXPECT_EQ(wyniki::kwalifikuje(kopia, c.s), c.kwalifikuje);
        // The result lower than place 10 is stored too, although it does not qualify: ogarnij()
        // must leave the table alone by itself. Only the 0 zł case skips the storing.
        if (c.po != nullptr) {
            wyniki::ogarnij(kopia, c.s, "N");
            EXPECT_EQ(miejsca(kopia), c.po);
            EXPECT_EQ(kopia.back(), "extra line");  // lines after the table are kept
        }
    }
}

TEST(Wyniki, NicksAreStoredInTheFileCodePageWithoutWhatTheCipherCannotHold) {
    EXPECT_EQ(wyniki::nick_do_pliku("Żółw"), tk::utf8_to_cp1250("Żółw"));
    // The apostrophe, the tilde, the tab and the euro sign are left out and the rest closes up.
    EXPECT_EQ(wyniki::nick_do_pliku("it's~ok\t€"), "itsok");
    // The limit is 20 characters of the file's code page and not of UTF-8, where ą takes two
    // bytes: cutting at 20 bytes there would leave ten letters.
    EXPECT_EQ(wyniki::nick_do_pliku("ąąąąąąąąąąąąąąąąąąąąąą"), std::string(20, '\xB9'));
}

TEST(Wyniki, DamagedFilesAreReportedAndNeverWritten) {
    auto plain = [](std::vector<std::string> l) { return szyfer::szyfruj(l); };
    std::vector<std::string> dobra;
    for (int i = 0; i < 10; ++i) {
        dobra.push_back("0");
        dobra.push_back("x");
    }
    // The text is changed before enciphering, so the cipher is sound and only the content is
    // wrong. zmieniony() below spoils a line after enciphering, so the cipher itself is broken.
    auto z = [&](std::size_t linia, std::string tekst) {
        std::vector<std::string> l = dobra;
        l[linia] = std::move(tekst);
        return plain(l);
    };
    // One byte of an enciphered line changed to one that is in no code.
    auto zmieniony = [&](std::size_t linia, std::string tekst, std::size_t bajt) {
        std::vector<std::string> l = z(linia, std::move(tekst));
        l[linia][bajt] = '\'';
        return l;
    };
    struct Case {
        const char* nazwa;
        std::optional<std::vector<std::string>> plik;  // nothing: no file
    };
    const std::vector<Case> cases{
        {"no file", std::nullopt},
        {"empty", std::vector<std::string>{}},
        {"19 lines", plain(std::vector<std::string>(dobra.begin(), dobra.end() - 1))},
        {"sum not a number", z(4, "5a")},
        {"sum index 13", z(18, "13")},
        {"negative sum index", z(0, "-1")},
        {"huge sum index", z(0, "99999999999999999999")},
        {"not enciphered", std::vector<std::string>(20, "0 zł")},
        // "10" must not come back as "1", nor a nick shortened.
        {"a changed byte in a sum", zmieniony(18, "10", 2)},
        {"a changed byte in a nick", zmieniony(19, "Alicja", 4)},
        {"an odd length",
         [&] {
             auto l = z(18, "10");
             l[18] += "g";
             return l;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Gra g;
        // The file is removed and replaced once the game is already running, so the damage has to
        // be noticed when the score window reads the table, not at start-up.
        std::filesystem::remove(g.folder().sciezka() / "scores.dkw");
        if (c.plik) {
            g.folder().zapisz("scores.dkw", *c.plik);
        }
        // The top prize would qualify for a place in a good table, so a locked nick field can only
        // come from the state of the file.
        wsparcie::zakoncz(g, 12);

        ASSERT_EQ(g.backend().messages.size(), 1u);
        EXPECT_NE(g.backend().messages[0].text.find("scores.dkw"), std::string::npos);
        EXPECT_TRUE(g.f2().nick->read_only());
        EXPECT_EQ(g.f2().wynik[0]->caption(), "");
        EXPECT_EQ(g.f2().kasiora->caption(), "1 MILION zł");
        // Typing and Enter store nothing; Enter closes as OK does.
        g.gracz().type("Ania");
        g.gracz().key(tk::keys::Enter);
        EXPECT_FALSE(g.f2().form.visible());
        // A missing file must stay missing: writing a fresh table here would hide the problem. A
        // damaged one must keep its lines as they were.
        EXPECT_EQ(g.pliki().exists("scores.dkw"), c.plik.has_value());
        if (c.plik) {
            EXPECT_EQ(g.folder().czytaj("scores.dkw"), *c.plik);
        }
    }
}

TEST(Wyniki, AFailedWriteKeepsTheOldTableAndSaysSo) {
    Gra g;
    const std::vector<std::string> przed = g.folder().czytaj("scores.dkw");
    wsparcie::zakoncz(g, 1);

    g.gracz().type("Ania");
    // Writes start to fail just before Enter, so the window opened on a good table and the nick
    // could be typed. The fault is lifted again before the results are checked.
    g.pliki().fail_every(tk::FileStep::Write);
    g.gracz().key(tk::keys::Enter);
    g.pliki().fail_every(std::nullopt);
    ASSERT_EQ(g.backend().messages.size(), 1u);
    EXPECT_NE(g.backend().messages[0].text.find("Nie można zapisać pliku z tabelą wyników"),
              std::string::npos);
    EXPECT_EQ(g.folder().czytaj("scores.dkw"), przed);
    // The window has to go on showing what the file holds, so the typed nick must not appear in
    // place 1.
    EXPECT_EQ(g.f2().nicki[0]->caption(), "---");
}

}  // namespace
