// The secrets of party mode: the host's and the audience's tokens in the addresses, and the
// phones' device identifiers.
#pragma once

#include <string>
#include <string_view>

namespace impreza {

// 128 bits from the kernel's random source, as 32 lower-case hex digits. Throws when the
// kernel gives none (the party must not start with a guessable token).
std::string nowy_token();

// Compares in time that depends only on the length of `wlasciwy`, not on where the two differ.
bool token_zgodny(std::string_view podany, std::string_view wlasciwy);

}  // namespace impreza
