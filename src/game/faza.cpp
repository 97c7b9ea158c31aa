// The one place where the game's phase changes.
#include "game/Unit1.h"

void TForm1::ustaw_faze(gra::Faza f) {
    faza_ = f;
    const gra::OpisFazy& o = gra::opis_fazy(f);
    for (int i = 0; i < gra::kZegarow; ++i) {
        const auto z = static_cast<gra::Zegar>(i);
        tk::Timer& t = *zegary[static_cast<std::size_t>(i)].zegar;
        if (o.zegar == z) {
            t.start();  // one already running goes on from where it was
        } else if ((o.moga_trwac & gra::bit(z)) == 0) {
            t.stop();
        }
    }
}
