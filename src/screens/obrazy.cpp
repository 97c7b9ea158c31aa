#include "screens/obrazy.h"

#include <cmath>

namespace obrazy {

int mieszaj_dokladnie(int tlo, int kolor, int alfa) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double v = tlo / 255.0 * (255 - alfa) + kolor / 255.0 * alfa;
    return static_cast<int>(std::nearbyint(v));
}

tk::Image nalozpng(const tk::PngImage& png, const tk::Image& zdjecie, int dx, int dy) {
    tk::Image wynik(png.width, png.height, 0xFF000000u, false);
    for (int y = 0; y < png.height; ++y) {
        const std::uint8_t* bgr = png.bgr_row(y);
        const std::uint8_t* alfa = png.alpha_row(y);
        std::uint32_t* out = wynik.row(y);
        const int zy = y + dy;
        const bool wiersz = zy >= 0 && zy < zdjecie.height;
        const std::uint32_t* tlo_wiersz = wiersz ? zdjecie.row(zy) : nullptr;
        for (int x = 0; x < png.width; ++x) {
            const int zx = x + dx;
            const std::uint32_t tlo = (tlo_wiersz != nullptr && zx >= 0 && zx < zdjecie.width)
                                          ? tlo_wiersz[zx]
                                          : 0xFF000000u;
            const int a = alfa[x];
            const int b = bgr[3 * x];
            const int g = bgr[3 * x + 1];
            const int r = bgr[3 * x + 2];
            if (a == 255) {
                out[x] = 0xFF000000u | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) |
                         std::uint32_t(b);
            } else if (a == 0) {
                out[x] = tlo | 0xFF000000u;
            } else {
                const int tr = (tlo >> 16) & 0xFF;
                const int tg = (tlo >> 8) & 0xFF;
                const int tb = tlo & 0xFF;
                out[x] = 0xFF000000u | (std::uint32_t(mieszaj(tr, r, a)) << 16) |
                         (std::uint32_t(mieszaj(tg, g, a)) << 8) | std::uint32_t(mieszaj(tb, b, a));
            }
        }
    }
    return wynik;
}

template <class T, class F>
std::shared_ptr<const T> Magazyn::wez(std::map<std::string, std::shared_ptr<const T>>& cache,
                                      std::string_view nazwa, tk::ResourceKind rodzaj, F dekoduj) {
    std::string klucz(nazwa);
    for (char& c : klucz) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (auto it = cache.find(klucz); it != cache.end()) {
        return it->second;
    }
    const tk::Resource* r = tk::find_resource(nazwa, rodzaj);
    if (r == nullptr) {
        blad_("Brak wbudowanego obrazka „" + std::string(nazwa) + "”.");
        return nullptr;
    }
    try {
        auto obraz = std::make_shared<const T>(dekoduj(r->data));
        cache.emplace(klucz, obraz);
        return obraz;
    } catch (const tk::ImageError& e) {
        blad_("Wbudowany obrazek „" + std::string(nazwa) + "” jest uszkodzony: " + e.what());
        return nullptr;
    }
}

std::shared_ptr<const tk::Image> Magazyn::bitmapa(std::string_view nazwa) {
    return wez(bitmapy_, nazwa, tk::ResourceKind::Bitmap, [](auto d) { return tk::decode_bmp(d); });
}

std::shared_ptr<const tk::Image> Magazyn::jpeg(std::string_view nazwa) {
    return wez(jpegi_, nazwa, tk::ResourceKind::Jpeg, [](auto d) { return tk::decode_jpeg(d); });
}

std::shared_ptr<const tk::PngImage> Magazyn::png(std::string_view nazwa) {
    return wez(png_, nazwa, tk::ResourceKind::Png, [](auto d) { return tk::decode_png(d); });
}

std::shared_ptr<const tk::Image> Magazyn::png_kryjacy(std::string_view nazwa) {
    return wez(kryjace_, nazwa, tk::ResourceKind::Png,
               [](auto d) { return tk::decode_png(d).to_opaque(); });
}

std::shared_ptr<const tk::Image> Magazyn::png_przezroczysty(std::string_view nazwa) {
    return wez(przezroczyste_, nazwa, tk::ResourceKind::Png,
               [](auto d) { return tk::decode_png(d).to_image(); });
}

}  // namespace obrazy
