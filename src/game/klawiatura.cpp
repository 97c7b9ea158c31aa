// The keyboard host and the typed codes.
#include "game/Unit1.h"

void TForm1::FormKeyPress(char32_t) {}
