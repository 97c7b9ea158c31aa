// What the program's start does differently on each system (platform_posix.cpp,
// platform_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace start {

// Prepares the player's folder and makes it the working folder: makes it, copies in each
// default file that is missing there and never overwrites one. Messages go to the log when the
// program has no console. Returns a Polish message when the folder cannot be used; empty when
// all is well.
std::string przygotuj_folder_gracza();

// The arguments after the program's name, in UTF-8.
std::vector<std::string> argumenty(int argc, char** argv);

}  // namespace start
