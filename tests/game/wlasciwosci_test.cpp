// Long random sessions at a person's pace, with both hosts and the sound pack on and off: after
// every step what must always hold, and after a minute left alone the game at rest where a
// person can go on.
#include <gtest/gtest.h>

#include "support/sesja.h"

namespace {

struct Przebieg {
    const char* nazwa;
    bool klawiatura;
    bool pakiet;
    bool tudum;
    std::uint64_t ziarno;
};

class Wlasciwosci : public ::testing::TestWithParam<Przebieg> {};

TEST_P(Wlasciwosci, RandomSessionStaysConsistentAndNeverFreezes) {
    const Przebieg& p = GetParam();
    wsparcie::Sesja sesja(
        {.klawiatura = p.klawiatura, .pakiet = p.pakiet, .tudum = p.tudum, .ziarno = p.ziarno});
    constexpr long kKrokow = 60000;
    for (long krok = 0; krok < kKrokow; ++krok) {
        const std::string blad = sesja.krok();
        ASSERT_TRUE(blad.empty()) << "step " << krok << ", seed " << p.ziarno << ": " << blad
                                  << "\nlast actions:\n"
                                  << sesja.historia();
    }
    const auto& l = sesja.liczniki();
    EXPECT_GT(l.gier, 100);
    EXPECT_GT(l.werdyktow, 300);
    EXPECT_GT(l.kol, 100);
    EXPECT_GT(l.kodow, 20);
    EXPECT_GT(l.ciszy, 100);
    EXPECT_GT(l.milionow, 0);
}

INSTANTIATE_TEST_SUITE_P(Sesje, Wlasciwosci,
                         ::testing::Values(Przebieg{"Komputer", false, false, false, 1},
                                           Przebieg{"KomputerPakiet", false, true, false, 2},
                                           Przebieg{"Klawiatura", true, false, false, 3},
                                           Przebieg{"KlawiaturaPakietTudum", true, true, true, 4}),
                         [](const auto& info) { return std::string(info.param.nazwa); });

}  // namespace
