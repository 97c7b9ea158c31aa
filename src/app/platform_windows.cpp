// On Windows the program is a windowed one: started from the Start menu it has no console, and
// its messages go to "dukatowo.log" in the player's folder. Standard output and error pass
// bytes through unchanged, and the arguments come from the wide command line.
#include <windows.h>

#include <cstdio>

#include "app/platform.h"
#include "toolkit/system.h"

namespace start {

std::vector<std::string> argumenty(int argc, char** argv) {
    tk::binary_standard_streams();
    return tk::utf8_arguments(argc, argv);
}

void dziennik(const std::filesystem::path& folder_gracza) {
    const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    if (h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) {
        return;  // started from a console or with its output taken
    }
    const std::filesystem::path log = folder_gracza / L"dukatowo.log";
    if (_wfreopen(log.c_str(), L"ab", stderr) != nullptr) {
        _wfreopen(log.c_str(), L"ab", stdout);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
}

}  // namespace start
