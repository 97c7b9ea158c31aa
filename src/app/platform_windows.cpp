// On Windows the program prepares the player's folder itself: %APPDATA%\Dukatowo (from the
// known-folder API), or the program's own folder when a file "przenosna.txt" lies beside the
// program (a portable copy on a USB stick). The defaults come from the "domyslne" folder beside
// the program. A program without a console writes its messages to "dukatowo.log" there.
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/platform.h"
#include "toolkit/system.h"

namespace start {

namespace {

namespace fs = std::filesystem;

fs::path folder_programu() {
    std::wstring bufor(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, bufor.data(), static_cast<DWORD>(bufor.size()));
    bufor.resize(n);
    return fs::path(bufor).parent_path();
}

fs::path dane_aplikacji() {
    PWSTR sciezka = nullptr;
    fs::path p;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &sciezka))) {
        p = sciezka;
    }
    CoTaskMemFree(sciezka);
    return p;
}

// Without a console (started from the Start menu) standard error leads nowhere.
void dziennik_bez_konsoli(const fs::path& folder) {
    const HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    if (h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN) {
        return;
    }
    const fs::path log = folder / L"dukatowo.log";
    if (_wfreopen(log.c_str(), L"ab", stderr) != nullptr) {
        _wfreopen(log.c_str(), L"ab", stdout);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
}

}  // namespace

std::string przygotuj_folder_gracza() {
    tk::binary_standard_streams();
    const fs::path program = folder_programu();
    std::error_code ec;
    const bool przenosna = fs::is_regular_file(program / L"przenosna.txt", ec);
    const fs::path folder = przenosna ? program : dane_aplikacji() / L"Dukatowo";
    if (folder.empty() || (!fs::create_directories(folder, ec) && ec)) {
        return "Nie można utworzyć folderu gracza „" + tk::path_utf8(folder) + "”.";
    }
    dziennik_bez_konsoli(folder);
    const fs::path domyslne = program / L"domyslne";
    for (const wchar_t* plik :
         {L"conf.cfg", L"q.dkw", L"scores.dkw", L"pytania.pdm", L"home.htm"}) {
        const fs::path z = domyslne / plik;
        const fs::path do_ = folder / plik;
        // Never over an existing file: the copy fails when one is there.
        if (fs::exists(z, ec) && !fs::exists(do_, ec)) {
            CopyFileW(z.c_str(), do_.c_str(), TRUE);
        }
    }
    if (!SetCurrentDirectoryW(folder.c_str())) {
        return "Nie można otworzyć folderu gracza „" + tk::path_utf8(folder) + "”.";
    }
    return {};
}

std::vector<std::string> argumenty(int argc, char** argv) {
    return tk::utf8_arguments(argc, argv);
}

}  // namespace start
