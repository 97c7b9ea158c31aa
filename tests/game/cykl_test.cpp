// A whole game with the computer host: the timeline of every question, the sounds, the ladder,
// the status line, the endings and the sums they hand over.
#include <gtest/gtest.h>

#include "game/drabinka.h"
#include "support/gra.h"

namespace {

using wsparcie::Gra;
using wsparcie::Sound;
using wsparcie::Ustawienia;

// Every level starts at its first question, so the correct letter of level p is (p % 4).
Ustawienia od_poczatku(bool dzwiek = true) {
    Ustawienia u;
    u.dzwiek = dzwiek;
    // One entry for each of the twelve levels; the ".0" at the end of the captions checked below,
    // as in "Pytanie 3.0 za ile?", matches these zeros.
    u.pamiec = std::vector<std::string>(12, "0");
    return u;
}

// Each round plays one question and measures everything from `start`, which moves to the end of
// the pause after the verdict. A delay in one question therefore shows up in that question and
// does not shift the times expected of the later ones.
TEST(Cykl, WholeGameToTheMillionKeepsTheTimelineSoundsLadderAndTexts) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    // The game opens in its loading phase and a timer leads on to the idle one, so some time has
    // to pass before the menu button is clicked.
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    EXPECT_EQ(f.ekran().pytanieza->caption(), "");
    EXPECT_FALSE(f.ekran().nowa_gra->enabled());
    EXPECT_FALSE(f.ekran().tabelka->has_image() && g.stan().poziom == 0);

    std::int64_t start = g.teraz();
    for (int p = 1; p <= 12; ++p) {
        SCOPED_TRACE("level " + std::to_string(p));
        ASSERT_EQ(g.stan().poziom, p);
        // The announcement comes with the slide-in, 3.0 s in (1.0 s at level 2).
        g.czekaj(p == 2 ? 1040 : 3040);
        EXPECT_EQ(f.ekran().pytanieza->caption(), drabinka::zapowiedz(p));
        // The helper returns only the time it waited itself, so the part already spent is added
        // back: 3040 + 2660 = 5700 ms, or 1040 + 2660 = 3700 ms at level 2, which has no opening
        // jingle.
        const std::int64_t czekano = g.czekaj_na_pytanie() + (p == 2 ? 1040 : 3040);
        EXPECT_EQ(czekano, p == 2 ? 3700 : 5700);
        EXPECT_TRUE(f.ekran().pyt1->visible());
        EXPECT_TRUE(f.ekran().odpowiedz[3]->visible());
        EXPECT_EQ(f.ekran().pyt1->caption(), "Pytanie " + std::to_string(p) + ".0 za ile?");
        EXPECT_EQ(f.ekran().odpowiedz[1]->caption(), "Odpowiedź B " + std::to_string(p) + ".0");
        // Index 0 is answer A, so level 3 expects D and levels 4, 8 and 12 expect A. Those three
        // are the ones with the longer suspense for A.
        const int dobra = p % 4;
        ASSERT_EQ(g.indeks_poprawnej(), dobra);

        const std::int64_t klik = g.teraz();
        ASSERT_TRUE(g.kliknij_odpowiedz(dobra));
        EXPECT_EQ(f.ekran().odp[dobra]->image(),
                  f.magazyn().png_przezroczysty(std::string("ABCD").substr(dobra, 1) + "z"));
        const int napiecie = p <= 2 ? 1000 : (dobra == 0 ? 3800 : 3500);
        // Waiting to one millisecond before the deadline and then one more pins the moment from
        // both sides: a verdict that is early or late by a single millisecond fails.
        g.czekaj(napiecie - 1);
        EXPECT_EQ(g.stan().poziom, p);
        g.czekaj(1);
        // The level rises with the verdict, not with the next question. During the pause the state
        // already says p + 1, while the ladder picture below still belongs to p, the level just
        // won.
        EXPECT_EQ(g.stan().poziom, p + 1);
        EXPECT_EQ(f.ekran().pytanieza->caption(), "To jest prawidłowa odpowiedź!");
        EXPECT_EQ(f.ekran().pytanieza->color(), (tk::Color{136, 197, 90}));
        EXPECT_EQ(f.ekran().tabelka->image(), f.magazyn().jpeg(drabinka::obrazek(p)));

        // Sounds of this question, relative to its start.
        std::vector<Sound> expected;
        if (p == 2) {
            expected.push_back({0, "wav_tlo1", true});
        } else {
            // The looped music starts 5.0 s after the jingle, while the answers are still
            // appearing; the question opens for a click only at 5.7 s.
            expected.push_back({0, "wav_pytanie", false});
            expected.push_back(
                {5000, p <= 2 ? "wav_tlo1" : (p <= 7 ? "wav_tlo2" : "wav_tlo3"), true});
        }
        if (p >= 3) {
            expected.push_back({klik - start, "wav_zaznaczenie", false});
        }
        // Levels 2 and 7 are the guaranteed sums and get the crowd, level 12 gets the million's
        // own sound, and the other levels share the ordinary one.
        const char* werdykt =
            (p == 2 || p == 7) ? "wav_gwar_tys" : (p == 12 ? "wav_milion" : "wav_dobra_odp");
        // At level 3 the click falls at 5700 ms and D takes 3500 ms, so the verdict is due at 9200
        // ms; at level 4 the answer is A and it is due at 9500 ms.
        expected.push_back({klik - start + napiecie, werdykt, false});
        // The whole list is compared, so an extra sound, a missing one or a changed order fails
        // just as a wrong time does.
        EXPECT_EQ(g.dzwieki_od(start), expected);

        if (p < 12) {
            const int pauza = (p == 2 || p == 7) ? 6500 : 3500;
            g.czekaj(pauza - 1);
            EXPECT_EQ(f.ekran().pytanieza->caption(), "To jest prawidłowa odpowiedź!");
            g.czekaj(1);
            EXPECT_EQ(f.ekran().pytanieza->caption(), "");
            // The next question begins in the same millisecond in which the caption is cleared,
            // which is why its first sound is expected at time 0.
            start = g.teraz();
        }
    }

    // The million: the banner blinks 11 times at 750 ms, then the score table gets the sum.
    EXPECT_TRUE(f.ekran().milionek->visible());
    EXPECT_TRUE(f.ekran().milionek_cien->visible());
    EXPECT_EQ(g.stan().poziom, 13);
    const std::vector<tk::Color> glowny{tk::colors::red, tk::colors::silver};
    const std::vector<tk::Color> cien{tk::colors::maroon, tk::colors::gray};
    // Odd ticks show red over maroon and even ones silver over gray: n = 1 gives index 0, n = 2
    // gives index 1. The loop stops after ten ticks because the eleventh hides the banner and ends
    // the game.
    for (int n = 1; n <= 10; ++n) {
        g.czekaj(750);
        EXPECT_EQ(f.ekran().milionek->color(), glowny[(n + 1) % 2]) << n;
        EXPECT_EQ(f.ekran().milionek_cien->color(), cien[(n + 1) % 2]) << n;
    }
    EXPECT_FALSE(g.f2().form.visible());
    // Counted before the last tick, so that a sound started by the ending itself would be noticed.
    const std::size_t dzwiekow = g.dzwieki().size();
    g.czekaj(750);
    EXPECT_FALSE(f.ekran().milionek->visible());
    EXPECT_EQ(g.stan().wygrana, "1 MILION zł");
    EXPECT_EQ(g.stan().poziom, 0);
    EXPECT_EQ(g.dzwieki().size(), dzwiekow);  // no resignation sound after the million
    EXPECT_TRUE(g.f2().form.visible());
    EXPECT_EQ(g.f2().form.title(), "Tabela wyników");
    // The million earns a place: the menu rests until its nick is stored.
    EXPECT_EQ(f.ekran().pytanieza->caption(), "Wpisz nick w tabeli i naciśnij Enter");
    EXPECT_FALSE(f.ekran().nowa_gra->enabled());
    g.gracz().type("Ala");
    g.gracz().key(13);
    EXPECT_EQ(f.ekran().pytanieza->caption(), "Zacznij grę!");
    EXPECT_TRUE(f.ekran().nowa_gra->enabled());
    EXPECT_FALSE(f.ekran().tabelka->has_image());
    EXPECT_FALSE(f.milion.enabled());
}

// The last frame of the slide-in stays 100 ms before the answer boxes come, and the loop stays
// free meanwhile: the clock goes on only as far as it is advanced.
TEST(Cykl, TheSlideInsLastWaitLeavesTheLoopFree) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    const std::int64_t klik = g.teraz();
    g.czekaj(3000 + 1000);  // the slide-in starts 3.0 s in; its 25th tick is 1.0 s later
    EXPECT_EQ(g.teraz() - klik, 4000);
    EXPECT_FALSE(f.ekran().odp[0]->has_image());
    g.czekaj(99);
    EXPECT_EQ(g.teraz() - klik, 4099);
    EXPECT_FALSE(f.ekran().odp[0]->has_image());
    g.czekaj(1);
    EXPECT_TRUE(f.ekran().odp[0]->has_image());
    EXPECT_EQ(f.anim.interval(), 40);  // the next slide-in ticks as fast again
}

// Resigning hands over the sum of the last level won, a wrong answer only the last guaranteed one.
// At level 12 that is 500 000 zł against 40 000 zł, the sum won at level 7. A wrong answer at
// level 7 itself still falls back to the 1 000 zł of level 2.
TEST(Cykl, SumHandedOverByEndingAndLevel) {
    struct Case {
        bool rezygnacja;
        int poziom;
        const char* suma;
    };
    const std::vector<Case> cases{
        {true, 1, "0 zł"},        {true, 3, "1 000 zł"},    {true, 8, "40 000 zł"},
        {true, 12, "500 000 zł"}, {false, 2, "0 zł"},       {false, 7, "1 000 zł"},
        {false, 8, "40 000 zł"},  {false, 12, "40 000 zł"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rezygnacja ? "resign" : "wrong") + " at " +
                     std::to_string(c.poziom));
        Gra g(od_poczatku());
        wsparcie::dojdz_do(g, c.poziom);
        const std::int64_t t = g.teraz();
        if (c.rezygnacja) {
            // Resigning from an open question has no suspense or pause: the sum and the level are
            // checked right after the click, without advancing the clock.
            ASSERT_TRUE(g.gracz().click("zrezygnuj"));
            EXPECT_EQ(g.dzwieki().back().source, "wav_zrezygnuj");
        } else {
            // The next letter, wrapping from D to A, is wrong whatever the correct one is. At
            // level 7 the correct index is 3, so A is clicked.
            const int zla = (g.indeks_poprawnej() + 1) % 4;
            ASSERT_TRUE(g.kliknij_odpowiedz(zla));
            // The suspense follows the letter that was clicked, not the correct one: the wrong A
            // at level 7 takes 3800 ms, the wrong B at level 8 takes 3500 ms.
            g.czekaj(c.poziom <= 2 ? 1000 : (zla == 0 ? 3800 : 3500));
            EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "Niestety, to zła odpowiedź...");
            EXPECT_EQ(g.f1().ekran().pytanieza->color(), (tk::Color{205, 105, 105}));
            EXPECT_EQ(g.dzwieki().back().source, "wav_zla_odp");
            // The marked box stays beside the correct one.
            EXPECT_EQ(g.f1().ekran().odp[zla]->image(),
                      g.f1().magazyn().png_przezroczysty(std::string("ABCD").substr(zla, 1) + "z"));
            EXPECT_EQ(g.f1().ekran().odp[g.indeks_poprawnej()]->image(),
                      g.f1().magazyn().png_przezroczysty(g.stan().poprawna + "ok"));
            // The level stays as it was for 5000 ms after the wrong verdict; the ending then sets
            // it to 0, which stands for no game running.
            g.czekaj(4999);
            EXPECT_EQ(g.stan().poziom, c.poziom);
            g.czekaj(1);
        }
        EXPECT_EQ(g.stan().wygrana, c.suma);
        EXPECT_EQ(g.stan().poziom, 0);
        EXPECT_TRUE(g.f2().form.visible());
        EXPECT_EQ(g.f1().ekran().pytanieza->caption(),
                  g.f2().czeka_na_nick() ? "Wpisz nick w tabeli i naciśnij Enter" : "Zacznij grę!");
        EXPECT_FALSE(g.f1().ekran().tabelka->has_image());
        EXPECT_GE(g.teraz(), t);
    }
}

// With the computer host the pack shortens only the pause after level 1, from 3500 to 1500 ms.
// Levels 2 and 7 keep 6500 ms with it, since the crowd still cheers there.
TEST(Cykl, PauseAfterACorrectAnswerByLevelAndPack) {
    struct Case {
        int poziom;
        bool pakiet;
        int pauza;
    };
    for (const Case& c : std::vector<Case>{{1, false, 3500},
                                           {1, true, 1500},
                                           {2, false, 6500},
                                           {2, true, 6500},
                                           {3, false, 3500},
                                           {7, true, 6500},
                                           {8, false, 3500}}) {
        SCOPED_TRACE(std::to_string(c.poziom) + (c.pakiet ? " with pack" : ""));
        Gra g(od_poczatku(false));
        g.ustaw([&](ustawienia::Ustawienia& s) {
            s.pakiet = c.pakiet ? ustawienia::Pakiet::wlaczony : ustawienia::Pakiet::brak;
        });
        wsparcie::dojdz_do(g, c.poziom);
        ASSERT_TRUE(g.kliknij_odpowiedz(g.indeks_poprawnej()));
        g.czekaj(c.poziom <= 2 ? 1000 : (g.indeks_poprawnej() == 0 ? 3800 : 3500));
        ASSERT_EQ(g.stan().poziom, c.poziom + 1);
        // The pause is counted from the verdict, so the suspense must have been waited out exactly
        // before this.
        g.czekaj(c.pauza - 1);
        EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "To jest prawidłowa odpowiedź!");
        g.czekaj(1);
        EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "");
        EXPECT_TRUE(g.dzwieki().empty());  // sound off: nothing at all, same timings
    }
}

TEST(Cykl, SoundPackFilesByLevelAndTheLevelTwoMusic) {
    Gra g(od_poczatku());
    g.folder().zapisz("Extra/sel1.wav", {"RIFF"});
    g.ustaw([](ustawienia::Ustawienia& s) { s.pakiet = ustawienia::Pakiet::wlaczony; });
    wsparcie::dojdz_do(g, 3);
    std::vector<std::string> pliki;
    for (const auto& s : g.dzwieki()) {
        // Built-in sounds are left out here, so the fanfare after level 2 does not appear in the
        // list and level 3's jingle directly follows level 2's music.
        if (s.file) {
            pliki.push_back(s.source + (s.loop ? "(loop)" : ""));
        }
    }
    // Level 1: jingle, music; its verdict; level 2: music at once, verdict (the built-in fanfare
    // with the computer host); level 3: jingle, music.
    EXPECT_EQ(pliki, (std::vector<std::string>{"Extra/quest1.wav", "Extra/mus_0.wav(loop)",
                                               "Extra/win_0.wav", "Extra/mus_0.wav(loop)",
                                               "Extra/quest1.wav", "Extra/mus_1_1.wav(loop)"}));
    EXPECT_TRUE(g.backend().messages.empty());
}

TEST(Cykl, APackFileThatCannotBeLoadedGivesTheDefaultSoundOnceNeverLooped) {
    Gra g(od_poczatku());
    g.folder().zapisz("Extra/sel1.wav", {"RIFF"});
    g.ustaw([](ustawienia::Ustawienia& s) { s.pakiet = ustawienia::Pakiet::wlaczony; });
    // Only the music of level 3 fails to load; the other files of the pack play as usual on the
    // way there.
    g.backend().recorded_sound().loads = [](const std::filesystem::path& p) {
        return p.filename() != "mus_1_1.wav";
    };
    wsparcie::dojdz_do(g, 3);
    // Long enough for a retry or a loop to add more entries; the failed file and its one
    // replacement must still be the last two.
    g.czekaj(30000);
    const auto& d = g.dzwieki();
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[d.size() - 2].source, "Extra/mus_1_1.wav");
    EXPECT_EQ(d.back().source, tk::kDefaultSound);
    EXPECT_FALSE(d.back().loop);
    EXPECT_EQ(d.back().time, d[d.size() - 2].time);
}

TEST(Cykl, ClicksOutsideTheirMomentDoNothing) {
    Gra g(od_poczatku());
    g.czekaj(100);
    g.gracz().click("nowa_gra");
    const std::int64_t start = g.teraz();
    // Resign and answers during the jingle, the slide-in and the appearance.
    for (int t = 0; g.teraz() + 100 < start + 5700; ++t) {
        g.czekaj(100);
        g.gracz().click("zrezygnuj");
        g.gracz().click_at({200, 590});
        ASSERT_EQ(g.stan().poziom, 1) << t;
        ASSERT_TRUE(g.f1().gra_trwa());
        ASSERT_TRUE(g.stan().zaznaczona.empty());
    }
    g.czekaj_na_pytanie();
    const int dobra = g.indeks_poprawnej();
    ASSERT_TRUE(g.kliknij_odpowiedz(dobra));
    // A second answer and resigning during the suspense change nothing.
    EXPECT_FALSE(g.kliknij_odpowiedz((dobra + 1) % 4) &&
                 g.stan().zaznaczona != std::string(1, static_cast<char>('A' + dobra)));
    g.gracz().click("zrezygnuj");
    // This is the full suspense of level 1: the first click still brings its verdict on time, so
    // the ignored clicks neither cancelled nor restarted it.
    g.czekaj(1000);
    EXPECT_EQ(g.stan().poziom, 2);
    EXPECT_TRUE(g.f1().gra_trwa());
}

TEST(Cykl, AnEndingStopsEverythingOfTheGame) {
    Gra g(od_poczatku());
    wsparcie::OknoTestowe& f = g.f1();
    wsparcie::dojdz_do(g, 1);
    ASSERT_TRUE(g.gracz().click("zrezygnuj"));
    // A timer left running would act on the next game, for instance by bringing a verdict or a
    // question that belongs to the old one.
    for (const wsparcie::OknoTestowe::Zegar& z : f.zegary) {
        EXPECT_FALSE(z.zegar->enabled()) << z.nazwa;
    }
    EXPECT_FALSE(g.f1().pytanie_na_ekranie());
    // The next game's jingle: resigning must not end it.
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    EXPECT_FALSE(g.f2().form.visible());
    g.czekaj(500);
    g.gracz().click("zrezygnuj");
    EXPECT_TRUE(g.f1().gra_trwa());
    EXPECT_EQ(g.stan().poziom, 1);
}

TEST(Cykl, EarlyResignDuringTheMillionEndsAtOnceAndTheBannerStillBlinksOut) {
    Gra g(od_poczatku(false));
    wsparcie::dojdz_do(g, 12);
    ASSERT_TRUE(g.kliknij_odpowiedz(g.indeks_poprawnej()));
    // The correct answer at level 12 is A, hence the longer suspense.
    g.czekaj(3800);
    ASSERT_EQ(g.stan().poziom, 13);
    g.czekaj(750);
    ASSERT_TRUE(g.gracz().click("zrezygnuj"));
    EXPECT_EQ(g.stan().wygrana, "1 MILION zł");
    EXPECT_EQ(g.stan().poziom, 0);
    g.f2().form.close();
    // One blink passed before the resignation, so these nine make ten and the banner is still up;
    // the eleventh, just below, hides it.
    g.czekaj(750 * 9);
    EXPECT_TRUE(g.f1().ekran().milionek->visible());
    g.czekaj(750);
    EXPECT_FALSE(g.f1().ekran().milionek->visible());
    // The table was closed by hand above, so it would be visible again if the end of the blinking
    // ran the ending a second time.
    EXPECT_FALSE(g.f2().form.visible());  // the closing run of the resignation did nothing
    EXPECT_EQ(g.stan().wygrana, "1 MILION zł");
}

}  // namespace
