// What the platforms' files services share with the portable part (files.cpp).
#pragma once

#include <cstddef>
#include <string>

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

}  // namespace tk::detail
