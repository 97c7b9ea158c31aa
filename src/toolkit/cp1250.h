// Windows-1250, the encoding of the game's data files, and its conversion to and from the UTF-8
// that the game and the screen use.
#pragma once

#include <string>
#include <string_view>

namespace tk {

// Windows-1250 <-> UTF-8. Every byte maps to one code point (the few unassigned bytes map to
// U+FFFD on the way out and are dropped when converting back); characters with no
// Windows-1250 byte are dropped.
std::string cp1250_to_utf8(std::string_view bytes);
std::string utf8_to_cp1250(std::string_view utf8);
// The Windows-1250 byte of one code point, or -1 when it has none.
int cp1250_byte(char32_t code_point);

}  // namespace tk
