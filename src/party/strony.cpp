/*
 * Gives the two pages as views of the bytes between linked-in begin and end symbols, so nothing is
 * copied and no terminating zero is needed.
 */
#include "party/strony.h"

extern "C" {
extern const char dk_strona_prowadzacego_begin[];
extern const char dk_strona_prowadzacego_end[];
extern const char dk_strona_publicznosci_begin[];
extern const char dk_strona_publicznosci_end[];
}

namespace impreza {

std::string_view strona_prowadzacego() {
    return {dk_strona_prowadzacego_begin, dk_strona_prowadzacego_end};
}

std::string_view strona_publicznosci() {
    return {dk_strona_publicznosci_begin, dk_strona_publicznosci_end};
}

}  // namespace impreza
