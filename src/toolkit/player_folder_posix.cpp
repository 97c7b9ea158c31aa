// Where the player's folder and the default files are on Linux: the data folder of the XDG
// base directories, and the defaults beside the installed program.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "toolkit/player_folder.h"

namespace tk {

std::optional<std::filesystem::path> player_folder(std::string_view name) {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / name;
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw != nullptr ? pw->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(home) / ".local" / "share" / name;
}

std::filesystem::path default_files_folder() {
    if (const char* dir = std::getenv("DUKATOWO_DOMYSLNE"); dir != nullptr && dir[0] != '\0') {
        return dir;
    }
    // Installed as <prefix>/bin/dukatowo with the defaults in <prefix>/share/dukatowo-domyslne:
    // a folder of their own, never the player's <data home>/dukatowo, whatever the prefix.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return exe.parent_path().parent_path() / "share" / "dukatowo-domyslne";
}

}  // namespace tk
