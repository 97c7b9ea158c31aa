/*
 * Returns a view of the page's embedded bytes, without copying.
 */
#include "edytor/strona.h"

extern "C" {
extern const char dk_strona_edytora_begin[];
extern const char dk_strona_edytora_end[];
}

namespace edytor {

std::string_view strona() {
    // The end symbol is exclusive; the view promises no terminating zero.
    return {dk_strona_edytora_begin, dk_strona_edytora_end};
}

}  // namespace edytor
