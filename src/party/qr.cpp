/*
 * Encodes text with libqrencode into a grid of dark and light modules, then paints that grid as an
 * image for display.
 */
#include "party/qr.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace impreza {

namespace {

// Lets unique_ptr release the library's object on each return path.
struct ZwolnijQR {
    void operator()(QRcode* k) const { QRcode_free(k); }
};

constexpr int kCisza = 4;  // quiet zone in modules

}  // namespace

std::optional<KodQR> koduj_qr(std::string_view tekst) {
    const std::string t(tekst);
    const std::unique_ptr<QRcode, ZwolnijQR> q(QRcode_encodeString8bit(t.c_str(), 0, QR_ECLEVEL_M));
    if (!q || q->width <= 0) {
        return std::nullopt;
    }
    KodQR kod;
    kod.bok = q->width;
    kod.ciemne.resize(static_cast<std::size_t>(q->width) * q->width);
    for (std::size_t i = 0; i < kod.ciemne.size(); ++i) {
        // Only the lowest bit is the colour; libqrencode keeps other module flags in the higher
        // bits.
        kod.ciemne[i] = (q->data[i] & 1) != 0;
    }
    return kod;
}

tk::Image obraz_qr(const KodQR& kod, int skala) {
    // A code of 21 modules at `skala` 10 gives (21 + 8) * 10 = 290 pixels.
    const int bok = (kod.bok + 2 * kCisza) * skala;
    tk::Image img(bok, bok, 0xFFFFFFFFu, false);
    for (int y = 0; y < kod.bok; ++y) {
        for (int x = 0; x < kod.bok; ++x) {
            if (kod.ciemny(x, y)) {
                img.fill({(x + kCisza) * skala, (y + kCisza) * skala, skala, skala}, 0xFF000000u);
            }
        }
    }
    return img;
}

}  // namespace impreza
