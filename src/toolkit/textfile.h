// Text files of the game: Windows-1250 bytes, any line end on reading, CR LF on writing, read
// and written through the files service.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/files.h"

namespace tk {

// Splits text at CR LF, CR or LF. A last line without an end is a line; empty text has no
// lines. Bytes are kept as they are.
std::vector<std::string> split_lines(std::string_view text);

// Reads a whole file of at most `limit` bytes through the files service and splits it into
// lines. Throws FileError.
std::vector<std::string> read_lines(Files& files, const std::filesystem::path& path,
                                    std::size_t limit);

// Writes every line followed by CR LF, replacing the file atomically through the files
// service. Throws FileError(WriteFailed) and keeps the old file on any failure.
void write_lines(Files& files, const std::filesystem::path& path,
                 const std::vector<std::string>& lines);

// The same on paths as given (relative to the working directory), for the tools.
std::vector<std::string> read_lines(const std::filesystem::path& path,
                                    std::size_t limit = SIZE_MAX);
void write_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace tk
