// What the program needs from the operating system beyond files: random bytes for secrets, the
// computer's address on the local network, a word about the firewall, files only their owner
// reads, the command line in UTF-8, and standard streams that pass bytes through unchanged. One
// implementation per system (system_posix.cpp, system_windows.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/files.h"  // utf8_path, path_utf8

namespace tk {

// Fills `bytes` from the system's secure random source; throws std::runtime_error without one.
void random_bytes(std::span<std::uint8_t> bytes);

// The IPv4 address of the first working network interface that is not the loopback one, as
// text; "127.0.0.1" when there is none.
std::string lan_address();

// A line for the player when the system's firewall may keep phones on the network from reaching
// the party server (Polish); empty where no such firewall stands in the way by default.
std::string firewall_hint();

// While an object lives, files this program creates are readable by their owner only.
class OwnerOnlyFiles {
  public:
    OwnerOnlyFiles();
    ~OwnerOnlyFiles();
    OwnerOnlyFiles(const OwnerOnlyFiles&) = delete;
    OwnerOnlyFiles& operator=(const OwnerOnlyFiles&) = delete;

  private:
    unsigned saved_ = 0;
};

// The program's arguments after its name, in UTF-8 whatever the system's code page.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Standard input and output in binary mode, so CR LF written stays CR LF; standard error
// unbuffered, as it always is on Linux, so a message sent to a file or a pipe is there at once
// and not only when the program ends.
void binary_standard_streams();

}  // namespace tk
