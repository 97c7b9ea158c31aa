// UTF-8, the encoding of every text the game shows: one code point at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

// U+FFFD, written in place of what cannot be shown.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends one code point as UTF-8 (U+FFFD for a surrogate or anything beyond U+10FFFF).
void append_utf8(std::string& out, char32_t code_point);
// Removes the last code point of UTF-8 text (nothing when it is empty).
void erase_last_utf8(std::string& text);
// Decodes the UTF-8 sequence that starts at `i` and moves `i` past it; a malformed sequence
// (bad lead or continuation byte, cut short, overlong, surrogate, beyond U+10FFFF) gives
// nothing and moves `i` on by one byte.
std::optional<char32_t> decode_utf8(std::string_view text, std::size_t& i);

}  // namespace tk
