// A long random session of clicks, pointer moves and waits, checking after every step what must
// always hold, whatever the player does.
#include <gtest/gtest.h>

#include <random>

#include "support/gra.h"

namespace {

class Wlasciwosci : public ::testing::TestWithParam<bool> {};

TEST_P(Wlasciwosci, RandomSessionKeepsTheGameConsistent) {
    wsparcie::Ustawienia u;
    u.ziarno = 99;
    u.klawiatura = GetParam();
    wsparcie::Gra g(u);
    TForm1& f = g.f1();
    std::mt19937 los(20261216);

    std::vector<std::string> cele;
    for (const char* n :
         {"nowa_gra",  "o_programie", "ustawienia", "zrezygnuj",  "odpA",       "odpB",
          "odpC",      "odpD",        "odpowiedzA", "odpowiedzB", "odpowiedzC", "odpowiedzD",
          "telefon",   "publicznosc", "fifti",      "zdjecie",    "panel",      "tabelka",
          "pytanieza", "ok",          "tlo"}) {
        cele.emplace_back(n);
    }
    int werdykty = 0;
    int zaznaczenia = 0;
    auto werdykt = f.spr.on_timer;
    f.spr.on_timer = [&] {
        ++werdykty;
        werdykt();
    };
    std::array<tk::Timer*, 10> zegary_gry{&f.pytanie_cz, &f.anim,       &f.pojawienie, &f.spr,
                                          &f.dobrze,     &f.czasprzegr, &f.fif_cz,     &f.pub_cz,
                                          &f.tel_cz,     &f.wykres};
    std::uniform_real_distribution<double> log_czas(0.0, std::log(10000.0));
    int gier = 0;

    for (int krok = 0; krok < 100000; ++krok) {
        const int r = static_cast<int>(los() % 10);
        const bool czekal = f.werdykt_czeka;
        const bool idle = !g.stan().gra_trwa;
        if (r < 4) {
            g.gracz().click(cele[los() % cele.size()]);
        } else if (r < 6) {
            g.gracz().move_to(
                tk::Point{static_cast<int>(los() % 1024), static_cast<int>(los() % 768)});
        } else if (r < (GetParam() ? 8 : 7)) {
            // The host's keys (and some others), Enter the most.
            static constexpr char32_t kKlawisze[] = {13,   13,   13,   27,   8,    32,
                                                     32,   U'1', U'2', U'3', U'4', U'7',
                                                     U'8', U'9', U'w', U'ż', U'A'};
            g.gracz().key(kKlawisze[los() % std::size(kKlawisze)]);
        } else {
            g.czekaj(static_cast<std::int64_t>(std::exp(log_czas(los))));
        }

        const gra::Stan& s = g.stan();
        zaznaczenia += !czekal && f.werdykt_czeka;
        gier += idle && s.gra_trwa;
        ASSERT_GE(s.poziom, 0) << krok;
        ASSERT_LE(s.poziom, 13) << krok;
        ASSERT_LE(werdykty, zaznaczenia) << krok;
        ASSERT_GE(werdykty, zaznaczenia - 1) << krok;
        if (g.teraz() >= 100) {
            ASSERT_EQ(f.nowa_gra->enabled(), !s.gra_trwa) << krok;
        }
        if (!s.gra_trwa) {
            for (tk::Timer* t : zegary_gry) {
                ASSERT_FALSE(t->enabled()) << krok;
            }
        }
        ASSERT_FALSE(g.app().terminated());
    }
    EXPECT_GT(gier, 100);
    EXPECT_GT(werdykty, 100);
    EXPECT_TRUE(g.backend().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Prowadzacy, Wlasciwosci, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Klawiatura" : "Komputer"; });

}  // namespace
