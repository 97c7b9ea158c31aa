// What the program's start does differently on each system (platform_posix.cpp,
// platform_windows.cpp).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace start {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> argumenty(int argc, char** argv);

// Where the program's messages go when it has no console to write them to: a log file in the
// player's folder.
void dziennik(const std::filesystem::path& folder_gracza);

}  // namespace start
