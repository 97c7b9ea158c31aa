#include <windows.h>

#include <cstdlib>

#include "support/system.h"

namespace wsparcie {

// Named pipes live in their own namespace, never in a folder.
bool zrob_potok(const std::filesystem::path&) { return false; }

// A symbolic link (to a device, as elsewhere) is a reparse point, which the files service must
// refuse; making one may need rights a test does not have.
bool zrob_urzadzenie(const std::filesystem::path& p) {
    return CreateSymbolicLinkW(p.c_str(), L"\\\\.\\NUL",
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0;
}

void ustaw_zmienna(const char* nazwa, const char* wartosc) { ::_putenv_s(nazwa, wartosc); }

}  // namespace wsparcie

namespace wsparcie {

bool cp1250_systemu(unsigned char bajt, std::string& utf8, bool& przypisany) {
    const char in = static_cast<char>(bajt);
    wchar_t w[4] = {};
    const int n = MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, w, 4);
    // The system maps the unassigned bytes to private characters instead of refusing them.
    przypisany = n > 0 && !(w[0] >= 0xE000 && w[0] <= 0xF8FF);
    char out[8] = {};
    const int m = przypisany ? WideCharToMultiByte(CP_UTF8, 0, w, n, out, sizeof out, nullptr, nullptr) : 0;
    utf8.assign(out, static_cast<std::size_t>(m));
    return true;
}

}  // namespace wsparcie
