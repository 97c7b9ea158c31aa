// What a player sees, looked up by control name, so tests need not know how the forms hold
// their controls. A name that no control has fails the test with an exception.
#pragma once

#include <string>
#include <string_view>

#include "support/gra.h"

namespace wsparcie {

// The caption of a label or the text of an edit field (UTF-8).
std::string napis(Gra& g, std::string_view nazwa);
// The control, every control it lies on and its window are visible.
bool widac(Gra& g, std::string_view nazwa);
// The colour of a label's caption.
tk::Color kolor(Gra& g, std::string_view nazwa);
// The built-in picture a picture control shows, by name in small letters ("bok", "tabela_3");
// "" when it shows nothing or a picture made for the moment (the question area's blends).
std::string obrazek(Gra& g, std::string_view nazwa);

}  // namespace wsparcie
