// Start-up of the main window on screens of several sizes, the loading step, the menu and the
// pointer pictures, and what a damaged or missing file at start-up gives.
#include <gtest/gtest.h>

#include "support/gra.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

TEST(Start, LoadsTheBaseAfter100MsAndUnlocksTheMenu) {
    Gra g;
    EXPECT_EQ(g.app().title(), "");  // the title belongs to the program start, not the window
    EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "Ładowanie...");
    // gra_trwa() already answers true while the base loads, so code that asks it treats loading
    // like a running game. faza() is what tells the two apart.
    EXPECT_TRUE(g.f1().gra_trwa());
    EXPECT_FALSE(g.f1().ekran().nowa_gra->enabled());
    EXPECT_EQ(g.f1().ekran().nowa_gra->image(), g.f1().ZasobyPNG("nowa_gra_nie"));
    EXPECT_TRUE(g.f1().ekran().wyjdz->enabled());
    EXPECT_EQ(g.f1().faza(), gra::Faza::ladowanie);
    // 99 ms and then 1 ms more hold the delay from both sides: the old caption must still stand at
    // 99, and the new one must be there at 100.
    g.czekaj(99);
    EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "Ładowanie...");
    g.czekaj(1);
    EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "Zacznij grę!");
    EXPECT_EQ(g.f1().ekran().pytanieza->color(), tk::colors::silver);
    EXPECT_FALSE(g.f1().gra_trwa());
    EXPECT_EQ(g.f1().faza(), gra::Faza::bezczynnosc);
    for (tk::Picture* p :
         {g.f1().ekran().nowa_gra, g.f1().ekran().o_programie, g.f1().ekran().ustawienia}) {
        EXPECT_TRUE(p->enabled());
        EXPECT_EQ(p->cursor(), tk::Cursor::Hand);
    }
    EXPECT_EQ(g.f1().pytanka[1], "36");
    EXPECT_FALSE(g.f1().ladowanie.enabled());
    EXPECT_TRUE(g.backend().messages.empty());
}

TEST(Start, OpeningCueOnlyWithSoundSwitchedOnInTheSettingsFile) {
    // A first line other than "0" or "1" is no fault: silent start, no message. A file too short
    // is damaged and says so.
    struct Case {
        std::vector<std::string> conf;
        bool sound;
        bool message;
    };
    // Sound goes on for a first line that is exactly "1"; "tak", an empty line and "1 " with a
    // trailing space all mean off. The last three rows have two, one and no lines, which is too
    // short, so they give silence and a message together.
    const std::vector<Case> cases{{{"1", "0", "1", "0", "1"}, true, false},
                                  {{"0", "0", "1", "0", "1"}, false, false},
                                  {{"tak", "1", "1", "0", "1"}, false, false},
                                  {{"", "1", "1", "0", "1"}, false, false},
                                  {{"1 ", "1", "1", "0", "1"}, false, false},
                                  {{"", "0"}, false, true},
                                  {{"1 "}, false, true},
                                  {{}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.conf));
        // The folder must be filled before Gra is built. The test does not move the clock, so the
        // flag, the message and the cue are expected as soon as the constructor returns.
        auto folder = std::make_unique<wsparcie::Folder>();
        folder->zapisz("conf.cfg", c.conf);
        folder->zapisz("pytania.pdm", wsparcie::baza_testowa({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
        folder->zapisz("q.dkw", {"n"});
        Gra g({}, std::move(folder));
        EXPECT_EQ(g.stan().dzwiek, c.sound);
        EXPECT_EQ(g.backend().messages.empty(), !c.message);
        if (c.sound) {
            ASSERT_EQ(g.dzwieki().size(), 1u);
            EXPECT_EQ(g.dzwieki()[0].source, "wav_wstep");
        } else {
            EXPECT_TRUE(g.dzwieki().empty());
        }
    }
}

TEST(Start, LayoutIsCentredOnceAndFramedOnEveryScreen) {
    struct Case {
        tk::Size ekran;
        int ox, oy;
    };
    // The offsets are half the spare room: (1280 - 1024) / 2 = 128 and (1024 - 768) / 2 = 128. At
    // 1281 the odd pixel is dropped, as 257 / 2 = 128. A screen that is too small gives negative
    // offsets, (800 - 1024) / 2 = -112 and (600 - 768) / 2 = -84, so the layout is cut equally on
    // both sides.
    for (const Case& c : std::vector<Case>{{{1024, 768}, 0, 0},
                                           {{1280, 1024}, 128, 128},
                                           {{1281, 1024}, 128, 128},
                                           {{800, 600}, -112, -84}}) {
        Ustawienia u;
        u.ekran = c.ekran;
        Gra g(u);
        wsparcie::OknoTestowe& f = g.f1();
        auto at = [&](tk::Control* k) { return tk::Point{k->screen_rect().x, k->screen_rect().y}; };
        EXPECT_EQ(at(f.ekran().zdjecie), (tk::Point{0 + c.ox, 144 + c.oy}));
        EXPECT_EQ(at(f.ekran().animation), (tk::Point{0 + c.ox, 496 + c.oy}));
        EXPECT_EQ(at(f.ekran().odp[1]), (tk::Point{422 + c.ox, 561 + c.oy}));
        EXPECT_EQ(at(f.ekran().nowa_gra), (tk::Point{841 + c.ox, 572 + c.oy}));
        EXPECT_EQ(at(f.ekran().pytanieza), (tk::Point{0 + c.ox, 702 + c.oy}));
        EXPECT_EQ(at(f.ekran().procent[3]), (tk::Point{766 + c.ox, 202 + c.oy}));
        EXPECT_EQ(at(f.ekran().slupek[2]), (tk::Point{732 + c.ox, 220 + c.oy}));
        // The state keeps these two heights apart from the controls, so they must get the same
        // vertical offset. At 1280x1024 slupek_start is 220 + 128 = 348, the same y as slupek[2]
        // above.
        EXPECT_EQ(g.stan().slupek_start, 220 + c.oy);
        EXPECT_EQ(g.stan().gora_start, 218 + c.oy);
        // The bars are 5 thick and meet at the corners. The top and bottom ones are 5 + 1024 + 5 =
        // 1034 wide. The side ones run from oy - 5 for 777 pixels to oy + 772, which is where the
        // bottom bar ends, 767 + 5.
        EXPECT_EQ(f.ekran().RamkaLewo->bounds(), (tk::Rect{c.ox - 5, c.oy - 5, 5, 777}));
        EXPECT_EQ(f.ekran().RamkaPrawo->bounds(), (tk::Rect{c.ox + 1024, c.oy - 5, 5, 777}));
        EXPECT_EQ(f.ekran().RamkaGora->bounds(), (tk::Rect{c.ox - 5, c.oy - 5, 1034, 5}));
        EXPECT_EQ(f.ekran().RamkaDol->bounds(), (tk::Rect{c.ox - 5, c.oy + 767, 1034, 5}));
        // Only a wider screen has room beside the layout. With ox = 128 the left bar covers x 123
        // to 127, so x = 125 lies in it and x = 120 outside. With ox = 0 both points would be off
        // the canvas.
        if (c.ekran.width > 1024) {
            // The frame is black on screen, the window colour lies outside it.
            EXPECT_EQ(g.app().canvas().at(c.ox - 3, c.oy + 300), 0xFF000000u);
            EXPECT_EQ(g.app().canvas().at(c.ox - 8, c.oy + 300), kKolorOkna.argb());
        }
    }
}

TEST(Start, MenuPicturesFollowThePointerOnlyWhenNoGameRuns) {
    Gra g;
    wsparcie::OknoTestowe& f = g.f1();
    g.gracz().move_to("nowa_gra");  // still loading: the locked picture stays
    EXPECT_EQ(f.ekran().nowa_gra->image(), f.ZasobyPNG("nowa_gra_nie"));
    g.czekaj(100);
    // The pointer is on the button already. A further move there, now that loading is over, has to
    // light it.
    g.gracz().move_to("nowa_gra");
    EXPECT_EQ(f.ekran().nowa_gra->image(), f.ZasobyPNG("nowa_gra_naj"));
    g.gracz().move_to("tabelka");  // no pointer handler: nothing changes
    EXPECT_EQ(f.ekran().nowa_gra->image(), f.ZasobyPNG("nowa_gra_naj"));
    // Leaving the button does not restore its picture; the next control that handles the pointer
    // does, here zdjecie and further down the panel.
    g.gracz().move_to("zdjecie");
    EXPECT_EQ(f.ekran().nowa_gra->image(), f.ZasobyPNG("nowa_gra"));
    g.gracz().move_to("wyjdz");
    EXPECT_EQ(f.ekran().wyjdz->image(), f.ZasobyPNG("wyjdz_naj"));
    g.gracz().move_to("zrezygnuj");  // only during a game
    EXPECT_EQ(f.ekran().zrezygnuj->image(), f.ZasobyPNG("zrezygnuj"));
    g.gracz().move_to("panel");
    EXPECT_EQ(f.ekran().wyjdz->image(), f.ZasobyPNG("wyjdz"));
    EXPECT_EQ(g.backend().cursor, tk::Cursor::Arrow);
    g.gracz().move_to("o_programie");
    EXPECT_EQ(g.backend().cursor, tk::Cursor::Hand);

    // The about screen and the settings share the one form f2, so the title tells which is open,
    // and the first must be closed before the menu is clicked again.
    EXPECT_TRUE(g.gracz().click("o_programie"));
    EXPECT_TRUE(g.f2().form.visible());
    EXPECT_EQ(g.f2().form.title(), "O programie");
    g.f2().form.close();
    EXPECT_TRUE(g.gracz().click("ustawienia"));
    EXPECT_EQ(g.f2().form.title(), "Ustawienia");
}

TEST(Start, ProblemsWithTheFilesGetOneClearMessageAndNoGame) {
    struct Case {
        const char* nazwa;
        // Runs after a good conf.cfg and q.dkw are written and before the game starts, so a case
        // spoils just one thing. The base is not written beforehand, which is why "no base" has
        // nothing to do.
        std::function<void(wsparcie::Folder&)> przygotuj;
        const char* fragment;  // of the message
        bool zaladowana;
        bool brak = false;  // the file is missing
    };
    const std::array<int, 12> trzy{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    const std::vector<Case> cases{
        {"no base", [](wsparcie::Folder&) {}, "pytania.pdm", false, true},
        {"empty base", [](wsparcie::Folder& f) { f.zapisz("pytania.pdm", {}); }, "pytania.pdm",
         false},
        {"level without questions",
         [](wsparcie::Folder& f) {
             f.zapisz("pytania.pdm", wsparcie::baza_testowa({3, 3, 0, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
         },
         "pytania.pdm", false},
        {"binary junk",
         [](wsparcie::Folder& f) {
             // The length 5 is given because the text begins with a zero byte; without it the
             // string would end there and be empty.
             f.zapisz("pytania.pdm", {std::string("\0\xff\x01#\x7f", 5), "zz"});
         },
         "pytania.pdm", false},
        {"no settings file",
         [&](wsparcie::Folder& f) {
             f.zapisz("pytania.pdm", wsparcie::baza_testowa(trzy));
             // The base is good here, so the missing settings cost one message but the game still
             // loads and the menu unlocks.
             std::filesystem::remove(f.sciezka() / "conf.cfg");
         },
         "conf.cfg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        auto folder = std::make_unique<wsparcie::Folder>();
        folder->zapisz("conf.cfg", {"1", "0", "1", "0", "1"});
        folder->zapisz("q.dkw", {"n"});
        c.przygotuj(*folder);
        Gra g({}, std::move(folder));
        const std::string sciezka = g.folder().sciezka().string();
        // Ten times the loading delay, so a message repeated by a later step would show up in the
        // count below.
        g.czekaj(1000);
        ASSERT_EQ(g.backend().messages.size(), 1u);
        const std::string& tekst = g.backend().messages[0].text;
        EXPECT_NE(tekst.find(c.fragment), std::string::npos) << tekst;
        EXPECT_EQ(g.f1().ekran().pytanieza->caption(), c.zaladowana ? "Zacznij grę!" : "");
        EXPECT_EQ(g.f1().ekran().nowa_gra->enabled(), c.zaladowana);
        if (!c.zaladowana) {
            // The message says what to do, and where.
            EXPECT_NE(tekst.find("„" + sciezka + "”"), std::string::npos) << tekst;
            EXPECT_NE(tekst.find(c.brak ? "Umieść" : "Usuń albo zastąp"), std::string::npos)
                << tekst;
            // Neither a click nor Space starts a game; the pictures keep the button locked.
            g.gracz().click("nowa_gra");
            g.gracz().key(' ');
            // Moving to the panel puts the plain menu pictures back in a normal game, so this is
            // the step that could wrongly show the button as unlocked.
            g.gracz().move_to("panel");
            EXPECT_FALSE(g.f1().gra_trwa());
            EXPECT_EQ(g.f1().ekran().nowa_gra->image(), g.f1().ZasobyPNG("nowa_gra_nie"));
        }
        // Settings, the about screen and the exit work in every case.
        for (const char* menu : {"ustawienia", "o_programie"}) {
            EXPECT_TRUE(g.gracz().click(menu)) << menu;
            EXPECT_TRUE(g.f2().form.visible());
            g.f2().form.close();
        }
        EXPECT_TRUE(g.gracz().click("wyjdz"));
        EXPECT_TRUE(g.app().terminated());
    }
}

}  // namespace
