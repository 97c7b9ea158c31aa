// Where the player's folder and the default files are on Windows: the user's roaming
// application data (from the known-folder API, never a guessed path), and the defaults in
// "domyslne" beside the program. A copy with "przenosna.txt" beside the program (a portable one,
// say on a USB stick) keeps the player's files in "gracz" beside itself instead.
#include <windows.h>

#include <shlobj.h>

#include <cstdlib>
#include <system_error>

#include "toolkit/player_folder.h"
#include "toolkit/system.h"

namespace tk {

namespace {

std::filesystem::path program_folder() {
    std::wstring buffer(32768, L'\0');
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(n);
    return std::filesystem::path(buffer).parent_path();
}

}  // namespace

std::optional<std::filesystem::path> player_folder(std::string_view name) {
    std::error_code ec;
    const std::filesystem::path program = program_folder();
    if (std::filesystem::is_regular_file(program / L"przenosna.txt", ec)) {
        return program / L"gracz";
    }
    PWSTR folder = nullptr;
    std::optional<std::filesystem::path> p;
    if (SUCCEEDED(
            SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder))) {
        // Folders here are named as their programs are shown: "Dukatowo".
        std::string shown(name);
        if (!shown.empty() && shown[0] >= 'a' && shown[0] <= 'z') {
            shown[0] = static_cast<char>(shown[0] - 'a' + 'A');
        }
        p = std::filesystem::path(folder) / utf8_path(shown);
    }
    CoTaskMemFree(folder);
    return p;
}

std::filesystem::path default_files_folder() {
    if (const wchar_t* dir = _wgetenv(L"DUKATOWO_DOMYSLNE"); dir != nullptr && dir[0] != L'\0') {
        return dir;
    }
    return program_folder() / L"domyslne";
}

}  // namespace tk
