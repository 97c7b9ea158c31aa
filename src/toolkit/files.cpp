// The files service: what every system shares (reasons in words, where files are, the names of
// temporary files and removing the ones a crash left behind). Reading and writing are in
// files_posix.cpp and files_windows.cpp.
#include "toolkit/files.h"

#include <cerrno>
#include <random>

#include "toolkit/files_platform.h"

namespace tk {

namespace detail {

// Supplies the wording of failures and the handling of temporary file names for the disk service.
// The names made for temporary files and the check that recognises them share one pattern, so a
// change to the suffix length or its characters has to be made in both. A write first follows
// links to the real target and then creates its temporary file in that target's folder. Setting a
// file aside goes through the abstract service, so it works with any implementation whose rename
// refuses to replace.
const char* const kNotRegular = "to nie jest zwykły plik";

// The shifts round down, so a limit of 1572864 bytes (1.5 MB) is reported as 1 MB.
std::string too_large(std::size_t limit) {
    if (limit >= (1u << 20)) {
        return "plik jest większy niż " + std::to_string(limit >> 20) + " MB";
    }
    if (limit >= (1u << 10)) {
        return "plik jest większy niż " + std::to_string(limit >> 10) + " kB";
    }
    return "plik jest większy niż " + std::to_string(limit) + " bajtów";
}

std::string temp_suffix() {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, seeded on first use, so concurrent writes need no lock.
    thread_local std::mt19937 gen{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    // The length must stay six: is_leftover and leftover_of count on it.
    std::string s(6, 'X');
    for (char& c : s) {
        c = kChars[pick(gen)];
    }
    return s;
}

std::filesystem::path link_target(std::filesystem::path path) {
    // The hop limit ends a cycle of links; the path reached by then is returned.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        // A path that is not there is no symlink either, so a dangling link yields its missing
        // target, which a write can then create.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) {
            break;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            break;
        }
        // A relative target counts from the link's own folder: a/link pointing to b.txt gives
        // a/b.txt.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Needs text.size() <= limit on entry, since the unsigned subtraction would wrap otherwise. On
// failure the text is left unchanged.
void append_bounded(std::string& text, std::string_view part, std::size_t limit,
                    const std::filesystem::path& name) {
    // The file may have grown since it was measured.
    if (part.size() > limit - text.size()) {
        throw FileError(FileError::Kind::TooLarge, name, too_large(limit));
    }
    text.append(part);
}

}  // namespace detail

std::string system_reason(const std::error_code& ec) {
    return system_reason(ec.default_error_condition().value());
}

std::string system_reason(int err) {
    switch (detail::common_error(err)) {
        case EACCES:
        case EPERM:
            return "brak uprawnień";
        case ENOSPC:
            return "brak miejsca na dysku";
        case ENOENT:
        case ENOTDIR:
            return "nie ma takiego pliku ani folderu";
        case EROFS:
            return "system plików jest tylko do odczytu";
        case EISDIR:
            return "w tym miejscu jest folder, a nie plik";
        case EBUSY:
            return "plik jest otwarty w innym programie";
        case EEXIST:
            return "plik albo folder o tej nazwie już jest";
        default:
            return "błąd systemu nr " + std::to_string(err);
    }
}

std::filesystem::path DiskFiles::locate(const std::filesystem::path& path) const {
    return root_.empty() ? path : root_ / path;
}

bool DiskFiles::is_leftover(std::string_view file, std::string_view name) {
    constexpr std::string_view kTmp = ".tmp";
    // For "a.txt" the prefix is 1 + 5 + 4 = 10, so only 16-character names can match, such as
    // ".a.txt.tmpAb3dE9". Testing the size first keeps the indexing and substr calls in range.
    const std::size_t prefix = 1 + name.size() + kTmp.size();
    if (file.size() != prefix + 6 || file[0] != '.' || file.substr(1, name.size()) != name ||
        file.substr(1 + name.size(), kTmp.size()) != kTmp) {
        return false;
    }
    for (const char c : file.substr(prefix)) {
        const bool alnum =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

std::string DiskFiles::leftover_of(std::string_view file) {
    constexpr std::size_t kTail = 4 + 6;  // ".tmp" and six letters or digits
    // At least one character must remain for the name; this also keeps the subtraction below from
    // wrapping.
    if (file.size() <= 1 + kTail) {
        return {};
    }
    const std::string_view name = file.substr(1, file.size() - 1 - kTail);
    return is_leftover(file, name) ? std::string(name) : std::string();
}

std::filesystem::path set_aside(Files& files, const std::filesystem::path& path,
                                std::string_view suffix) {
    std::string reason;
    for (int n = 1; n <= 99; ++n) {
        std::filesystem::path aside = path;
        aside += suffix;
        if (n > 1) {
            aside += '.';
            aside += std::to_string(n);
        }
        try {
            // The rename itself finds out whether the name is taken, so no separate test comes
            // before it.
            files.rename_new(path, aside);
            return aside;
        } catch (const FileError& e) {
            reason = e.what();
            // An older copy keeps its name; any other failure would only repeat.
            std::error_code ec;
            // The service's paths may be relative to its root, hence locate. symlink_status does
            // not follow links, so even a dangling link counts as a taken name and the next number
            // is tried.
            if (!std::filesystem::exists(
                    std::filesystem::symlink_status(files.locate(aside), ec))) {
                break;
            }
        }
    }
    // Reached after a failure with the name free, or when all 99 names are taken; the reason is
    // that of the last attempt.
    throw FileError(FileError::Kind::WriteFailed, path, reason);
}

int DiskFiles::remove_leftovers(std::span<const std::string_view> names) {
    int removed = 0;
    for (const std::string_view name : names) {
        const std::filesystem::path path = locate(std::filesystem::path(name));
        const std::filesystem::path folder = detail::folder_of(path);
        const std::string file = path.filename().string();
        std::error_code ec;
        // With the error code given, a folder that cannot be opened yields an empty range, and the
        // next name is tried.
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            // The name is checked before the file is touched, and links or folders with a matching
            // name stay. A failed removal is not counted.
            if (is_leftover(entry.path().filename().string(), file) &&
                entry.symlink_status(ec).type() == std::filesystem::file_type::regular &&
                std::filesystem::remove(entry.path(), ec)) {
                ++removed;
            }
        }
    }
    return removed;
}

}  // namespace tk
