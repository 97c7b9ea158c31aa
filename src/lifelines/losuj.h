// The random source the lifelines draw from: uniform over 0..n-1 for the n given. The game passes
// its one generator; tests pass a seeded one.
#pragma once

#include <array>
#include <functional>

namespace kola {

using Losuj = std::function<int(int)>;

// Which answers A..D are removed (their text is hidden) on the question on screen.
using Usuniete = std::array<bool, 4>;

// The wrong answer that is still on screen next to the correct one when answers were removed:
// the first visible wrong answer, or the first wrong one when none is visible (the labels are
// all hidden while the next question is being prepared).
int zostala_zla(int poprawna, const Usuniete& usuniete);

}  // namespace kola
