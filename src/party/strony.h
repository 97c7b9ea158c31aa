// The host's and the audience's pages, built into the program.
#pragma once

#include <string_view>

namespace impreza {

std::string_view strona_prowadzacego();
std::string_view strona_publicznosci();

}  // namespace impreza
