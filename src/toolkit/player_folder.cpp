// Preparing the player's folder: missing default files copied in, existing ones left alone.
#include "toolkit/player_folder.h"

#include <cerrno>
#include <system_error>

#include "toolkit/files.h"
#include "toolkit/system.h"

namespace tk {

namespace {

// The largest default file (the question base) is far below this.
constexpr std::size_t kLargestDefault = std::size_t{64} << 20;

// Whether one path is the other or lies inside it, as the system resolves them.
bool overlaps(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ec);
    if (ec) {
        return false;
    }
    const std::filesystem::path cb = std::filesystem::weakly_canonical(b, ec);
    if (ec) {
        return false;
    }
    auto inside = [](const std::filesystem::path& outer, const std::filesystem::path& inner) {
        const std::filesystem::path r = inner.lexically_relative(outer);
        return !r.empty() && *r.begin() != "..";
    };
    return inside(ca, cb) || inside(cb, ca);
}

}  // namespace

std::string prepare_player_folder(const std::filesystem::path& player,
                                  const std::filesystem::path& defaults,
                                  std::span<const std::string_view> files) {
    if (!defaults.empty() && overlaps(player, defaults)) {
        return "Folder gracza „" + path_utf8(player) + "” jest folderem plików domyślnych gry „" +
               path_utf8(defaults) +
               "” albo leży w nim. Gra nie będzie w nim zapisywać. Ustaw XDG_DATA_HOME na inny "
               "folder.";
    }
    std::error_code ec;
    std::filesystem::create_directories(player, ec);
    if (!std::filesystem::is_directory(player, ec)) {
        return "Nie można utworzyć folderu gracza „" + path_utf8(player) + "” (" +
               (ec ? system_reason(ec) : system_reason(ENOTDIR)) + ").";
    }
    DiskFiles from(defaults);
    DiskFiles to(player);
    for (const std::string_view name : files) {
        const std::filesystem::path p = player / name;
        std::error_code st;
        if (std::filesystem::symlink_status(p, st).type() !=
                std::filesystem::file_type::not_found ||
            defaults.empty() || !from.exists(name)) {
            continue;
        }
        try {
            to.write(name, from.read(name, kLargestDefault));
        } catch (const FileError&) {
            // The game says that the file is missing when it needs it.
        }
    }
    return {};
}

}  // namespace tk
