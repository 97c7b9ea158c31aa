// What the platforms' files services share with the portable part (files.cpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tk::detail {

// The reason given for anything that is not a regular file.
extern const char* const kNotRegular;
// The reason given for a file over `limit` bytes.
std::string too_large(std::size_t limit);
// The error number the reasons know that stands for `err` (a system's own numbers for the
// same trouble become one).
int common_error(int err);
// Six letters and digits for a temporary file's name.
std::string temp_suffix();
// Where a write of `path` lands: the file a symbolic link leads to (also through a chain of
// links, also one not there yet), so that the link stays and its target gets the new content.
std::filesystem::path link_target(std::filesystem::path path);
// The folder a file is in ("." for a bare name).
std::filesystem::path folder_of(const std::filesystem::path& path);
// Appends a part read from the file `name`; FileError TooLarge when the text would pass `limit`
// (the file grew since it was measured).
void append_bounded(std::string& text, std::string_view part, std::size_t limit,
                    const std::filesystem::path& name);

}  // namespace tk::detail
