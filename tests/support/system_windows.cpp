#include <windows.h>

#include <cstdlib>

#include "support/system.h"

namespace wsparcie {

// Named pipes live in their own namespace, never in a folder.
bool zrob_potok(const std::filesystem::path&) {
    return false;
}

// A symbolic link is a reparse point, which the files service must refuse whatever it points
// to (here a file of its own folder); making one may need rights a test does not have.
bool zrob_urzadzenie(const std::filesystem::path& p) {
    const std::filesystem::path cel = p.parent_path() / "cel_linku";
    HANDLE h = CreateFileW(cel.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
    }
    if (CreateSymbolicLinkW(p.c_str(), cel.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ==
        0) {
        return false;
    }
    // Wine makes a link that does not show as a reparse point and leads nowhere: not the case
    // to test.
    const DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

void ustaw_zmienna(const char* nazwa, const char* wartosc) {
    ::_putenv_s(nazwa, wartosc);
}

}  // namespace wsparcie

namespace wsparcie {

bool cp1250_systemu(unsigned char bajt, std::string& utf8, bool& przypisany) {
    const char in = static_cast<char>(bajt);
    wchar_t w[4] = {};
    const int n = MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, w, 4);
    // The system maps the unassigned bytes to the control character of the same number (or a
    // private one) instead of refusing them.
    przypisany = n > 0 && !(w[0] >= 0xE000 && w[0] <= 0xF8FF) &&
                 !(bajt >= 0x80 && bajt <= 0x9F && w[0] == bajt);
    char out[8] = {};
    const int m =
        przypisany ? WideCharToMultiByte(CP_UTF8, 0, w, n, out, sizeof out, nullptr, nullptr) : 0;
    utf8.assign(out, static_cast<std::size_t>(m));
    return true;
}

}  // namespace wsparcie
