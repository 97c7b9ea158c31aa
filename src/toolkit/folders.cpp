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

std::vector<std::string> DiskFiles::folders(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(locate(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_directory(kind) && !it->is_symlink(kind)) {
            out.push_back(path_utf8(it->path().filename()));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> DiskFiles::files_in(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(locate(folder), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->symlink_status(kind).type() == fs::file_type::regular) {
            out.push_back(path_utf8(it->path().filename()));
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

void DiskFiles::make_folder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(locate(folder), ec);
    if (ec || !fs::is_directory(locate(folder))) {
        throw FileError(FileError::Kind::WriteFailed, folder,
                        system_reason(ec ? ec.value() : ENOTDIR));
    }
}

bool DiskFiles::remove_folder(const fs::path& folder) {
    std::error_code ec;
    fs::remove_all(locate(folder), ec);
    return !ec && !fs::exists(fs::symlink_status(locate(folder), ec));
}

}  // namespace tk
