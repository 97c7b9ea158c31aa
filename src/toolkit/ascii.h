// ASCII letter case, for names matched ignoring it (resources, pictures, words of the tool);
// every other character, the bytes of UTF-8 included, stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace tk {

// For char and char32_t alike.
template <class C>
constexpr C ascii_lower(C c) {
    return (c >= C{'A'} && c <= C{'Z'}) ? static_cast<C>(c - C{'A'} + C{'a'}) : c;
}

inline std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = ascii_lower(c);
    }
    return out;
}

}  // namespace tk
