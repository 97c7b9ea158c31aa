// Which sound each cue plays by level, built in and from the sound pack.
#include <gtest/gtest.h>

#include "sound/dzwieki.h"

namespace {

// Gives a cue a short name for the tables: "-" when there is no sound, a built-in name as it
// stands, and a pack file without its "Extra/" (6 characters) and ".wav" (4). "Extra/mus_0.wav"
// has 15 characters, so 5 are kept from position 6: "mus_0". A file source shorter than 10
// characters would make the length wrap around.
std::string nazwa(const std::optional<dzwieki::Dzwiek>& d) {
    if (!d) {
        return "-";
    }
    return d->plik ? d->zrodlo.substr(6, d->zrodlo.size() - 10) : d->zrodlo;
}

TEST(Dzwieki, CuesByLevelBuiltInAndFromThePack) {
    struct Wiersz {
        int poziom;
        const char* muzyka;
        const char* pytanie;
        const char* zaznaczenie;
        const char* dobra;
        const char* zla;
    };
    // The levels are picked around the changes of music, between 2 and 3 and between 7 and 8. The
    // crowd and the million's sound are absent because `dobra` does not choose them, even at
    // levels 7 and 12.
    const std::vector<Wiersz> wbudowane{
        {0, "-", "wav_pytanie", "-", "wav_dobra_odp", "wav_zla_odp"},
        {1, "wav_tlo1", "wav_pytanie", "-", "wav_dobra_odp", "wav_zla_odp"},
        {2, "wav_tlo1", "-", "-", "wav_dobra_odp", "wav_zla_odp"},
        {3, "wav_tlo2", "wav_pytanie", "wav_zaznaczenie", "wav_dobra_odp", "wav_zla_odp"},
        {7, "wav_tlo2", "wav_pytanie", "wav_zaznaczenie", "wav_dobra_odp", "wav_zla_odp"},
        {8, "wav_tlo3", "wav_pytanie", "wav_zaznaczenie", "wav_dobra_odp", "wav_zla_odp"},
        {12, "wav_tlo3", "wav_pytanie", "wav_zaznaczenie", "wav_dobra_odp", "wav_zla_odp"},
    };
    // The music's last number restarts at level 8: level 7 has mus_1_5, level 8 mus_2_1. Levels 0
    // and 13 lie outside the game and give no sound.
    const std::vector<Wiersz> pakiet{
        {0, "-", "-", "-", "-", "-"},
        {1, "mus_0", "quest1", "-", "win_0", "lost_0"},
        {2, "mus_0", "-", "-", "win_1", "lost_0"},
        {3, "mus_1_1", "quest1", "sel1", "win_1_1", "lost_1"},
        {6, "mus_1_4", "quest1", "sel4", "win_1_4", "lost_4"},
        {7, "mus_1_5", "quest1", "sel5", "win_2", "lost_5"},
        {8, "mus_2_1", "quest1", "sel1", "win_2_1", "lost_1"},
        {9, "mus_2_2", "quest2", "sel2", "win_2_2", "lost_2"},
        {11, "mus_2_4", "quest4", "sel4", "win_2_4", "lost_4"},
        {12, "mus_2_5", "quest5", "sel5", "-", "lost_6"},
        {13, "-", "-", "-", "-", "-"},
    };
    for (bool z_pakietu : {false, true}) {
        for (const Wiersz& w : z_pakietu ? pakiet : wbudowane) {
            SCOPED_TRACE(std::to_string(w.poziom) + (z_pakietu ? " pack" : ""));
            EXPECT_EQ(nazwa(dzwieki::muzyka(w.poziom, z_pakietu)), w.muzyka);
            EXPECT_EQ(nazwa(dzwieki::pytanie(w.poziom, z_pakietu)), w.pytanie);
            EXPECT_EQ(nazwa(dzwieki::zaznaczenie(w.poziom, z_pakietu)), w.zaznaczenie);
            EXPECT_EQ(nazwa(dzwieki::dobra(w.poziom, z_pakietu)), w.dobra);
            EXPECT_EQ(nazwa(dzwieki::zla(w.poziom, z_pakietu)), w.zla);
        }
    }
    // At a guaranteed sum the crowd, unless the keyboard host plays the pack.
    EXPECT_EQ(nazwa(dzwieki::gwarantowana(7, false, true)), "wav_gwar_tys");
    // One flag alone still gives the crowd; both together give win_2, the same file `dobra` takes
    // from the pack at level 7.
    EXPECT_EQ(nazwa(dzwieki::gwarantowana(7, true, false)), "wav_gwar_tys");
    EXPECT_EQ(nazwa(dzwieki::gwarantowana(7, true, true)), "win_2");
    // Checked on the raw source, because `nazwa` cuts off the folder and the extension and would
    // not notice a wrong one.
    EXPECT_EQ(dzwieki::muzyka(4, true)->zrodlo, "Extra/mus_1_2.wav");
    EXPECT_TRUE(dzwieki::muzyka(4, true)->plik);
}

}  // namespace
