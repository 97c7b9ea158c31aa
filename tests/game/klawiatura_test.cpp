// The keyboard host running a game, and the typed codes.
#include <gtest/gtest.h>

#include "game/drabinka.h"
#include "support/gra.h"

namespace {

using wsparcie::Gra;
using wsparcie::Ustawienia;

constexpr char32_t kEnter = 13;
constexpr char32_t kEsc = 27;

Ustawienia prowadzacy(bool tudum) {
    Ustawienia u;
    u.klawiatura = true;
    u.tudum = tudum;
    u.pamiec = std::vector<std::string>(12, "0");
    return u;
}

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
        EXPECT_FALSE(g.stan().gra_trwa && g.stan().poziom > 0);
        g.czekaj(100);
        g.gracz().key(' ');
        ASSERT_EQ(g.stan().poziom, 1);
        EXPECT_EQ(g.stan().faza_prowadzacego, 0);
        EXPECT_EQ(liczba(g, "wav_pytanie"), 0);  // nothing plays until the host says so
        g.czekaj(5000);
        EXPECT_FALSE(g.stan().czeka_na_odpowiedz);

        g.gracz().key(kEnter);
        EXPECT_EQ(liczba(g, "wav_pytanie"), 1);
        std::int64_t start = g.teraz();
        if (!tudum) {
            EXPECT_EQ(g.stan().faza_prowadzacego, 4);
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
        EXPECT_EQ(g.stan().faza_prowadzacego, 1);

        // The mouse cannot answer or resign with a keyboard host.
        g.kliknij_odpowiedz(0);
        g.gracz().click("zrezygnuj");
        EXPECT_TRUE(g.stan().czeka_na_odpowiedz);

        const int dobra = g.indeks_poprawnej();
        g.gracz().key(static_cast<char32_t>(U'1' + dobra));
        EXPECT_EQ(g.stan().faza_prowadzacego, 2);
        EXPECT_EQ(g.f1().podpow->caption(), "Odpowiedź: " + g.stan().poprawna);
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
        EXPECT_EQ(g.stan().faza_prowadzacego, 0);  // the next question waits for the host
    }
}

TEST(Klawiatura, DigitOfARemovedAnswerMarksNothingAndEscResigns) {
    Gra g(prowadzacy(true));
    g.czekaj(100);
    g.gracz().key(' ');
    g.gracz().key(kEnter);
    g.czekaj_na_pytanie();
    const int dobra = g.indeks_poprawnej();
    const int usunieta = (dobra + 1) % 4;
    g.f1().odpowiedz[usunieta]->set_enabled(false);  // as fifty-fifty leaves it
    g.gracz().key(static_cast<char32_t>(U'1' + usunieta));
    EXPECT_EQ(g.stan().faza_prowadzacego, 1);
    EXPECT_FALSE(g.stan().pytanie_na_ekranie);
    g.gracz().key(kEsc);  // no longer open for resigning
    EXPECT_TRUE(g.stan().gra_trwa);
    g.gracz().key(static_cast<char32_t>(U'1' + dobra));
    EXPECT_EQ(g.stan().faza_prowadzacego, 2);
    EXPECT_EQ(g.stan().zaznaczona, std::string(1, static_cast<char>('A' + dobra)));

    Gra h(prowadzacy(true));
    h.czekaj(100);
    h.gracz().key(' ');
    h.gracz().key(kEnter);
    h.czekaj_na_pytanie();
    h.gracz().key(kEsc);
    EXPECT_FALSE(h.stan().gra_trwa);
    EXPECT_EQ(h.stan().wygrana, "0 zł");
    EXPECT_EQ(h.dzwieki().back().source, "wav_zrezygnuj");
    h.gracz().key(' ');  // the next game starts only after the score table's OK
    EXPECT_FALSE(h.stan().gra_trwa);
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
            EXPECT_EQ(g.f1().pytanieza->caption(), "To jest prawidłowa odpowiedź!");
            EXPECT_EQ(g.f1().tabelka->image(),
                      g.f1().magazyn().jpeg(drabinka::obrazek(c.poziom_po - 1)));
            EXPECT_EQ(g.dzwieki().back().source, "wav_gwar_tys");
            g.czekaj(6499);
            EXPECT_EQ(g.f1().pytanieza->caption(), "To jest prawidłowa odpowiedź!");
            g.czekaj(1);
            EXPECT_EQ(g.f1().pytanieza->caption(), "");
        }
    }
}

TEST(Kody, AtTheLastQuestionACodeEndsNothingUntilTheResignationAndNeverPassesTheLadder) {
    Ustawienia u;
    u.pamiec = std::vector<std::string>(12, "0");
    Gra g(u);
    g.czekaj(100);
    g.gracz().click("nowa_gra");
    g.czekaj_na_pytanie();
    g.gracz().type("skylarktop");
    g.gracz().key(kEnter);
    g.czekaj(6500);
    g.czekaj_na_pytanie();
    ASSERT_EQ(g.stan().poziom, 12);
    g.gracz().type("wombat");
    g.gracz().key(kEnter);
    EXPECT_EQ(g.stan().poziom, 13);
    EXPECT_FALSE(g.f1().milion.enabled());
    EXPECT_FALSE(g.f1().dobrze.enabled());
    g.gracz().type("wombat");  // the ladder ends here
    g.gracz().key(kEnter);
    g.gracz().type("skylarkmid");
    g.gracz().key(kEnter);
    EXPECT_EQ(g.stan().poziom, 13);
    ASSERT_TRUE(g.gracz().click("zrezygnuj"));
    EXPECT_EQ(g.stan().wygrana, "1 MILION zł");

    // After an ending the codes wait for the next open question.
    g.f2().form.close();
    g.gracz().click("nowa_gra");
    g.czekaj(1000);
    g.gracz().type("wombat");
    g.gracz().key(kEnter);
    EXPECT_EQ(g.stan().poziom, 1);
}

}  // namespace
