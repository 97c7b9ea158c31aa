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

}  // namespace wsparcie
