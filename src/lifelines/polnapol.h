// Fifty-fifty: which wrong answer stays beside the correct one.
#pragma once

#include "lifelines/losuj.h"

namespace kola {

// Index 0..3 of the wrong answer kept; each of the three wrong answers equally likely.
int ktora_zostaje(int poprawna, const Losuj& losuj);

}  // namespace kola
