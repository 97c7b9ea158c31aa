// Text files of the game: reading with any line end, atomic writing.
#include "toolkit/textfile.h"

#include <cerrno>

namespace tk {

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR LF is one line end, so it is skipped whole; "a\r\n\r\nb" gives "a", "" and "b".
            // The bound lets a CR be the very last byte.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // After a closing line end `start` equals the size, so "a\n" gives one line and no empty one
    // behind it.
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

std::vector<std::string> read_lines(Files& files, const std::filesystem::path& path,
                                    std::size_t limit) {
    return split_lines(files.read(path, limit));
}

namespace {

// The last line gets its end too, so split_lines gives back the same list as long as no line holds
// a CR or LF itself. An empty list makes an empty file.
std::string with_line_ends(const std::vector<std::string>& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

}  // namespace

void write_lines(Files& files, const std::filesystem::path& path,
                 const std::vector<std::string>& lines) {
    files.write(path, with_line_ends(lines));
}

std::vector<std::string> read_lines(const std::filesystem::path& path, std::size_t limit) {
    DiskFiles files;
    return read_lines(files, path, limit);
}

void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    DiskFiles files;
    write_lines(files, path, lines);
}

}  // namespace tk
