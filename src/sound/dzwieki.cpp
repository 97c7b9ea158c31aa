/*
 * Turns a level and the pack switch into the source of a sound; playing it is left to the caller.
 * With the pack on, a cue reads its own column of one table, and an empty cell gives no sound
 * rather than the built-in one. With it off, level thresholds pick a resource name.
 */
#include "sound/dzwieki.h"

#include <array>
#include <string_view>

namespace dzwieki {

namespace {

struct Wiersz {
    std::string_view muzyka, pytanie, zaznaczenie, dobra, zla;
};

// Pack files by level 1..12; "" where the level has none.
constexpr std::array<Wiersz, 12> kPakiet{{
    {"mus_0", "quest1", "", "win_0", "lost_0"},
    {"mus_0", "", "", "win_1", "lost_0"},
    {"mus_1_1", "quest1", "sel1", "win_1_1", "lost_1"},
    {"mus_1_2", "quest1", "sel2", "win_1_2", "lost_2"},
    {"mus_1_3", "quest1", "sel3", "win_1_3", "lost_3"},
    {"mus_1_4", "quest1", "sel4", "win_1_4", "lost_4"},
    {"mus_1_5", "quest1", "sel5", "win_2", "lost_5"},
    {"mus_2_1", "quest1", "sel1", "win_2_1", "lost_1"},
    {"mus_2_2", "quest2", "sel2", "win_2_2", "lost_2"},
    {"mus_2_3", "quest3", "sel3", "win_2_3", "lost_3"},
    {"mus_2_4", "quest4", "sel4", "win_2_4", "lost_4"},
    {"mus_2_5", "quest5", "sel5", "", "lost_6"},
}};

// `pole` selects the column, so one lookup serves all five cues: level 3 with `&Wiersz::dobra`
// reads row 2, "win_1_1", and gives "Extra/win_1_1.wav".
std::optional<Dzwiek> z_pakietu(int poziom, std::string_view Wiersz::*pole) {
    // Must come before the table is indexed: level 0 would become a huge index once -1 is cast.
    if (poziom < 1 || poziom > 12) {
        return std::nullopt;
    }
    const std::string_view nazwa = kPakiet[static_cast<std::size_t>(poziom - 1)].*pole;
    if (nazwa.empty()) {
        return std::nullopt;
    }
    return Dzwiek{plik_pakietu(std::string(nazwa)), true};
}

std::optional<Dzwiek> wbudowany(std::string_view nazwa) {
    return Dzwiek{std::string(nazwa), false};
}

}  // namespace

std::optional<Dzwiek> gwarantowana(int poziom, bool pakiet, bool klawiatura) {
    if (pakiet && klawiatura) {
        // Gives nothing at level 12, whose cell in this column is empty.
        return dobra(poziom, pakiet);
    }
    return Dzwiek{"wav_gwar_tys"};
}

std::string plik_pakietu(const std::string& nazwa) {
    return "Extra/" + nazwa + ".wav";
}

std::optional<Dzwiek> muzyka(int poziom, bool pakiet) {
    if (pakiet) {
        return z_pakietu(poziom, &Wiersz::muzyka);
    }
    if (poziom < 1) {
        return std::nullopt;
    }
    if (poziom <= 2) {
        return wbudowany("wav_tlo1");
    }
    // Levels 3..7 share one track; 8 and up, with no upper bound, take the other.
    return wbudowany(poziom <= 7 ? "wav_tlo2" : "wav_tlo3");
}

std::optional<Dzwiek> pytanie(int poziom, bool pakiet) {
    if (pakiet) {
        return z_pakietu(poziom, &Wiersz::pytanie);
    }
    // Only level 2 goes without; level 1 has this sound, though `zaznaczenie` skips both.
    return poziom == 2 ? std::nullopt : wbudowany("wav_pytanie");
}

std::optional<Dzwiek> zaznaczenie(int poziom, bool pakiet) {
    if (pakiet) {
        return z_pakietu(poziom, &Wiersz::zaznaczenie);
    }
    return poziom <= 2 ? std::nullopt : wbudowany("wav_zaznaczenie");
}

std::optional<Dzwiek> dobra(int poziom, bool pakiet) {
    if (pakiet) {
        return z_pakietu(poziom, &Wiersz::dobra);
    }
    return wbudowany("wav_dobra_odp");
}

std::optional<Dzwiek> zla(int poziom, bool pakiet) {
    if (pakiet) {
        return z_pakietu(poziom, &Wiersz::zla);
    }
    return wbudowany("wav_zla_odp");
}

}  // namespace dzwieki
