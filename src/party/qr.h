// QR codes of the join addresses, drawn for the television.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/image.h"

namespace impreza {

struct KodQR {
    int bok = 0;               // modules per side
    std::vector<bool> ciemne;  // row by row
    bool ciemny(int x, int y) const { return ciemne[static_cast<std::size_t>(y) * bok + x]; }
};

// The code of `tekst` (8-bit mode, error correction level M); nothing when it does not fit.
std::optional<KodQR> koduj_qr(std::string_view tekst);

// Black modules of `skala` pixels on white, with the quiet zone of four modules around.
tk::Image obraz_qr(const KodQR& kod, int skala);

}  // namespace impreza
