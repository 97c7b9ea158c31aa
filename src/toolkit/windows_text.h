// UTF-8 from the UTF-16 of the Windows API, for the toolkit's Windows files only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tk {

inline std::string utf8_from_wide(std::wstring_view w) {
    if (w.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                        nullptr);
    return s;
}

}  // namespace tk
