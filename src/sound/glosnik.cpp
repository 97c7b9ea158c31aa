/*
 * Routes cues by `plik`: paths through the application, which loads the wave, names straight to
 * the sound channel.
 */
#include "sound/glosnik.h"

namespace dzwieki {

void Glosnik::graj(std::string_view zasob, bool petla) {
    app_.sound().play_resource(zasob, petla);
}

void Glosnik::graj(const std::optional<Dzwiek>& d, bool petla) {
    // Returns without touching the channel, so nothing already playing is stopped here.
    if (!d) {
        return;
    }
    if (d->plik) {
        app_.play_file(d->zrodlo, petla);
    } else {
        app_.sound().play_resource(d->zrodlo, petla);
    }
}

}  // namespace dzwieki
