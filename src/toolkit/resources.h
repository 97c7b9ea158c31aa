// Built-in resources: every picture, sound and font is compiled into the program.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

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

// The two embedded fonts: "sans" (DejaVu Sans) and "sans_bold" (DejaVu Sans Bold), library dk_fonts.
std::span<const Resource> builtin_fonts();

// Finds a resource by name, ignoring ASCII letter case, and kind. Null when there is none.
const Resource* find_resource(std::string_view name, ResourceKind kind);
// Finds a resource by name, ignoring case, whatever its kind.
const Resource* find_resource(std::string_view name);

}  // namespace tk
