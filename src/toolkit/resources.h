// Built-in resources: every picture, sound and font is compiled into the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/ascii.h"
#include "toolkit/image.h"

namespace tk {

enum class ResourceKind { Png, Jpeg, Bitmap, Wave, Font };

struct Resource {
    std::string_view name;  // as the game asks for it, e.g. "wav_wstep"; matched ignoring case
    ResourceKind kind;
    std::span<const std::uint8_t> data;
};

// The table of pictures and sounds, generated at build time by the asset generator
// (library dk_assets). Programs that need no pictures link dk_no_assets instead.
std::span<const Resource> builtin_resources();

// The two embedded fonts: "sans" (DejaVu Sans) and "sans_bold" (DejaVu Sans Bold), library
// dk_fonts.
std::span<const Resource> builtin_fonts();

// Resource names match ignoring ASCII letter case.
inline bool same_resource_name(std::string_view a, std::string_view b) {
    return same_ascii_letters(a, b);
}

// Finds a resource by name, ignoring case, and kind (any kind when `kind` is empty). Null when
// there is none. Inline so that the toolkit library itself never needs the generated table:
// only the programs that link one of the tables call it.
inline const Resource* find_resource(std::string_view name,
                                     std::optional<ResourceKind> kind = std::nullopt) {
    for (const Resource& r : builtin_resources()) {
        if ((!kind || r.kind == *kind) && same_resource_name(r.name, name)) {
            return &r;
        }
    }
    return nullptr;
}

// The built-in copy of a picture painted at `factor` times the layout's resolution, named
// "<name>@<factor>x", decoded with its transparency; nothing when there is none.
inline std::optional<Image> builtin_sharp_picture(std::string_view name, int factor) {
    const std::string wanted = std::string(name) + "@" + std::to_string(factor) + "x";
    const Resource* r = find_resource(wanted);
    if (r == nullptr) {
        return std::nullopt;
    }
    try {
        switch (r->kind) {
            case ResourceKind::Png:
                return decode_png_image(r->data);
            case ResourceKind::Jpeg:
                return decode_jpeg(r->data);
            case ResourceKind::Bitmap:
                return decode_bmp(r->data);
            default:
                return std::nullopt;
        }
    } catch (const ImageError&) {
        return std::nullopt;
    }
}

}  // namespace tk
