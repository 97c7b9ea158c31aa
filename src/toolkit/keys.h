// Keys as the application hands them to key handlers: the control keys by their ASCII codes,
// everything printable as the character typed (decoded from UTF-8 by the backend, so Polish
// letters arrive whole).
#pragma once

namespace tk::keys {

inline constexpr char32_t Backspace = 8;
inline constexpr char32_t Enter = 13;
inline constexpr char32_t Escape = 27;
inline constexpr char32_t Space = 32;
inline constexpr char32_t Delete = 127;

}  // namespace tk::keys
