// The editor's page, built into the program.
#pragma once

#include <string_view>

namespace edytor {

std::string_view strona();

}  // namespace edytor
