// Which sound each cue plays: the built-in sounds by level, or the files of the extra sound
// pack (folder "Extra") by level when the pack is switched on.
#pragma once

#include <optional>
#include <string>

namespace dzwieki {

struct Dzwiek {
    std::string zrodlo;  // resource name, or file path relative to the working directory
    bool plik = false;
    friend bool operator==(const Dzwiek&, const Dzwiek&) = default;
};

// Each returns nothing where the level has no such sound.
std::optional<Dzwiek> muzyka(int poziom, bool pakiet);
std::optional<Dzwiek> pytanie(int poziom, bool pakiet);
std::optional<Dzwiek> zaznaczenie(int poziom, bool pakiet);
std::optional<Dzwiek> dobra(int poziom, bool pakiet);
std::optional<Dzwiek> zla(int poziom, bool pakiet);
// At a guaranteed sum: the crowd, or the pack's correct-answer sound for the keyboard host.
std::optional<Dzwiek> gwarantowana(int poziom, bool pakiet, bool klawiatura);

// Path of a pack file by its short name ("mus_0" -> "Extra/mus_0.wav").
std::string plik_pakietu(const std::string& nazwa);

}  // namespace dzwieki
