// The player's volume: the level's rules and file, the keys in every phase of a game with both
// hosts (they change the volume and nothing else), the indicator, and the sound switch.
#include <gtest/gtest.h>
#include <filesystem>

#include <sstream>

#include "sound/glosnosc.h"
#include "support/gra.h"
#include "toolkit/keys.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

TEST(Glosnosc, KeysStepsLimitsAndTheFile) {
    EXPECT_EQ(glosnosc::kierunek(U'-'), -1);
    EXPECT_EQ(glosnosc::kierunek(U'+'), 1);
    EXPECT_EQ(glosnosc::kierunek(U'='), 1);
    for (char32_t k :
         {U'a', U'1', U'7', U'9', tk::keys::Enter, tk::keys::Escape, tk::keys::Space}) {
        EXPECT_EQ(glosnosc::kierunek(k), 0) << static_cast<int>(k);
    }
    EXPECT_EQ(glosnosc::zmien(80, 1), 90);
    EXPECT_EQ(glosnosc::zmien(100, 1), 100);
    EXPECT_EQ(glosnosc::zmien(10, -1), 0);
    EXPECT_EQ(glosnosc::zmien(0, -1), 0);

    struct Case {
        std::vector<std::string> linie;
        std::optional<int> poziom;
    };
    const std::vector<Case> cases{
        {{"0"}, 0},    {{"30"}, 30},  {{"100"}, 100},     {{}, std::nullopt},
        {{""}, {}},    {{"110"}, {}}, {{"-10"}, {}},      {{"35"}, {}},
        {{"50 "}, {}}, {{"5O"}, {}},  {{"50", "60"}, {}}, {{"99999999999999999999"}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glosnosc::odczytaj(c.linie), c.poziom) << testing::PrintToString(c.linie);
    }
    for (int p = 0; p <= 100; p += 10) {
        EXPECT_EQ(glosnosc::odczytaj(glosnosc::zapisz(p)), p);
    }
}

TEST(Glosnosc, TheLevelComesFromItsFileOrIsTheDefaultWithoutAMessage) {
    struct Case {
        const char* nazwa;
        std::optional<std::vector<std::string>> plik;
        int poziom;
    };
    const std::vector<Case> cases{
        {"no file", std::nullopt, 80},
        {"kept level", std::vector<std::string>{"30"}, 30},
        {"silence", std::vector<std::string>{"0"}, 0},
        {"damaged", std::vector<std::string>{"głośno"}, 80},
        {"empty", std::vector<std::string>{}, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        auto folder = std::make_unique<wsparcie::Folder>();
        if (c.plik) {
            folder->zapisz("glosnosc.cfg", *c.plik);
        }
        folder->zapisz("pytania.pdm", wsparcie::baza_testowa({3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
        folder->zapisz("conf.cfg", {"1", "0", "1", "0", "1"});
        Gra start(Ustawienia{}, std::move(folder));
        EXPECT_EQ(start.f1().glosnosc->poziom(), c.poziom);
        EXPECT_EQ(start.backend().recorded_sound().volume, c.poziom);
        start.czekaj(200);
        EXPECT_TRUE(start.backend().messages.empty());
    }
}

TEST(Glosnosc, KeysChangeTheVolumeAtOnceShowTheLevelFor1500MsAndKeepItInTheFile) {
    Gra g;
    g.czekaj(100);
    glosnosc::Glosnosc& v = *g.f1().glosnosc;
    EXPECT_FALSE(v.wskaznik->visible());
    const std::size_t dzwiekow = g.dzwieki().size();

    g.gracz().key(U'-');
    EXPECT_EQ(g.backend().recorded_sound().volume, 70);
    EXPECT_TRUE(v.wskaznik->showing());
    EXPECT_EQ(v.procent->caption(), "70 %");
    EXPECT_FALSE(std::filesystem::exists(g.folder().sciezka() / "glosnosc.cfg"))
        << "written when the indicator goes";
    int lit = 0;
    for (tk::Picture* k : v.kreski) {
        lit += k->image() == g.f1().magazyn().png_przezroczysty("glosnosc_kreska");
    }
    EXPECT_EQ(lit, 7);

    g.czekaj(1500);
    EXPECT_FALSE(v.wskaznik->visible());
    EXPECT_EQ(g.folder().czytaj("glosnosc.cfg"), (std::vector<std::string>{"70"}));
    g.gracz().key(U'+');
    g.czekaj(1000);
    for (int i = 0; i < 4; ++i) {
        g.gracz().key(U'+');
    }
    g.gracz().key(U'=');  // "=" is the "+" key without Shift
    EXPECT_EQ(v.poziom(), 100);
    EXPECT_EQ(v.procent->caption(), "100 %");
    g.czekaj(1499);
    EXPECT_TRUE(v.wskaznik->visible()) << "each press shows the level for the full time";
    g.czekaj(1);
    EXPECT_FALSE(v.wskaznik->visible());
    for (int i = 0; i < 12; ++i) {
        g.gracz().key(U'-');
    }
    EXPECT_EQ(g.backend().recorded_sound().volume, 0);
    EXPECT_EQ(g.dzwieki().size(), dzwiekow) << "a volume key plays nothing";
    // The indicator lies over the layout and moves none of it.
    const tk::Rect r = v.wskaznik->screen_rect();
    EXPECT_EQ(r.intersect({0, 0, 1024, 768}), r);
}

TEST(Glosnosc, ALevelChangedJustBeforeTheEndIsKeptForTheNextStart) {
    Gra g;
    g.czekaj(100);
    g.gracz().key(U'-');
    g.gracz().key(U'-');
    g.f1().wyjdzClick();
    g.f1().glosnosc.reset();  // as when the program ends, within the indicator's 1.5 s
    EXPECT_EQ(g.folder().czytaj("glosnosc.cfg"), (std::vector<std::string>{"60"}));
}

TEST(Glosnosc, WithTheSoundSwitchedOffNothingIsPlayedAndTheSpeakerIsCrossedOut) {
    Ustawienia u;
    u.dzwiek = false;
    Gra g(u);
    g.czekaj(100);
    g.gracz().key(U'+');
    g.gracz().key(U'-');
    wsparcie::dojdz_do(g, 2);
    g.gracz().key(U'-');
    EXPECT_TRUE(g.dzwieki().empty());
    EXPECT_EQ(g.f1().glosnosc->wskaznik->image(),
              g.f1().magazyn().png_przezroczysty("glosnosc_wyl"));
    EXPECT_EQ(g.backend().recorded_sound().volume, 70);
}

// Everything of the game a key could change, except the volume and its indicator: the state
// record, the timers, every control of both windows, the focus and the sounds asked for.
void opisz(std::ostream& o, const tk::Control& c) {
    if (c.name().starts_with("glosnosc")) {
        return;
    }
    const tk::Rect r = c.bounds();
    o << c.name() << ' ' << c.visible() << c.enabled() << ' ' << r.x << ',' << r.y << ',' << r.w
      << ',' << r.h;
    if (const auto* l = dynamic_cast<const tk::Label*>(&c)) {
        o << " '" << l->caption() << "' " << l->color().argb();
    } else if (const auto* p = dynamic_cast<const tk::Picture*>(&c)) {
        o << ' ' << p->image().get();
    } else if (const auto* e = dynamic_cast<const tk::Edit*>(&c)) {
        o << " '" << e->text() << "' " << e->read_only();
    }
    o << '\n';
    for (const auto& k : c.children()) {
        opisz(o, *k);
    }
}

std::string stan_gry(Gra& g) {
    std::ostringstream o;
    const gra::Stan& s = g.stan();
    o << static_cast<int>(g.f1().faza()) << ' ' << s.krok_animacji << ' ' << s.poziom << ' '
      << g.f1().gra_trwa() << g.f1().czeka_na_odpowiedz() << g.f1().pytanie_na_ekranie() << ' '
      << s.poprawna << ' ' << s.zaznaczona << ' ' << s.uzyto_telefon << s.uzyto_fifti
      << s.uzyto_publicznosc << ' ' << s.licznik_pytania << ' ' << s.licznik_publicznosci << ' '
      << s.licznik_fifti << ' ' << s.licznik_telefonu << ' ' << s.slupek_start << ' '
      << s.gora_start << ' ' << s.dzwiek << ' ' << s.licznik_wykresu << ' ' << s.wygrana << ' '
      << s.licznik_miliona << ' ' << g.f1().werdykt_czeka() << '\n';
    for (int c : s.cel_gory) {
        o << c << ' ';
    }
    wsparcie::OknoTestowe& f = g.f1();
    for (const tk::Timer* t :
         {&f.ladowanie, &f.pytanie_cz, &f.anim, &f.pojawienie, &f.spr, &f.dobrze, &f.czasprzegr,
          &f.milion, &f.fif_cz, &f.pub_cz, &f.tel_cz, &f.wykres}) {
        o << t->enabled() << t->interval() << ' ';
    }
    o << '\n' << g.dzwieki().size() << ' ' << g.app().focused_form()->name() << '\n';
    opisz(o, f.form);
    opisz(o, g.f2().form);
    return o.str();
}

// Presses each volume key and checks that it changed nothing but the volume; while a nick is
// typed in the score table the keys are letters of the nick, so there they are left out.
void sprawdz_klawisze(Gra& g, int& sprawdzono) {
    TForm2& f2 = g.f2();
    if (f2.form.visible() && g.app().focused_form() == &f2.form && f2.nick->showing() &&
        !f2.nick->read_only()) {
        return;
    }
    const int przed = g.f1().glosnosc->poziom();
    const std::string stan = stan_gry(g);
    g.gracz().type("-+=-");
    ASSERT_EQ(stan_gry(g), stan) << "at " << g.teraz();
    EXPECT_EQ(g.f1().glosnosc->poziom(), przed);
    ++sprawdzono;
}

// Moves time on in steps until the question is open, checking the keys at each.
void czekaj_na_pytanie_sprawdzajac(Gra& g, int& sprawdzono) {
    for (int t = 0; t < 20000 && !g.f1().czeka_na_odpowiedz(); t += 50) {
        g.czekaj(50);
        sprawdz_klawisze(g, sprawdzono);
    }
}

// Moves time on in steps, checking the keys at each.
void czekaj_sprawdzajac(Gra& g, std::int64_t ms, int& sprawdzono) {
    for (std::int64_t t = 0; t < ms; t += 50) {
        g.czekaj(50);
        sprawdz_klawisze(g, sprawdzono);
    }
}

TEST(Glosnosc, NoVolumeKeyChangesTheGameInAnyPhaseWithEitherHost) {
    for (bool klawiatura : {false, true}) {
        SCOPED_TRACE(klawiatura ? "KLAWIATURA" : "KOMPUTER");
        Ustawienia u;
        u.klawiatura = klawiatura;
        u.pamiec = std::vector<std::string>(12, "0");
        Gra g(u);
        int sprawdzono = 0;
        // The keyboard host starts the jingle with Enter and the slide-in with a second one.
        auto pytanie = [&] {
            if (klawiatura) {
                czekaj_sprawdzajac(g, 500, sprawdzono);
                g.gracz().key(tk::keys::Enter);
                sprawdz_klawisze(g, sprawdzono);
                czekaj_sprawdzajac(g, 1000, sprawdzono);
                g.gracz().key(tk::keys::Enter);
                sprawdz_klawisze(g, sprawdzono);
            }
            czekaj_na_pytanie_sprawdzajac(g, sprawdzono);
            ASSERT_TRUE(g.f1().czeka_na_odpowiedz());
        };
        sprawdz_klawisze(g, sprawdzono);  // loading
        czekaj_sprawdzajac(g, 200, sprawdzono);
        auto akcja = [&](char32_t klawisz, const char* kontrolka) {
            if (klawiatura) {
                g.gracz().key(klawisz);
            } else if (std::string_view(kontrolka).starts_with("odp")) {
                g.gracz().click(kontrolka);
            } else {
                g.gracz().press(kontrolka);
            }
            sprawdz_klawisze(g, sprawdzono);
        };
        // New game; with the keyboard host the jingle and the slide-in wait for Enter.
        akcja(U' ', "nowa_gra");
        pytanie();
        // Each lifeline, with its delay and display.
        const std::pair<char32_t, const char*> kola[] = {
            {U'8', "publicznosc"}, {U'9', "fifti"}, {U'7', "telefon"}};
        for (const auto& [klawisz, ikona] : kola) {
            akcja(klawisz, ikona);
            czekaj_sprawdzajac(g, 4000, sprawdzono);
            if (klawiatura) {
                akcja(tk::keys::Enter, "");
            }
        }
        // A right answer, its suspense and verdict, the next question.
        const int dobra = g.indeks_poprawnej();
        const char* odp[] = {"odpA", "odpB", "odpC", "odpD"};
        akcja(static_cast<char32_t>(U'1' + dobra), odp[dobra]);
        if (klawiatura) {
            akcja(tk::keys::Enter, "");
        }
        czekaj_sprawdzajac(g, 4000, sprawdzono);
        pytanie();
        ASSERT_EQ(g.stan().poziom, 2);
        ASSERT_TRUE(g.f1().czeka_na_odpowiedz());
        // A wrong answer ends the game; the score table opens.
        const int zla = (g.indeks_poprawnej() + 1) % 4;
        akcja(static_cast<char32_t>(U'1' + zla), odp[zla]);
        if (klawiatura) {
            akcja(tk::keys::Enter, "");
        }
        czekaj_sprawdzajac(g, 12000, sprawdzono);
        ASSERT_TRUE(g.f2().form.visible());
        // The settings and the about screen, both with the side window's focus.
        g.gracz().click("ok");
        for (const char* przycisk : {"ustawienia", "o_programie"}) {
            ASSERT_TRUE(g.gracz().click(przycisk));
            sprawdz_klawisze(g, sprawdzono);
            g.gracz().click("ok");
        }
        // A resignation.
        akcja(U' ', "nowa_gra");
        pytanie();
        akcja(tk::keys::Escape, "zrezygnuj");
        czekaj_sprawdzajac(g, 3000, sprawdzono);
        EXPECT_GT(sprawdzono, 700);
    }
}

}  // namespace
