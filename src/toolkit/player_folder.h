// The player's own folder, where the game keeps its files: the platform says where it is and
// where the installed default files lie; the game prepares it at start by copying in each
// default file that is missing, never overwriting one that is there.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tk {

// ---- the platform's part (player_folder_posix.cpp, player_folder_windows.cpp) ----

// The player's folder of the program `name`, or nothing when the system gives no home folder.
std::optional<std::filesystem::path> player_folder(std::string_view name);

// The folder of the installed default files, found from where the running program lies; an
// override in the environment (for a program run from its build folder) comes first.
std::filesystem::path default_files_folder();

// ---- portable ----

// Makes `player` and copies into it each of `files` that is missing there and present in
// `defaults`. A file that is there in any form (also a link, a folder) is never touched, and
// a copy is written whole or not at all. Refuses a player's folder that is the defaults folder
// or lies inside it (or holds it), so no default file is ever taken for the player's own.
// Returns a Polish message when the folder cannot be used, empty when it is ready; a default
// file that cannot be copied is left for the game to report as missing.
std::string prepare_player_folder(const std::filesystem::path& player,
                                  const std::filesystem::path& defaults,
                                  std::span<const std::string_view> files);

}  // namespace tk
