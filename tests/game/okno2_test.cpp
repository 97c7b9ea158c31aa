// The side window: the settings and their file, and its three modes after real games.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "questions/szyfer.h"
#include "screens/wyniki.h"
#include "support/gra.h"
#include "toolkit/cp1250.h"
#include "toolkit/keys.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;
using wsparcie::zakoncz;

// In the expectations lime marks a switch that is on, red one that is off, and gray one that has
// no effect now, such as the pack when its files are absent. The host is lime in both of its
// states.
const tk::Color kLime = tk::colors::lime;
const tk::Color kRed = tk::colors::red;
const tk::Color kGray = tk::colors::gray;

// A game whose files are prepared by the test: settings, markers.
std::unique_ptr<wsparcie::Folder> folder(const std::vector<std::string>& conf, bool pakiet,
                                         bool godmode) {
    // Made for its default number of questions alone; the caller passes its own settings to the
    // game.
    Ustawienia u;
    auto f = std::make_unique<wsparcie::Folder>();
    f->zapisz("conf.cfg", conf);
    f->zapisz("pytania.pdm", wsparcie::baza_testowa(u.ile));
    f->zapisz("q.dkw", {"n"});
    // Ten places of two lines each, the index of the sum and then the nick. The table is encrypted
    // before it is written, because the game reads scores.dkw in that form.
    std::vector<std::string> w;
    for (int i = 0; i < 10; ++i) {
        w.push_back("0");
        w.push_back("---");
    }
    f->zapisz("scores.dkw", szyfer::szyfruj(w));
    // The pack counts as present because this file exists, and hints are offered because
    // godmode.txt does, even with nothing in it.
    if (pakiet) {
        f->zapisz("Extra/sel1.wav", {"RIFF"});
    }
    if (godmode) {
        f->zapisz("godmode.txt", {});
    }
    return f;
}

// Waits for the loading step before clicking. A failed ASSERT here leaves this helper alone, so
// the calling test still runs on after it.
void otworz_ustawienia(Gra& g) {
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("ustawienia"));
    ASSERT_TRUE(g.f2().form.visible());
}

// Caption and colour are compared as one value, so a switch with the right word in the wrong
// colour fails too.
struct Przelacznik {
    std::string tekst;
    tk::Color kolor;
    friend bool operator==(const Przelacznik&, const Przelacznik&) = default;
};

// GoogleTest prints both sides of a failed comparison through this operator. The casts make the
// colour channels come out as numbers.
std::ostream& operator<<(std::ostream& o, const Przelacznik& p) {
    return o << p.tekst << " (" << int(p.kolor.r) << "," << int(p.kolor.g) << "," << int(p.kolor.b)
             << ")";
}

Przelacznik stan(const tk::Label* l) {
    return {l->caption(), l->color()};
}

TEST(Ustawienia, TheFileSetsTheSwitchesAndIsWrittenBackByTheSameTable) {
    // The five lines of conf.cfg are, in order, sound, host (non-zero is the keyboard), pack,
    // tudum and hints. The last field is what the file must hold after the window closes.
    struct Case {
        const char* nazwa;
        std::vector<std::string> conf;
        bool pakiet, godmode;
        Przelacznik onoff, host, pak, tudum;
        std::optional<Przelacznik> podpowiedzi;  // nothing: not offered
        std::vector<std::string> po_zamknieciu;
    };
    // The first case shows that a missing marker overrides the file: pack and hints are read as 0,
    // shown as absent, and written back as 1. The third shows numbers being normalised: -3, 12 and
    // 007 all come back as 1.
    const std::vector<Case> cases{
        {"no markers",
         {"1", "0", "0", "0", "0"},
         false,
         false,
         {"ON", kLime},
         {"KOMPUTER", kLime},
         {"BRAK", kGray},
         {"NIE", kGray},
         std::nullopt,
         {"1", "0", "1", "0", "1"}},
        {"both markers, keyboard host",
         {"0", "1", "0", "1", "0"},
         true,
         true,
         {"OFF", kRed},
         {"KLAWIATURA", kLime},
         {"WYŁĄCZONY", kRed},
         {"TAK", kLime},
         Przelacznik{"WYŁĄCZ PODPOWIEDZI", kRed},
         {"0", "1", "0", "1", "0"}},
        {"any non-zero number is on",
         {"1", "-3", "12", "0", "007"},
         true,
         true,
         {"ON", kLime},
         {"KLAWIATURA", kLime},
         {"WŁĄCZONY", kLime},
         {"NIE", kRed},
         Przelacznik{"WŁĄCZ PODPOWIEDZI", kLime},
         {"1", "1", "1", "0", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Each case gets its own game and folder, so nothing set by one case can reach the next.
        Gra g({}, folder(c.conf, c.pakiet, c.godmode));
        otworz_ustawienia(g);
        TForm2& f = g.f2();
        EXPECT_EQ(stan(f.onoff), c.onoff);
        EXPECT_EQ(stan(f.priwadzacy), c.host);
        EXPECT_EQ(stan(f.pakiet), c.pak);
        EXPECT_EQ(stan(f.tudum), c.tudum);
        // Hints have no gray state: without their marker the label is hidden, so its caption and
        // colour are checked only when the case expects it.
        EXPECT_EQ(f.podpowiedzi->visible(), c.podpowiedzi.has_value());
        if (c.podpowiedzi) {
            EXPECT_EQ(stan(f.podpowiedzi), *c.podpowiedzi);
        }
        // Hints show the main window's hint label only when offered and on.
        EXPECT_EQ(g.f1().ekran().podpow->visible(),
                  c.podpowiedzi && c.podpowiedzi->tekst == "WŁĄCZ PODPOWIEDZI");
        g.gracz().key(tk::keys::Enter);  // Enter with an empty nick field is OK
        EXPECT_FALSE(f.form.visible());
        EXPECT_EQ(g.folder().czytaj("conf.cfg"), c.po_zamknieciu);
        EXPECT_TRUE(g.backend().messages.empty());
    }
}

TEST(Ustawienia, MarkersThatAppearLaterTakeEffectAtTheNextOpening) {
    Gra g({}, folder({"1", "0", "1", "0", "1"}, false, false));
    otworz_ustawienia(g);
    EXPECT_EQ(g.f2().pakiet->caption(), "BRAK");
    EXPECT_FALSE(g.f2().podpowiedzi->visible());
    g.f2().form.close();
    g.folder().zapisz("Extra/sel1.wav", {"RIFF"});
    g.folder().zapisz("godmode.txt", {});
    // The markers are looked up again at this second opening of the same window; a value
    // remembered from the first would still give BRAK.
    otworz_ustawienia(g);
    EXPECT_EQ(stan(g.f2().pakiet), (Przelacznik{"WŁĄCZONY", kLime}));
    EXPECT_TRUE(g.f2().podpowiedzi->visible());
    EXPECT_EQ(stan(g.f2().podpowiedzi), (Przelacznik{"WŁĄCZ PODPOWIEDZI", kLime}));
    EXPECT_TRUE(g.f1().ekran().podpow->visible());
}

// Guards the layout against captions that outgrow their place, which would run under the switch or
// past the left edge.
TEST(Ustawienia, EachCaptionEndsBeforeItsSwitch) {
    Gra g({}, folder({"1", "0", "1", "1", "1"}, true, false));
    otworz_ustawienia(g);
    TForm2& f = g.f2();
    const std::pair<const tk::Label*, const tk::Label*> wiersze[] = {
        {f.wylacz_dz, f.onoff}, {f.priwadz, f.priwadzacy},  {f.dodatkowypakiet, f.pakiet},
        {f.autotudum, f.tudum}, {f.zestaw_pytan, f.zestaw},
    };
    for (const auto& [opis, przelacznik] : wiersze) {
        SCOPED_TRACE(opis->caption());
        EXPECT_GE(opis->left(), 0);
        // At least 4 must stay free between them: a caption at 10 that is 100 wide needs its
        // switch at 114 or further right.
        EXPECT_LE(opis->left() + opis->width() + 4, przelacznik->left());
    }
}

TEST(OknoBoczne, TheMenuSwitchesTheOpenWindowToItsModeKeepingTheSwitches) {
    Gra g({}, folder({"1", "1", "1", "1", "1"}, true, false));
    otworz_ustawienia(g);
    TForm2& f = g.f2();
    // This click by itself does not write the file, as the test of single clicks below shows; the
    // value is still only in the window.
    ASSERT_TRUE(g.gracz().click("tudum"));
    EXPECT_EQ(f.tudum->caption(), "NIE");
    ASSERT_TRUE(g.gracz().click("o_programie"));
    EXPECT_TRUE(f.form.visible());
    EXPECT_TRUE(f.proautor->visible());
    EXPECT_FALSE(f.onoff->visible() || f.tudum->visible());
    // Leaving the settings mode has saved the click: index 3 is the tudum line, which was 1 at the
    // start.
    EXPECT_EQ(g.folder().czytaj("conf.cfg")[3], "0");
    ASSERT_TRUE(g.gracz().click("ustawienia"));
    EXPECT_TRUE(f.onoff->visible());
    EXPECT_FALSE(f.proautor->visible());
    // Coming back reads the settings again, so the click survives only because it was saved on the
    // way out.
    EXPECT_EQ(f.tudum->caption(), "NIE");
}

TEST(Ustawienia, EachSwitchByClicks) {
    // The last field tells whether a click reaches conf.cfg at once or waits for a later save.
    // Sound and host are written at once, the others are not.
    struct Case {
        const char* przelacznik;
        std::vector<std::string> conf;
        bool pakiet;
        std::vector<Przelacznik> po_kliknieciach;  // after the first, second, ... click
        bool zapis_od_razu;
    };
    const std::vector<Case> cases{
        {"onoff", {"1", "1", "1", "1", "1"}, true, {{"OFF", kRed}, {"ON", kLime}}, true},
        {"priwadzacy",
         {"1", "1", "1", "1", "1"},
         true,
         {{"KOMPUTER", kLime}, {"KLAWIATURA", kLime}},
         true},
        {"pakiet",
         {"1", "1", "1", "1", "1"},
         true,
         {{"WYŁĄCZONY", kRed}, {"WŁĄCZONY", kLime}},
         false},
        {"pakiet", {"1", "1", "1", "1", "1"}, false, {{"BRAK", kGray}}, false},
        {"tudum", {"1", "1", "1", "1", "1"}, true, {{"NIE", kRed}, {"TAK", kLime}}, false},
        {"tudum", {"1", "0", "1", "1", "1"}, true, {{"TAK", kGray}, {"TAK", kGray}}, false},
        {"podpowiedzi",
         {"1", "1", "1", "1", "1"},
         true,
         {{"WYŁĄCZ PODPOWIEDZI", kRed}, {"WŁĄCZ PODPOWIEDZI", kLime}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.przelacznik) + (c.pakiet ? " with pack" : ""));
        // The hints marker is there in every case, as the hints row needs a visible label to
        // click.
        Gra g({}, folder(c.conf, c.pakiet, true));
        otworz_ustawienia(g);
        auto& l = g.gracz().as<tk::Label>(c.przelacznik);
        for (const Przelacznik& p : c.po_kliknieciach) {
            // The file is read anew before each click, so the comparison below sees that one click
            // and not the earlier ones.
            const std::vector<std::string> przed = g.folder().czytaj("conf.cfg");
            ASSERT_TRUE(g.gracz().click(c.przelacznik));
            EXPECT_EQ(stan(&l), p);
            EXPECT_EQ(g.folder().czytaj("conf.cfg") != przed, c.zapis_od_razu);
            // The hint label on the main window follows the switch straight away, though the file
            // has not been written yet.
            if (std::string(c.przelacznik) == "podpowiedzi") {
                EXPECT_EQ(g.f1().ekran().podpow->visible(), p.kolor == kLime);
            }
        }
    }
}

TEST(Ustawienia, SoundSwitchSilencesAndSetsTheFlagAndTheHostGreysTudududumm) {
    Gra g({}, folder({"1", "1", "1", "1", "1"}, false, false));
    otworz_ustawienia(g);
    ASSERT_TRUE(g.stan().dzwiek);
    ASSERT_TRUE(g.gracz().click("onoff"));
    EXPECT_FALSE(g.stan().dzwiek);
    // Switching off plays a silence sound as the last one, so whatever was playing is replaced.
    EXPECT_EQ(g.dzwieki().back().source, "wav_cisza");
    EXPECT_EQ(g.folder().czytaj("conf.cfg")[0], "0");
    // Counted after the silence sound, so that any sound added by switching on again would show.
    const std::size_t zagrane = g.dzwieki().size();
    ASSERT_TRUE(g.gracz().click("onoff"));
    EXPECT_TRUE(g.stan().dzwiek);
    EXPECT_EQ(g.dzwieki().size(), zagrane);  // switching on plays nothing
    EXPECT_EQ(g.folder().czytaj("conf.cfg")[0], "1");

    // The host switch is in the file at once; the game reads it.
    ASSERT_TRUE(g.gracz().click("priwadzacy"));
    EXPECT_FALSE(g.f1().klawiatura());
    EXPECT_EQ(g.folder().czytaj("conf.cfg")[1], "0");
    // The switch keeps its value and only turns gray; with the keyboard host back it is lime
    // again, still TAK.
    EXPECT_EQ(stan(g.f2().tudum), (Przelacznik{"TAK", kGray}));
    // Passes whether or not the click lands, as long as the caption stays TAK. The click must
    // stand on the left, so that the caption is read after it.
    EXPECT_FALSE(g.gracz().click("tudum") && g.f2().tudum->caption() != "TAK");
    ASSERT_TRUE(g.gracz().click("priwadzacy"));
    EXPECT_EQ(stan(g.f2().tudum), (Przelacznik{"TAK", kLime}));
}

TEST(Ustawienia, ADamagedFileIsReportedAndKeepsWhatWasNotRead) {
    // The text fragment must occur in the message. A line that is there but wrong is named with
    // "wiersz", a line that is missing with "wiersza".
    struct Case {
        const char* nazwa;
        std::vector<std::string> conf;  // written after start (host "KOMPUTER"), before opening
        const char* fragment;
        Przelacznik host, pak;
    };
    const std::vector<Case> cases{
        {"line 3 not a number",
         {"1", "1", "x"},
         "wiersz 3",
         {"KLAWIATURA", kLime},
         {"WŁĄCZONY", kLime}},
        {"short", {"0"}, "wiersza 2", {"KOMPUTER", kLime}, {"WŁĄCZONY", kLime}},
        {"empty", {}, "wiersza 1", {"KOMPUTER", kLime}, {"WŁĄCZONY", kLime}},
        {"spaces", {"1", " 1"}, "wiersz 2", {"KOMPUTER", kLime}, {"WŁĄCZONY", kLime}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Gra g({}, folder({"1", "1", "1", "1", "1"}, true, false));
        // The damage comes after a clean start, so the single message counted below must come from
        // opening the window.
        g.folder().zapisz("conf.cfg", c.conf);
        otworz_ustawienia(g);
        ASSERT_EQ(g.backend().messages.size(), 1u);
        EXPECT_NE(g.backend().messages[0].text.find("conf.cfg"), std::string::npos);
        EXPECT_NE(g.backend().messages[0].text.find(c.fragment), std::string::npos)
            << g.backend().messages[0].text;
        EXPECT_EQ(stan(g.f2().priwadzacy), c.host);
        EXPECT_EQ(stan(g.f2().pakiet), c.pak);
    }
    // Damaged at start: one message, from the side window; missing: one, from the main window.
    for (const auto& conf : std::vector<std::vector<std::string>>{{"1", "1"}, {"1", "a", "1"}}) {
        Gra g({}, folder(conf, false, false));
        EXPECT_EQ(g.backend().messages.size(), 1u);
    }
    auto f = folder({}, false, false);
    // With the file gone, the start and the opening of the window each give a message, hence one
    // and then two.
    std::filesystem::remove(f->sciezka() / "conf.cfg");
    Gra g({}, std::move(f));
    EXPECT_EQ(g.backend().messages.size(), 1u);
    otworz_ustawienia(g);
    EXPECT_EQ(g.backend().messages.size(), 2u);
    // Unlike the unreadable files in the next test, a missing one is written on closing without
    // any change by the player.
    g.gracz().key(tk::keys::Enter);  // closing writes the file whole
    EXPECT_EQ(g.folder().czytaj("conf.cfg").size(), 5u);
}

// Settings that could not be read are not written over with ones that never were: opening and
// closing the side window and starting a game leave the file as it was, and the message says
// so. The first setting the player changes writes the whole file.
TEST(Ustawienia, AFileThatCouldNotBeReadStaysUntilThePlayerChangesASetting) {
    // The content is raw bytes rather than lines, because the test must show that not one byte of
    // the file has changed.
    struct Case {
        const char* nazwa;
        std::string bajty;
        bool zabroniony = false;
    };
    // In the first two cases the five lines are good in themselves. What stops the reading is the
    // refused access in one and the length in the other: 15 bytes of lines and 5000 spaces make
    // 5015.
    const std::vector<Case> cases = {
        {"unreadable", "1\r\n1\r\n1\r\n1\r\n1\r\n", true},
        {"over 4 kB", "1\r\n1\r\n1\r\n1\r\n1\r\n" + std::string(5000, ' ')},
        {"a bad line 2", "1\r\nx\r\n1\r\n1\r\n1\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Ustawienia u;
        if (c.zabroniony) {
            u.zabronione = {"conf.cfg"};
        }
        auto f = folder({}, false, false);
        // Binary mode keeps the line ends exactly as given. The unnamed stream closes at the end
        // of this statement, so the bytes are on disk before the game starts and reads them.
        std::ofstream(f->sciezka() / "conf.cfg", std::ios::binary) << c.bajty;
        Gra g(u, std::move(f));
        const std::filesystem::path plik = g.folder().sciezka() / "conf.cfg";
        // Opens the file anew at each call, past the game's own file layer, so the refusal set for
        // the game does not touch it.
        auto bajty = [&] {
            std::ifstream in(plik, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        ASSERT_EQ(g.backend().messages.size(), 1u);
        EXPECT_NE(g.backend().messages[0].text.find("dopóki nie zmienisz"), std::string::npos)
            << g.backend().messages[0].text;
        g.czekaj(100);
        // Both modes are opened and closed with OK, which would normally save, before the bytes
        // are compared.
        ASSERT_TRUE(g.gracz().click("o_programie"));
        ASSERT_TRUE(g.gracz().click("ok"));
        ASSERT_TRUE(g.gracz().click("ustawienia"));
        ASSERT_TRUE(g.gracz().click("ok"));
        EXPECT_EQ(bajty(), c.bajty);
        ASSERT_TRUE(g.gracz().click("ustawienia"));
        ASSERT_TRUE(g.gracz().click("pakiet"));  // changed: the next save writes
        // Starting a game from the open settings is what saves here, since a click on the pack
        // does not write by itself.
        ASSERT_TRUE(g.gracz().click("nowa_gra"));
        EXPECT_TRUE(g.f1().gra_trwa());
        EXPECT_EQ(g.folder().czytaj("conf.cfg").size(), 5u);
        EXPECT_EQ(g.folder().czytaj("conf.cfg")[2], "1");  // the pack line, as set
    }
}

// The host click saves at once and fails, which gives the first message. Enter then tries twice
// but adds just one, so the total is two and not three.
TEST(Ustawienia, AFailedSaveKeepsTheOldFileAndSaysSoOnce) {
    Gra g({}, folder({"1", "1", "1", "1", "1"}, false, false));
    otworz_ustawienia(g);
    g.pliki().fail_every(tk::FileStep::Write);
    g.gracz().click("priwadzacy");
    g.gracz().key(tk::keys::Enter);  // OK saves twice
    // Failures are lifted before the file is read back, so the check sees the real content: the
    // host line is still 1 despite the click.
    g.pliki().fail_every(std::nullopt);
    ASSERT_EQ(g.backend().messages.size(), 2u);  // the click's save and OK's
    EXPECT_NE(g.backend().messages[0].text.find("Nie można zapisać pliku ustawień „conf.cfg”"),
              std::string::npos);
    EXPECT_EQ(g.folder().czytaj("conf.cfg"), (std::vector<std::string>{"1", "1", "1", "1", "1"}));
}

// ---- the window after real games ----

Ustawienia cicho() {
    Ustawienia u;
    u.dzwiek = false;
    return u;
}

// Ends a game holding the sum of rung `szczebel`: correct answers up to the question of level
// szczebel + 1, then resigning there.
std::vector<std::string> tabela_z_pliku(Gra& g) {
    // Gives the table as plain lines, with the nicks still in the file's cp1250 encoding.
    return wyniki::odszyfruj(g.folder().czytaj("scores.dkw"));
}

TEST(OknoWynikow, EnterStoresOnceAndKeepsTheWindowThenClosesIt) {
    Gra g(cicho());
    zakoncz(g, 1);
    TForm2& f = g.f2();
    EXPECT_EQ(f.kasiora->caption(), "500 zł");
    EXPECT_TRUE(f.kasiora->visible() && f.nick->visible() && f.wynik[9]->visible());
    EXPECT_FALSE(f.onoff->visible() || f.proautor->visible());
    EXPECT_FALSE(f.nick->read_only());
    // The apostrophe and the tilde must not reach the table: the row below shows the nick without
    // them.
    g.gracz().type("Żółw'~");
    g.gracz().key(tk::keys::Enter);
    EXPECT_TRUE(f.form.visible());
    EXPECT_EQ(f.nicki[0]->caption(), "Żółw");
    EXPECT_EQ(f.wynik[0]->caption(), "500 zł");
    EXPECT_EQ(f.nicki[1]->caption(), "---");
    EXPECT_EQ(f.kasiora->caption(), "");
    EXPECT_EQ(f.nick->text(), "");
    EXPECT_TRUE(f.nick->read_only());
    const std::vector<std::string> zapisana = tabela_z_pliku(g);
    // The file holds the nick in cp1250 while the labels use UTF-8, so the expected text is
    // converted before comparing.
    EXPECT_EQ(wyniki::nick(zapisana, 1), tk::utf8_to_cp1250("Żółw"));
    g.gracz().type("Ania");  // read-only now
    // The field is empty and read-only by now, so this second Enter closes the window, and the
    // table compared below must be the one already stored.
    g.gracz().key(tk::keys::Enter);
    EXPECT_FALSE(f.form.visible());
    EXPECT_EQ(g.f1().faza(), gra::Faza::bezczynnosc);
    EXPECT_EQ(tabela_z_pliku(g), zapisana);
    EXPECT_TRUE(g.backend().messages.empty());
}

// A click on OK stores and closes in one go, where Enter with a nick stores and leaves the window
// open.
TEST(OknoWynikow, OkWithANickStoresAndCloses) {
    Gra g(cicho());
    zakoncz(g, 2);
    g.gracz().type("Ania");
    ASSERT_TRUE(g.gracz().click("ok"));
    EXPECT_FALSE(g.f2().form.visible());
    const std::vector<std::string> t = tabela_z_pliku(g);
    EXPECT_EQ(wyniki::nick(t, 1), "Ania");
    // The table keeps the index of the rung and not the amount, so rung 2 is stored as 2.
    EXPECT_EQ(wyniki::suma(t, 1), 2);
}

TEST(OknoWynikow, NothingIsStoredForZeroOrWhenANewGameCloses) {
    Gra g(cicho());
    const std::vector<std::string> przed = g.folder().czytaj("scores.dkw");
    zakoncz(g, 0);
    EXPECT_EQ(g.f2().kasiora->caption(), "0 zł");
    EXPECT_TRUE(g.f2().nick->read_only());
    // The read-only field drops the typing, so it is still empty when Enter comes and the window
    // closes at once.
    g.gracz().type("Ania");
    EXPECT_EQ(g.f2().nick->text(), "");
    g.gracz().key(tk::keys::Enter);
    EXPECT_FALSE(g.f2().form.visible());

    // A result of no place does not hold the next game back.
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    EXPECT_TRUE(g.f1().gra_trwa());
    EXPECT_FALSE(g.f2().form.visible());
    // The raw lines are compared, so even rewriting the table with other content after the new
    // game closed the window would show.
    EXPECT_EQ(g.folder().czytaj("scores.dkw"), przed);
}

// A message about a damaged file, opened as the side window comes up, lies over its background
// and heading alone: no control of any of the three modes shows under it.
TEST(OknoBoczne, AMessageAsItOpensCoversOnlyItsBackground) {
    struct Case {
        const char* nazwa;
        const char* plik;
        std::vector<std::string> tresc;
        const char* przycisk;  // what opens the window; nullptr: the end of a game
    };
    const Case cases[] = {
        {"settings, damaged conf.cfg", "conf.cfg", {"1", "x"}, "ustawienia"},
        {"about, damaged conf.cfg", "conf.cfg", {"1"}, "o_programie"},
        {"score table, short scores.dkw", "scores.dkw", {"0", "---"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Gra g(cicho());
        TForm2& f = g.f2();
        int komunikatow = 0;
        // The hook runs while the message is up, so it sees the window exactly as the player would
        // see it behind the box.
        g.backend().on_message = [&] {
            ++komunikatow;
            EXPECT_TRUE(f.form.visible());
            EXPECT_TRUE(f.tlo->has_image());
            // The heading picture belongs to the modes opened from the menu; after a game the
            // window has none at this point.
            EXPECT_EQ(f.tytul->has_image(), c.przycisk != nullptr);
            for (const auto& k : f.form.children()) {
                // OK may count as visible here because it draws nothing of its own until the
                // pointer moves, as the test of the modes below checks.
                if (k.get() != f.tlo && k.get() != f.tytul && k.get() != f.ok) {
                    EXPECT_FALSE(k->visible()) << k->name();
                }
            }
        };
        // Written after the game has started, so a message at start-up cannot be mistaken for the
        // one at the opening.
        g.folder().zapisz(c.plik, c.tresc);
        if (c.przycisk != nullptr) {
            g.czekaj(100);
            ASSERT_TRUE(g.gracz().click(c.przycisk));
        } else {
            zakoncz(g, 0);
        }
        // Also proves that the hook ran; without a message its checks would be skipped and the
        // case would pass for nothing.
        EXPECT_EQ(komunikatow, 1);
    }
}

// The nick field shows only while it takes a nick; the line before it says what the table
// wants of this result: a nick, nothing (no place), or nothing more (stored).
TEST(OknoWynikow, TheNickFieldShowsOnlyWhileItTakesANick) {
    struct Case {
        const char* nazwa;
        int szczebel;
        int najnizsza;  // the sum index of every place in the file
        bool pole;
        const char* napis;
    };
    // The border cases of entering the table: 2 against a tenth place of 2 is enough, 1 against 2
    // is not, and 0 is refused even where every place holds 0.
    const Case cases[] = {
        {"0 zł never enters", 0, 0, false, "Ten wynik nie wchodzi do tabeli:"},
        {"below the tenth place", 1, 2, false, "Ten wynik nie wchodzi do tabeli:"},
        {"equal to the tenth place", 2, 2, true, "Wpisz swój nick:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Gra g(cicho());
        // Sums stand at even indexes and nicks at odd ones, so every second line is then replaced
        // by the empty nick.
        std::vector<std::string> t(20, std::to_string(c.najnizsza));
        for (std::size_t i = 1; i < t.size(); i += 2) {
            t[i] = "---";
        }
        g.folder().zapisz("scores.dkw", szyfer::szyfruj(t));
        zakoncz(g, c.szczebel);
        TForm2& f = g.f2();
        EXPECT_EQ(f.nick->visible(), c.pole);
        EXPECT_TRUE(f.Label1->visible());
        EXPECT_EQ(f.Label1->caption(), c.napis);
        EXPECT_TRUE(f.kasiora->visible());
        if (c.pole) {
            g.gracz().type("Ela");
            g.gracz().key(tk::keys::Enter);
            EXPECT_FALSE(f.nick->visible());
            EXPECT_EQ(f.Label1->caption(), "Wynik zapisany w tabeli.");
        }
        // Closes the window in each case: either no nick was ever wanted, or it has just been
        // stored.
        g.gracz().key(tk::keys::Enter);
        EXPECT_FALSE(f.form.visible());
    }
}

// While the table waits for the nick of a result that earns a place, nothing on the main window
// can start what would lose it, the menu shows it is locked, the status line says what to do and
// a click on the main window leaves the keys with the nick field; the exit still ends the program
// at once.
TEST(OknoWynikow, AResultThatEarnsAPlaceWaitsForItsNick) {
    Gra g(cicho());
    zakoncz(g, 2);  // 1 000 zł
    TForm2& f = g.f2();
    wsparcie::OknoTestowe& f1 = g.f1();
    ASSERT_FALSE(f.nick->read_only());
    // Checks the whole locked or unlocked look at once: the three buttons, their pictures, whose
    // locked version has the ending "_nie", and the status line.
    auto menu_zablokowane = [&](bool zablokowane) {
        for (const auto& [przycisk, nazwa] : {std::pair{f1.ekran().nowa_gra, "nowa_gra"},
                                              std::pair{f1.ekran().o_programie, "o_programie"},
                                              std::pair{f1.ekran().ustawienia, "ustawienia"}}) {
            SCOPED_TRACE(nazwa);
            EXPECT_EQ(przycisk->enabled(), !zablokowane);
            EXPECT_EQ(przycisk->image(),
                      f1.ZasobyPNG(std::string(nazwa) + (zablokowane ? "_nie" : "")));
        }
        EXPECT_EQ(f1.ekran().pytanieza->caption(),
                  zablokowane ? "Wpisz nick w tabeli i naciśnij Enter" : "Zacznij grę!");
    };
    menu_zablokowane(true);
    g.gracz().type("Ola");
    // The targets include answer, resign and panel controls besides the menu, as a click on any of
    // them could take the focus from the nick field.
    for (const char* cel :
         {"nowa_gra", "o_programie", "ustawienia", "odpA", "zrezygnuj", "panel"}) {
        SCOPED_TRACE(cel);
        // The result of the click is left unchecked, since a locked button may refuse it; what
        // counts is the state afterwards.
        g.gracz().click(cel);
        EXPECT_FALSE(g.f1().gra_trwa());
        EXPECT_TRUE(f.form.visible());
        EXPECT_EQ(f.form.title(), "Tabela wyników");
        EXPECT_TRUE(f.nick->visible());
        EXPECT_EQ(g.app().focused_form(), &f.form);
    }
    menu_zablokowane(true);
    // The keys still go to the nick field: Space types, Enter stores.
    g.gracz().key(U' ');
    EXPECT_FALSE(g.f1().gra_trwa());
    // The space landed in the nick and did not act on the main window. Backspace then removes it,
    // so the stored nick is Ola.
    EXPECT_EQ(f.nick->text(), "Ola ");
    g.gracz().key(tk::keys::Backspace);
    g.gracz().key(tk::keys::Enter);  // stored
    EXPECT_EQ(f.nicki[0]->caption(), "Ola");
    EXPECT_EQ(f.wynik[0]->caption(), "1 000 zł");
    menu_zablokowane(false);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));  // now the next game may start
    EXPECT_TRUE(g.f1().gra_trwa());
    EXPECT_FALSE(f.form.visible());

    // A second game is needed because the first one has already stored its result, and leaving
    // must work while a nick is still awaited.
    Gra h(cicho());
    zakoncz(h, 2);
    ASSERT_TRUE(h.gracz().click("wyjdz"));
    EXPECT_TRUE(h.app().terminated());
}

TEST(OknoWynikow, RowsShowTheFileAsItIs) {
    Gra g(cicho());
    std::vector<std::string> t(20, "0");
    t[18] = "12";
    t[19] = "";
    t[17] = tk::utf8_to_cp1250("Łucja");
    g.folder().zapisz("scores.dkw", szyfer::szyfruj(t));
    // A result of zero stores nothing, so the rows show the prepared table unchanged.
    zakoncz(g, 0);
    EXPECT_EQ(g.f2().wynik[0]->caption(), "1 MILION zł");
    EXPECT_EQ(g.f2().nicki[0]->caption(), "");
    EXPECT_EQ(g.f2().nicki[1]->caption(), "Łucja");
    EXPECT_EQ(g.f2().wynik[9]->caption(), "0 zł");
}

TEST(OknoWynikow, AboutAndSettingsModes) {
    Gra g(cicho());
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("o_programie"));
    TForm2& f = g.f2();
    // The number of questions must agree with the main window's own figure, and the next line pins
    // that figure for the default test base.
    EXPECT_EQ(f.propytanek->caption(), g.f1().pytanka[1]);
    EXPECT_EQ(f.propytanek->caption(), "36");
    EXPECT_TRUE(f.proautor->visible() && f.prowersja->visible() && f.proautorzypytan->visible());
    EXPECT_FALSE(f.nick->visible() || f.wynik[0]->visible() || f.onoff->visible());
    EXPECT_EQ(f.prowersja->caption(), "ver 1.06   06.12.2008 r");
    EXPECT_TRUE(f.tytul->has_image());
    // The OK button shows nothing of its own until the pointer moves over the window.
    EXPECT_FALSE(f.ok->has_image());
    ASSERT_TRUE(g.gracz().move_to("ok"));
    EXPECT_EQ(f.ok->image(), g.f1().ZasobyPNG("ok_naj"));
    ASSERT_TRUE(g.gracz().move_to("tlo"));
    // With the pointer back on the background the button takes its plain picture; it does not
    // return to having none.
    EXPECT_EQ(f.ok->image(), g.f1().ZasobyPNG("ok"));
    // Opening a page is set to fail from here on, and the empty message list checked below shows
    // that the failure stays silent.
    g.backend().open_result = false;
    ASSERT_TRUE(g.gracz().click("prostrona"));
    EXPECT_TRUE(g.backend().opened.empty());  // no page, nothing to open
    g.folder().zapisz("home.htm", {"<html>"});
    ASSERT_TRUE(g.gracz().click("prostrona"));
    EXPECT_EQ(g.backend().opened,
              std::vector<std::filesystem::path>{g.folder().sciezka() / "home.htm"});
    EXPECT_TRUE(g.backend().messages.empty());
    g.gracz().key(tk::keys::Enter);
    EXPECT_FALSE(f.form.visible());

    ASSERT_TRUE(g.gracz().click("ustawienia"));
    EXPECT_TRUE(f.onoff->visible() && f.sterowanie->visible() && f.tudum->visible());
    EXPECT_FALSE(f.proautor->visible() || f.nick->visible() || f.kasiora->visible());
    EXPECT_FALSE(f.podpowiedzi->visible());
    // With text left in the hidden nick field, Enter does nothing here.
    f.nick->set_text("Ola");
    g.gracz().key(tk::keys::Enter);
    EXPECT_TRUE(f.form.visible());
    ASSERT_TRUE(g.gracz().click("ok"));
    EXPECT_FALSE(f.form.visible());
}

}  // namespace
