// Folders of the files service, through the standard library alone (the same on every
// platform), and paths from UTF-8 names.
#include <algorithm>
#include <cerrno>
#include <system_error>

#include "toolkit/files.h"

namespace tk {

namespace fs = std::filesystem;

fs::path utf8_path(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string path_utf8(const fs::path& path) {
    const std::u8string s = path.u8string();
    return std::string(s.begin(), s.end());
}

namespace {

// The sorted names of the entries of `path` that `wanted` takes; none when it cannot be read.
template <class Wanted>
std::vector<std::string> names_in(const fs::path& path, Wanted wanted) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        if (wanted(*it)) {
            out.push_back(path_utf8(it->path().filename()));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> DiskFiles::folders(const fs::path& folder) {
    return names_in(locate(folder), [](const fs::directory_entry& e) {
        std::error_code kind;
        return e.is_directory(kind) && !e.is_symlink(kind);
    });
}

std::vector<std::string> DiskFiles::files_in(const fs::path& folder) {
    return names_in(locate(folder), [](const fs::directory_entry& e) {
        std::error_code kind;
        return e.symlink_status(kind).type() == fs::file_type::regular;
    });
}

void DiskFiles::make_folder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(locate(folder), ec);
    if (ec || !fs::is_directory(locate(folder))) {
        throw FileError(FileError::Kind::WriteFailed, folder,
                        ec ? system_reason(ec) : system_reason(ENOTDIR));
    }
}

bool DiskFiles::remove_folder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(locate(folder), ec);
    return !ec && !fs::exists(fs::symlink_status(locate(folder), ec));
}

}  // namespace tk
