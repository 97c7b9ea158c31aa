// WAVE files from outside the program (a sound pack): checked before any decoder sees them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/files.h"

namespace tk {

// A sound file larger than this is refused: several minutes of CD-quality sound.
inline constexpr std::size_t kMaxWaveBytes = 32u << 20;

// Whether `bytes` are a RIFF/WAVE file whose RIFF size and every chunk's size lie within the
// bytes, with a format chunk of at least 16 bytes before a data chunk. A decoder given such a
// file never reads or allocates for more than the file holds.
bool wave_well_formed(std::string_view bytes);

// The bytes of a sound file when it can be read within kMaxWaveBytes and is well formed.
std::optional<std::string> load_wave(Files& files, const std::filesystem::path& path);

}  // namespace tk
