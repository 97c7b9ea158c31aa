// On Windows the program is a windowed one: started from the Start menu it has no console, and
// its messages go to "dukatowo.log" in the player's folder; so they do when its output is sent
// to nothing (NUL). Standard output and error pass bytes through unchanged, and the arguments
// come from the wide command line.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "app/platform.h"
#include "toolkit/system.h"

namespace start {

std::vector<std::string> argumenty(int argc, char** argv) {
    tk::binary_standard_streams();
    return tk::utf8_arguments(argc, argv);
}

namespace {

// Whether someone reads the messages: a console, a file or a pipe does; no handle at all, or
// a character device that is no console (NUL, or /dev/null under Wine), does not.
bool wyjscie_czytane(HANDLE h) {
    if (h == nullptr || h == INVALID_HANDLE_VALUE) {
        return false;
    }
    switch (GetFileType(h)) {
        case FILE_TYPE_DISK:
        case FILE_TYPE_PIPE:
            return true;
        case FILE_TYPE_CHAR: {
            DWORD tryb = 0;
            return GetConsoleMode(h, &tryb) != 0;
        }
        default:
            return false;
    }
}

// A program started without standard handles (from a shortcut, the Start menu) gets C streams
// with no descriptor behind them, and the C library refuses to reopen such a stream. They get
// descriptors 1 and 2 on NUL first, so they can be reopened on the log.
void daj_deskryptory() {
    if (_fileno(stderr) >= 0 && _fileno(stdout) >= 0) {
        return;
    }
    const int nul = _wopen(L"NUL", _O_WRONLY | _O_BINARY);
    if (nul < 0) {
        return;
    }
    _dup2(nul, 1);
    _dup2(nul, 2);
    _close(nul);
    stdout->_file = 1;
    stderr->_file = 2;
}

}  // namespace

void dziennik(const std::filesystem::path& folder_gracza) {
    if (wyjscie_czytane(GetStdHandle(STD_ERROR_HANDLE))) {
        return;  // started from a console or with its output taken
    }
    daj_deskryptory();
    const std::filesystem::path log = folder_gracza / L"dukatowo.log";
    if (_wfreopen(log.c_str(), L"ab", stderr) != nullptr) {
        _wfreopen(log.c_str(), L"ab", stdout);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
}

}  // namespace start
