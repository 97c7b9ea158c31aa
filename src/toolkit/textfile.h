// Text files of the game: Windows-1250 bytes, any line end on reading, CR LF on writing, read
// and written through the files service.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/files.h"

namespace tk {

// Splits text at CR LF, CR or LF. A last line without an end is a line; empty text has no
// lines. Bytes are kept as they are.
std::vector<std::string> split_lines(std::string_view text);

// Reads a whole file of at most `limit` bytes through the files service and splits it into
// lines. Throws FileError.
std::vector<std::string> read_lines(Files& files, const std::filesystem::path& path,
                                    std::size_t limit);

// Writes every line followed by CR LF, replacing the file atomically through the files
// service. Throws FileError(WriteFailed) and keeps the old file on any failure.
void write_lines(Files& files, const std::filesystem::path& path,
                 const std::vector<std::string>& lines);

// The same on paths as given (relative to the working directory), for the tools.
std::vector<std::string> read_lines(const std::filesystem::path& path,
                                    std::size_t limit = SIZE_MAX);
void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Windows-1250 <-> UTF-8. Every byte maps to one code point (the few unassigned bytes map to
// U+FFFD on the way out and are dropped when converting back); characters with no
// Windows-1250 byte are dropped.
std::string cp1250_to_utf8(std::string_view bytes);
std::string utf8_to_cp1250(std::string_view utf8);
// The Windows-1250 byte of one code point, or -1 when it has none.
int cp1250_byte(char32_t code_point);
// Appends one code point as UTF-8.
void append_utf8(std::string& out, char32_t code_point);
// Removes the last code point of UTF-8 text (nothing when it is empty).
void erase_last_utf8(std::string& text);
// Decodes the UTF-8 sequence that starts at `i` and moves `i` past it; a malformed sequence
// (bad lead or continuation byte, cut short, overlong, surrogate, beyond U+10FFFF) gives
// nothing and moves `i` on by one byte.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i);

}  // namespace tk
