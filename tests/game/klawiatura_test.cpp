// The keyboard host running a game, and the typed codes.
#include <gtest/gtest.h>

#include "game/drabinka.h"
#include "questions/szyfer.h"
#include "support/gra.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

constexpr char32_t kEnter = 13;
constexpr char32_t kEsc = 27;

// The twelve "0" entries fix which question each level from 1 to 12 brings, so the index of the
// correct answer is the same on each run: on level 1 it is 1, which is B.
Ustawienia prowadzacy(bool tudum) {
    Ustawienia u;
    u.klawiatura = true;
    u.tudum = tudum;
    u.pamiec = std::vector<std::string>(12, "0");
    return u;
}

// Counts from the start of the game, not since the last call, so a check after a second key press
// still expects 1 when that press must stay silent.
int liczba(Gra& g, const std::string& zrodlo) {
    int n = 0;
    for (const auto& s : g.dzwieki()) {
        n += s.source == zrodlo;
    }
    return n;
}

TEST(Klawiatura, HostRunsQuestionsWithAndWithoutTheAutomaticJingle) {
    for (bool tudum : {true, false}) {
        SCOPED_TRACE(tudum ? "TAK" : "NIE");
        Gra g(prowadzacy(tudum));
        g.gracz().key(' ');  // still loading: no game
        EXPECT_FALSE(g.f1().gra_trwa() && g.stan().poziom > 0);
        g.czekaj(100);
        g.gracz().key(' ');
        ASSERT_EQ(g.stan().poziom, 1);
        EXPECT_EQ(g.f1().faza(), gra::Faza::start_pytania);
        EXPECT_EQ(liczba(g, "wav_pytanie"), 0);  // nothing plays until the host says so
        g.czekaj(5000);
        EXPECT_FALSE(g.f1().czeka_na_odpowiedz());

        g.gracz().key(kEnter);
        EXPECT_EQ(liczba(g, "wav_pytanie"), 1);
        std::int64_t start = g.teraz();
        if (!tudum) {
            EXPECT_EQ(g.f1().faza(), gra::Faza::start_wjazdu);
            g.czekaj(2000);
            EXPECT_FALSE(g.f1().anim.enabled());
            g.gracz().key(kEnter);  // the second Enter starts the slide-in half a second later
            start = g.teraz();
            EXPECT_EQ(liczba(g, "wav_pytanie"), 1);
        }
        g.gracz().key(kEnter);  // while the question is on its way Enter does nothing
        EXPECT_EQ(liczba(g, "wav_pytanie"), 1);
        const std::int64_t czekano = g.czekaj_na_pytanie();
        EXPECT_EQ(czekano, tudum ? 5700 : 3200) << (g.teraz() - start);
        EXPECT_EQ(g.f1().faza(), gra::Faza::pytanie_otwarte);

        // The mouse cannot answer or resign with a keyboard host.
        g.kliknij_odpowiedz(0);
        g.gracz().click("zrezygnuj");
        EXPECT_TRUE(g.f1().czeka_na_odpowiedz());

        const int dobra = g.indeks_poprawnej();
        g.gracz().key(static_cast<char32_t>(U'1' + dobra));
        EXPECT_EQ(g.f1().faza(), gra::Faza::odpowiedz_zaznaczona);
        EXPECT_EQ(g.f1().ekran().podpow->caption(), "Odpowiedź: " + g.stan().poprawna);
        g.czekaj(5000);
        EXPECT_EQ(g.stan().poziom, 1);  // the verdict waits for the host
        g.gracz().key(kEnter);
        g.czekaj(49);
        EXPECT_EQ(g.stan().poziom, 1);
        g.czekaj(1);
        EXPECT_EQ(g.stan().poziom, 2);
        g.gracz().key(kEnter);  // a second Enter gives no second verdict
        g.czekaj(100);
        EXPECT_EQ(g.stan().poziom, 2);
        g.czekaj(3500);
        EXPECT_EQ(g.f1().faza(),
                  gra::Faza::start_pytania);  // the next question waits for the host
    }
}

TEST(Klawiatura, DigitOfARemovedAnswerDoesNothingAndEscResigns) {
    Gra g(prowadzacy(true));
    g.czekaj(100);
    g.gracz().key(' ');
    g.gracz().key(kEnter);
    g.czekaj_na_pytanie();
    const int dobra = g.indeks_poprawnej();
    const int usunieta = (dobra + 1) % 4;
    g.f1().ekran().odpowiedz[usunieta]->set_enabled(false);  // as fifty-fifty leaves it
    g.gracz().key(static_cast<char32_t>(U'1' + usunieta));
    // The key of a removed answer does nothing at all: the question stays open for the
    // lifelines, the codes and resigning, and the host's phone keeps those buttons.
    EXPECT_EQ(g.f1().faza(), gra::Faza::pytanie_otwarte);
    EXPECT_TRUE(g.f1().pytanie_na_ekranie());
    EXPECT_TRUE(g.f1().czeka_na_odpowiedz());
    EXPECT_EQ(g.stan().zaznaczona, "");
    for (char32_t k : {U'7', U'8', U'9', kEsc}) {
        EXPECT_TRUE(g.f1().klawisz_prowadzacego(k, false)) << static_cast<int>(k);
    }
    g.gracz().key(U'7');
    EXPECT_TRUE(g.stan().uzyto_telefon);
    g.gracz().key(static_cast<char32_t>(U'1' + dobra));
    EXPECT_EQ(g.f1().faza(), gra::Faza::odpowiedz_zaznaczona);
    EXPECT_EQ(g.stan().zaznaczona, std::string(1, static_cast<char>('A' + dobra)));

    Gra h(prowadzacy(true));
    h.czekaj(100);
    h.gracz().key(' ');
    h.gracz().key(kEnter);
    h.czekaj_na_pytanie();
    h.gracz().key(kEsc);
    EXPECT_FALSE(h.f1().gra_trwa());
    EXPECT_EQ(h.stan().wygrana, "0 zł");
    EXPECT_EQ(h.dzwieki().back().source, "wav_zrezygnuj");
    h.gracz().key(' ');  // the next game starts only after the score table's OK
    EXPECT_FALSE(h.f1().gra_trwa());
}

TEST(Kody, CodesCountAsCorrectAnswersOrJumpUpTheLadder) {
    struct Case {
        const char* klawisze;
        int poziom_po;
    };
    const std::vector<Case> cases{
        {"wombat", 2},  {"womxbat", 2},     {"skylarkmid", 7},  {"skylarktop", 12}, {"WOMBAT", 1},
        {"wombatx", 2}, {"skylarkxmid", 7}, {"wombawombat", 2}, {"skylark", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.klawisze);
        Ustawienia u;
        u.pamiec = std::vector<std::string>(12, "0");
        Gra g(u);
        g.czekaj(100);
        g.gracz().click("nowa_gra");
        g.czekaj_na_pytanie();
        g.gracz().type(c.klawisze);
        g.gracz().key(kEnter);
        EXPECT_EQ(g.stan().poziom, c.poziom_po);
        if (c.poziom_po != 1) {
            EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "To jest prawidłowa odpowiedź!");
            EXPECT_EQ(g.f1().ekran().tabelka->image(),
                      g.f1().magazyn().jpeg(drabinka::obrazek(c.poziom_po - 1)));
            EXPECT_EQ(g.dzwieki().back().source, "wav_gwar_tys");
            g.czekaj(6499);
            EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "To jest prawidłowa odpowiedź!");
            g.czekaj(1);
            EXPECT_EQ(g.f1().ekran().pytanieza->caption(), "");
        }
    }
}

// No sequence of codes loses the million: the top of the ladder, reached by codes from an open
// question or during the pause another code started, ends with the fanfare, the banner and
// the score table, once; codes typed meanwhile change nothing.
TEST(Kody, ReachingTheTopByCodesEndsWithTheMillionOnce) {
    struct Case {
        const char* nazwa;
        bool klawiatura;
        int poziom;            // level of the open question the codes start from
        const char* pierwszy;  // typed on the open question
        std::int64_t przerwa;  // then, after this long (-1: once the next question opens)
        const char* drugi;
    };
    const Case cases[] = {
        {"skylarktop, then wombat on the last question", false, 1, "skylarktop", -1, "wombat"},
        {"skylarktop, then wombat within its pause", false, 3, "skylarktop", 2000, "wombat"},
        {"wombat, then wombat within its pause at the eleventh", false, 11, "wombat", 100,
         "wombat"},
        {"wombat on the last question", false, 12, "wombat", 0, ""},
        {"keyboard host: skylarktop, then wombat within its pause", true, 1, "skylarktop", 6000,
         "wombat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Ustawienia u = prowadzacy(true);
        u.klawiatura = c.klawiatura;
        Gra g(u);
        int tabel = 0;
        auto pokaz = g.f2().form.on_show;
        g.f2().form.on_show = [&] {
            tabel += g.f2().form.title() == "Tabela wyników";
            pokaz();
        };
        if (c.klawiatura) {
            g.czekaj(100);
            g.gracz().key(' ');
            g.gracz().key(kEnter);
            g.czekaj_na_pytanie();
        } else {
            wsparcie::dojdz_do(g, c.poziom);
        }
        ASSERT_EQ(g.stan().poziom, c.poziom);
        g.gracz().type(c.pierwszy);
        g.gracz().key(kEnter);
        if (c.przerwa < 0) {
            g.czekaj(6500);
            g.czekaj_na_pytanie();
        } else {
            g.czekaj(c.przerwa);
        }
        g.gracz().type(c.drugi);
        g.gracz().key(kEnter);
        ASSERT_EQ(g.stan().poziom, 13);
        EXPECT_EQ(g.dzwieki().back().source, "wav_milion");
        EXPECT_TRUE(g.f1().ekran().milionek->visible());
        EXPECT_FALSE(g.f1().dobrze.enabled());
        const std::size_t dzwiekow = g.dzwieki().size();
        g.gracz().type("wombat");  // the ladder ends here
        g.gracz().key(kEnter);
        g.gracz().type("skylarkmid");
        g.gracz().key(kEnter);
        EXPECT_EQ(g.stan().poziom, 13);
        g.czekaj(60000);
        EXPECT_FALSE(g.f1().gra_trwa());
        EXPECT_EQ(g.stan().wygrana, "1 MILION zł");
        EXPECT_EQ(tabel, 1);
        EXPECT_TRUE(g.backend().messages.empty());
        EXPECT_EQ(g.dzwieki().size(), dzwiekow);  // the fanfare plays to its end
        EXPECT_EQ(g.f1().faza(), gra::Faza::bezczynnosc);
    }
}

// The pause after an answer depends only on the question it follows, never on what an earlier
// question left: the keyboard host with the pack pauses 1.5 s after the first two questions
// whether the first was answered or taken by a code.
TEST(Kody, ThePauseIsThatOfTheQuestionNotOfAnEarlierOne) {
    struct Case {
        const char* nazwa;
        bool dzwiek;
        bool kod;  // the first question is taken by a code, else answered
    };
    const Case cases[] = {
        {"code, sound on", true, true},
        {"code, sound off", false, true},
        {"answer, sound on", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Ustawienia u = prowadzacy(true);
        u.pakiet = true;
        u.dzwiek = c.dzwiek;
        Gra g(u);
        g.czekaj(100);
        g.gracz().key(' ');
        for (int poziom = 1; poziom <= 2; ++poziom) {
            SCOPED_TRACE(poziom);
            g.gracz().key(kEnter);
            g.czekaj_na_pytanie();
            ASSERT_EQ(g.stan().poziom, poziom);
            if (poziom == 1 && c.kod) {
                g.gracz().type("wombat");
                g.gracz().key(kEnter);
            } else {
                g.gracz().key(static_cast<char32_t>(U'1' + g.indeks_poprawnej()));
                g.gracz().key(kEnter);
                g.czekaj(50);
            }
            ASSERT_EQ(g.stan().poziom, poziom + 1);
            g.czekaj(1499);
            EXPECT_NE(g.f1().faza(), gra::Faza::start_pytania);
            g.czekaj(1);
            EXPECT_EQ(g.f1().faza(), gra::Faza::start_pytania);
        }
    }
}

TEST(Kody, AfterAnEndingTheCodesWaitForTheNextOpenQuestion) {
    Ustawienia u;
    u.pamiec = std::vector<std::string>(12, "0");
    Gra g(u);
    wsparcie::dojdz_do(g);
    ASSERT_TRUE(g.gracz().click("zrezygnuj"));
    g.f2().form.close();
    g.gracz().click("nowa_gra");
    g.czekaj(1000);
    // Typed one second into the new game, before the question is open, this code is lost and not
    // saved up: the one typed later on the open question gives level 2, not 3.
    g.gracz().type("wombat");
    g.gracz().key(kEnter);
    EXPECT_EQ(g.stan().poziom, 1);
    g.czekaj_na_pytanie();
    g.gracz().type("wombat");
    g.gracz().key(kEnter);
    EXPECT_EQ(g.stan().poziom, 2);
}

// After every ending, a failed question draw included, the host is back at the idle phase:
// Space starts a game and Enter does nothing.
TEST(Klawiatura, AfterAnyEndingSpaceStartsAGameAndEnterDoesNothing) {
    struct Case {
        const char* nazwa;
        bool zepsute;  // the first question cannot be built
        char32_t koniec;
    };
    for (const Case& c : {Case{"failed question draw", true, 0}, Case{"resignation", false, kEsc},
                          Case{"wrong answer", false, U'1'}}) {
        SCOPED_TRACE(c.nazwa);
        auto folder = std::make_unique<wsparcie::Folder>();
        std::vector<std::string> baza =
            wsparcie::baza_testowa({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        if (c.zepsute) {
            baza[3] = szyfer::szyfruj_linie("Bez krzyżyków w ogóle");  // level 1, question 0
        }
        folder->zapisz("pytania.pdm", baza);
        folder->zapisz("conf.cfg", {"1", "1", "1", "1", "1"});
        folder->zapisz("q.dkw", std::vector<std::string>(12, "0"));
        std::vector<std::string> wyniki;
        for (int i = 0; i < 10; ++i) {
            wyniki.insert(wyniki.end(), {"0", "---"});
        }
        folder->zapisz("scores.dkw", szyfer::szyfruj(wyniki));
        Ustawienia u = prowadzacy(true);
        Gra g(u, std::move(folder));
        g.czekaj(100);
        g.gracz().key(' ');
        g.gracz().key(kEnter);
        g.czekaj_na_pytanie();
        if (c.koniec == U'1') {
            // Level 1's correct answer is B: A is wrong.
            g.gracz().key(U'1');
            g.gracz().key(kEnter);
        } else if (c.koniec != 0) {
            g.gracz().key(c.koniec);
        }
        g.czekaj(6000);
        ASSERT_FALSE(g.f1().gra_trwa());
        EXPECT_EQ(g.f1().faza(), gra::Faza::bezczynnosc);
        g.f2().form.close();  // the host puts the score table away, if one opened

        const std::size_t dzwiekow = g.dzwieki().size();
        g.gracz().key(kEnter);
        g.czekaj(5000);
        EXPECT_EQ(g.dzwieki().size(), dzwiekow);
        EXPECT_FALSE(g.f1().pytanie_cz.enabled() || g.f1().anim.enabled());
        g.gracz().key(' ');
        EXPECT_TRUE(g.f1().gra_trwa());
        EXPECT_EQ(g.stan().poziom, 1);
        EXPECT_EQ(g.f1().faza(), gra::Faza::start_pytania);
    }
}

}  // namespace

// ---- the contestant's keys with the computer as the host ----

namespace zawodnik {

enum class Skutek { Nic, NowaGra, Odpowiedz, Kolo, Rezygnacja };

// A copy of the game's state by value, so the one taken before a key press does not change with
// the game. The defaulted comparison covers every member, which lets one EXPECT_EQ show that a key
// did nothing.
struct Migawka {
    bool gra;
    int poziom;
    std::string zaznaczona;
    bool telefon, publicznosc, fifti;
    std::string wygrana;
    friend bool operator==(const Migawka&, const Migawka&) = default;
};

Migawka migawka(Gra& g) {
    const gra::Stan& s = g.stan();
    return {g.f1().gra_trwa(),   s.poziom,      s.zaznaczona, s.uzyto_telefon,
            s.uzyto_publicznosc, s.uzyto_fifti, s.wygrana};
}

// A named way to bring a fresh game into one phase; unrelated to gra::Faza, the host's phase. The
// lambdas below capture nothing, so a plain function pointer can hold them.
struct Faza {
    const char* nazwa;
    void (*przygotuj)(Gra&);
};

// The order is tied to the columns of kKlawisze and to the check f == 3 in the test, which means
// suspense. A new phase in the middle shifts both.
const Faza kFazy[] = {
    {"idle", [](Gra& g) { g.czekaj(100); }},
    {"question on its way",
     [](Gra& g) {
         g.czekaj(100);
         g.gracz().click("nowa_gra");
         g.czekaj(4500);
     }},
    {"open question", [](Gra& g) { wsparcie::dojdz_do(g, 3); }},
    {"suspense",
     [](Gra& g) {
         wsparcie::dojdz_do(g, 3);
         g.kliknij_odpowiedz(g.indeks_poprawnej());
     }},
    {"pause after a right answer",
     [](Gra& g) {
         wsparcie::dojdz_do(g, 3);
         g.kliknij_odpowiedz(g.indeks_poprawnej());
         g.czekaj(3900);
     }},
    {"the million",
     [](Gra& g) {
         wsparcie::dojdz_do(g, 12);
         g.kliknij_odpowiedz(g.indeks_poprawnej());
         g.czekaj(3800 + 750);
     }},
};

// What each key does in each phase: idle, on its way, open, suspense, pause, million.
struct Wiersz {
    char32_t klawisz;
    std::array<Skutek, 6> skutki;
};

using enum Skutek;
// A row is read across the phases. Space and Enter act alike here, unlike with the keyboard host,
// where Enter does not start a game. Esc works twice: on an open question and after the million. 5
// and 0 do nothing in any phase.
const Wiersz kKlawisze[] = {
    {U' ', {NowaGra, Nic, Nic, Nic, Nic, Nic}},
    {kEnter, {NowaGra, Nic, Nic, Nic, Nic, Nic}},
    {U'1', {Nic, Nic, Odpowiedz, Nic, Nic, Nic}},
    {U'2', {Nic, Nic, Odpowiedz, Nic, Nic, Nic}},
    {U'3', {Nic, Nic, Odpowiedz, Nic, Nic, Nic}},
    {U'4', {Nic, Nic, Odpowiedz, Nic, Nic, Nic}},
    {U'7', {Nic, Nic, Kolo, Nic, Nic, Nic}},
    {U'8', {Nic, Nic, Kolo, Nic, Nic, Nic}},
    {U'9', {Nic, Nic, Kolo, Nic, Nic, Nic}},
    {kEsc, {Nic, Nic, Rezygnacja, Nic, Nic, Rezygnacja}},
    {U'5', {Nic, Nic, Nic, Nic, Nic, Nic}},
    {U'0', {Nic, Nic, Nic, Nic, Nic, Nic}},
};

}  // namespace zawodnik

TEST(Zawodnik, EachKeyDoesWhatItsClickDoesInEachPhase) {
    using namespace zawodnik;
    for (std::size_t f = 0; f < std::size(kFazy); ++f) {
        for (const Wiersz& w : kKlawisze) {
            SCOPED_TRACE(std::string(kFazy[f].nazwa) + ", key " + std::to_string(w.klawisz));
            Ustawienia u;
            u.pamiec = std::vector<std::string>(12, "0");
            Gra g(u);
            kFazy[f].przygotuj(g);
            // An ASSERT inside a helper leaves that helper only, so a failed preparation has to be
            // caught here.
            ASSERT_FALSE(HasFatalFailure());
            const Migawka przed = migawka(g);
            g.gracz().key(w.klawisz);
            const Migawka po = migawka(g);
            switch (w.skutki[f]) {
                case Nic:
                    EXPECT_EQ(po, przed);
                    // The suspense timer is not in the snapshot: a key without effect may neither
                    // stop it in suspense nor start it elsewhere.
                    EXPECT_EQ(g.f1().spr.enabled(), f == 3);
                    break;
                case NowaGra:
                    EXPECT_TRUE(po.gra);
                    EXPECT_EQ(po.poziom, 1);
                    EXPECT_TRUE(g.f1().pytanie_cz.enabled());
                    break;
                case Odpowiedz:
                    EXPECT_EQ(po.zaznaczona,
                              std::string(1, static_cast<char>('A' + (w.klawisz - U'1'))));
                    EXPECT_TRUE(g.f1().spr.enabled());
                    break;
                case Kolo: {
                    // '7', '8' and '9' become 0, 1 and 2; the three checks together also show that
                    // just one lifeline was used.
                    const int k = static_cast<int>(w.klawisz - U'7');
                    EXPECT_EQ(po.telefon, k == 0);
                    EXPECT_EQ(po.publicznosc, k == 1);
                    EXPECT_EQ(po.fifti, k == 2);
                    break;
                }
                case Rezygnacja:
                    EXPECT_FALSE(po.gra);
                    // At 13 Esc keeps the full prize; on the open level 3 question two levels are
                    // won, which pay 1 000 zł.
                    EXPECT_EQ(po.wygrana, przed.poziom == 13 ? "1 MILION zł" : "1 000 zł");
                    break;
            }
        }
    }
}

TEST(Zawodnik, AnAnswerRemovedByFiftyFiftyTakesNoKeyAndTheHostKeysStayTheHosts) {
    Ustawienia u;
    u.pamiec = std::vector<std::string>(12, "0");
    Gra g(u);
    wsparcie::dojdz_do(g, 2);
    g.gracz().key(U'9');
    g.czekaj(1000);
    int usunieta = 0;
    while (g.f1().ekran().odpowiedz[usunieta]->visible()) {
        ++usunieta;
    }
    g.gracz().key(static_cast<char32_t>(U'1' + usunieta));
    EXPECT_TRUE(g.f1().czeka_na_odpowiedz());
    EXPECT_FALSE(g.f1().spr.enabled());
    g.gracz().key(static_cast<char32_t>(U'1' + g.indeks_poprawnej()));
    EXPECT_FALSE(g.f1().czeka_na_odpowiedz());

    // With the keyboard host the same keys are the host's: Enter does not start a game at idle.
    Gra h(prowadzacy(true));
    h.czekaj(100);
    h.gracz().key(kEnter);
    EXPECT_FALSE(h.f1().gra_trwa());
    h.gracz().key(U' ');
    EXPECT_TRUE(h.f1().gra_trwa());
}
