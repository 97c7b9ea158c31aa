#include "game/czasy.h"

#include "game/drabinka.h"

namespace czasy {

Czasy czasy(const Warunki& w) {
    Czasy c;
    if (w.klawiatura) {
        c.napiecie = 50;  // the host called it: the verdict comes at once
    } else {
        c.napiecie = w.poziom <= 2 ? 1000 : (w.litera == 0 ? 3800 : 3500);
    }
    // At a guaranteed sum the crowd cheers for 6.5 s; the keyboard host with the pack hears the
    // pack's correct-answer sound instead, and the pause is that of the rungs around it (1.5 s
    // after the first question with the pack, 3.5 s elsewhere).
    const bool tlum = drabinka::gwarantowana(w.poziom) && !(w.pakiet && w.klawiatura);
    if (w.poziom == 12) {
        c.przerwa.reset();
    } else if (tlum) {
        c.przerwa = 6500;
    } else if (w.pakiet && w.poziom <= 2) {
        c.przerwa = 1500;
    } else {
        c.przerwa = 3500;
    }
    // A code cheers like a guaranteed sum when the crowd can be heard; otherwise it waits as a
    // correct answer at this level would.
    const bool tlum_po_kodzie = w.dzwiek && !(w.pakiet && w.klawiatura);
    c.przerwa_po_kodzie = tlum_po_kodzie ? 6500 : c.przerwa.value_or(3500);
    return c;
}

}  // namespace czasy
