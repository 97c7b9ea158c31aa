// Steps of a game that tests share; they assert as they go (the benchmarks do without them).
#include <gtest/gtest.h>

#include "support/gra.h"

namespace wsparcie {

void dojdz_do(Gra& g, int poziom) {
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    g.czekaj_na_pytanie();
    while (g.stan().poziom < poziom) {
        ASSERT_TRUE(g.kliknij_odpowiedz(g.indeks_poprawnej()));
        g.czekaj(4000);
        g.czekaj_na_pytanie(20000);
    }
    ASSERT_TRUE(g.f1().czeka_na_odpowiedz());
}

void zakoncz(Gra& g, int szczebel) {
    g.czekaj(100);
    ASSERT_TRUE(g.gracz().click("nowa_gra"));
    g.czekaj_na_pytanie();
    for (int p = 1; p <= szczebel; ++p) {
        ASSERT_TRUE(g.kliknij_odpowiedz(g.indeks_poprawnej()));
        g.czekaj(4000);
        if (p < 12) {
            g.czekaj_na_pytanie();
        }
    }
    if (szczebel < 12) {
        ASSERT_TRUE(g.gracz().click("zrezygnuj"));
    } else {
        g.czekaj(9000);  // the banner
    }
    ASSERT_TRUE(g.f2().form.visible());
    ASSERT_EQ(g.f2().tryb(), TForm2::Tryb::tabela);
}

}  // namespace wsparcie
