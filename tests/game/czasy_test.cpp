// The suspense and the pauses for every level, answer letter, host, pack and sound switch,
// against the table of the game's rules: nothing depends on what an earlier question left.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/czasy.h"

namespace {

// One row per level, as the rules give it: the suspense after a click on A and on B, C or D
// (the keyboard host's Enter always gives 50 ms); the pause after a correct answer without the
// pack, with the pack under the computer, with the pack under the keyboard host (-1: none, the
// million follows); and after a code with the crowd's cheer the pause is 6500 ms.
struct Wiersz {
    int poziom;
    int napiecie_a, napiecie_bcd;
    int przerwa, przerwa_pakiet_komputer, przerwa_pakiet_klawiatura;
};

constexpr Wiersz kTabela[] = {
    {1, 1000, 1000, 3500, 1500, 1500},  {2, 1000, 1000, 6500, 6500, 1500},
    {3, 3800, 3500, 3500, 3500, 3500},  {4, 3800, 3500, 3500, 3500, 3500},
    {5, 3800, 3500, 3500, 3500, 3500},  {6, 3800, 3500, 3500, 3500, 3500},
    {7, 3800, 3500, 6500, 6500, 3500},  {8, 3800, 3500, 3500, 3500, 3500},
    {9, 3800, 3500, 3500, 3500, 3500},  {10, 3800, 3500, 3500, 3500, 3500},
    {11, 3800, 3500, 3500, 3500, 3500}, {12, 3800, 3500, -1, -1, -1},
};

TEST(Czasy, EveryCombinationOfLevelLetterHostPackAndSound) {
    for (const Wiersz& w : kTabela) {
        for (int litera = 0; litera < 4; ++litera) {
            for (bool klawiatura : {false, true}) {
                for (bool pakiet : {false, true}) {
                    for (bool dzwiek : {false, true}) {
                        SCOPED_TRACE("level " + std::to_string(w.poziom) + ", letter " +
                                     std::string(1, static_cast<char>('A' + litera)) +
                                     (klawiatura ? ", keyboard host" : ", computer host") +
                                     (pakiet ? ", pack" : "") + (dzwiek ? ", sound" : ""));
                        const czasy::Czasy c =
                            czasy::czasy({w.poziom, litera, klawiatura, pakiet, dzwiek});
                        EXPECT_EQ(c.napiecie, klawiatura    ? 50
                                              : litera == 0 ? w.napiecie_a
                                                            : w.napiecie_bcd);
                        const int przerwa = !pakiet      ? w.przerwa
                                            : klawiatura ? w.przerwa_pakiet_klawiatura
                                                         : w.przerwa_pakiet_komputer;
                        EXPECT_EQ(c.przerwa, przerwa < 0 ? std::nullopt : std::optional(przerwa));
                        // A code is cheered by the crowd only when it can be heard.
                        if (dzwiek && !(pakiet && klawiatura)) {
                            EXPECT_EQ(c.przerwa_po_kodzie, 6500);
                        } else if (przerwa >= 0) {
                            EXPECT_EQ(c.przerwa_po_kodzie, przerwa);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
