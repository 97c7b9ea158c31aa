/*
 * Lists two fonts as named resources, each given by the begin and end symbols around its bytes.
 */
#include <array>

#include "toolkit/resources.h"

extern "C" {
extern const std::uint8_t dk_font_sans_begin[];
extern const std::uint8_t dk_font_sans_end[];
extern const std::uint8_t dk_font_sans_bold_begin[];
extern const std::uint8_t dk_font_sans_bold_end[];
}

namespace tk {

std::span<const Resource> builtin_fonts() {
    // Static because the returned span only points at this array, which must outlive the call.
    static const std::array<Resource, 2> fonts{{
        {"sans", ResourceKind::Font, {dk_font_sans_begin, dk_font_sans_end}},
        {"sans_bold", ResourceKind::Font, {dk_font_sans_bold_begin, dk_font_sans_bold_end}},
    }};
    return fonts;
}

}  // namespace tk
