// Checking a WAVE file's structure against its real size.
#include "toolkit/wave.h"

#include <algorithm>
#include <cstdint>

namespace tk {

namespace {

// The caller makes sure that four bytes lie at `at`. Going through unsigned char keeps a byte
// above 0x7F from spreading its sign over the higher bits.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

}  // namespace

bool wave_well_formed(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return false;
    }
    // The stored size leaves out the first 8 bytes. The sum is made in 64 bits, so a size near
    // 2^32 cannot wrap to a small one.
    const std::uint64_t riff_end = std::uint64_t{le32(bytes, 4)} + 8;
    if (riff_end < 12 || riff_end > bytes.size()) {
        return false;
    }
    const std::string_view body = bytes.substr(0, static_cast<std::size_t>(riff_end));
    bool format = false;
    std::size_t at = 12;
    // `at` never passes the end of the body, so this unsigned difference cannot wrap.
    while (body.size() - at >= 8) {
        const std::string_view id = body.substr(at, 4);
        const std::uint32_t size = le32(body, at + 4);
        at += 8;
        if (size > body.size() - at) {
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                return false;
            }
            format = true;
        } else if (id == "data") {
            // The first data chunk ends the walk, and the answer is whether a format chunk came
            // before it.
            return format;
        }
        // Chunks are padded to an even size; the pad of the last one may be missing.
        at += std::min<std::size_t>(size + (size & 1u), body.size() - at);
    }
    return false;
}

std::optional<std::string> load_wave(Files& files, const std::filesystem::path& path) {
    // A file that cannot be read ends like a malformed one, with no value.
    try {
        std::string bytes = files.read(path, kMaxWaveBytes);
        if (wave_well_formed(bytes)) {
            return bytes;
        }
    } catch (const FileError&) {
    }
    return std::nullopt;
}

}  // namespace tk
