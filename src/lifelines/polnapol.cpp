/*
 * Picks a wrong answer, either by redrawing until the draw misses the correct one or by scanning
 * for the first wrong answer still visible.
 */
#include "lifelines/polnapol.h"

namespace kola {

int ktora_zostaje(int poprawna, const Losuj& losuj) {
    int i = losuj(4);
    while (i == poprawna) {
        i = losuj(4);
    }
    return i;
}

int zostala_zla(int poprawna, const Usuniete& usuniete) {
    int pierwsza_zla = -1;
    for (int i = 0; i < 4; ++i) {
        if (i == poprawna) {
            continue;
        }
        if (!usuniete[i]) {
            return i;
        }
        if (pierwsza_zla < 0) {
            pierwsza_zla = i;
        }
    }
    return pierwsza_zla;
}

}  // namespace kola
