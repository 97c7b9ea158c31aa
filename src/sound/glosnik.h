// The game's one sound channel: a built-in sound by name, or a cue from the cue tables (a
// built-in sound or a file of the extra pack). Callers test the sound switch first.
#pragma once

#include <optional>
#include <string_view>

#include "sound/dzwieki.h"
#include "toolkit/application.h"

namespace dzwieki {

class Glosnik {
  public:
    explicit Glosnik(tk::Application& app) : app_(app) {}

    void graj(std::string_view zasob, bool petla = false);
    // Nothing where the level has no such sound.
    void graj(const std::optional<Dzwiek>& d, bool petla = false);

  private:
    tk::Application& app_;
};

}  // namespace dzwieki
