// The look of the game's message boxes: the side window's colours, its gold and silver, and
// the "OK" button of the menu in its three looks.
#pragma once

#include "screens/obrazy.h"
#include "toolkit/message_box.h"

namespace komunikat {

tk::MessageBoxStyle styl(obrazy::Magazyn& magazyn);

}  // namespace komunikat
