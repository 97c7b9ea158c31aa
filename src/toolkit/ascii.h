// ASCII letter case, for names matched ignoring it (resources, pictures, words of the tool);
// every other character, the bytes of UTF-8 included, stays as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

namespace tk {

// For char and char32_t alike.
template <class C>
requires std::is_integral_v<C>
constexpr C ascii_lower(C c) {
    return (c >= C{'A'} && c <= C{'Z'}) ? static_cast<C>(c - C{'A'} + C{'a'}) : c;
}

// Whether two names are the same but for ASCII letter case.
inline bool same_ascii_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) {
            return false;
        }
    }
    return true;
}

inline std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = ascii_lower(c);
    }
    return out;
}

}  // namespace tk
