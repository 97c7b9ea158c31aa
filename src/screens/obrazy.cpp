/*
 * Lays pictures with alpha over a part of the photograph and keeps the built-in pictures decoded.
 * The blending overloads pass the work on to the one that writes into the caller's image, row by
 * row. The store's five loaders all go through one cached lookup and differ only in cache,
 * resource kind and decoder. A failed load is reported through the store's callback and comes back
 * as null.
 */
#include "screens/obrazy.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "toolkit/ascii.h"

namespace obrazy {

// With tlo 100, kolor 200 and alfa 128 the sum is about 49.80 + 100.39 = 150.20, which gives 150.
int mieszaj_dokladnie(int tlo, int kolor, int alfa) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double v = tlo / 255.0 * (255 - alfa) + kolor / 255.0 * alfa;
    return static_cast<int>(std::nearbyint(v));
}

tk::Image nalozpng(const tk::Image& obraz, const tk::Image& zdjecie, int dx, int dy) {
    tk::Image wynik;
    nalozpng(obraz, zdjecie, dx, dy, wynik);
    return wynik;
}

void nalozpng(const tk::Image& obraz, const tk::Image& zdjecie, int dx, int dy, tk::Image& wynik) {
    if (wynik.width != obraz.width || wynik.height != obraz.height) {
        wynik = tk::Image(obraz.width, obraz.height, 0xFF000000u, false);
    }
    // A reused image may still carry the alpha flag and source name of an earlier picture, and
    // neither fits an opaque blend.
    wynik.has_alpha = false;
    wynik.source.clear();
    std::vector<std::uint32_t> tlo_poza;
    for (int y = 0; y < obraz.height; ++y) {
        const int zy = y + dy;
        const std::uint32_t* tlo = nullptr;
        // A row wholly inside the photograph is read in place. With a photograph 830 wide, a
        // picture 700 wide fits at dx 130, but at dx 131 it needs the padded copy below.
        if (zy >= 0 && zy < zdjecie.height && dx >= 0 && dx + obraz.width <= zdjecie.width) {
            tlo = zdjecie.row(zy) + dx;
        } else {
            // Rows and columns outside the photograph lie over black.
            tlo_poza.assign(static_cast<std::size_t>(obraz.width), 0xFF000000u);
            for (int x = 0; x < obraz.width; ++x) {
                const int zx = x + dx;
                if (zy >= 0 && zy < zdjecie.height && zx >= 0 && zx < zdjecie.width) {
                    tlo_poza[static_cast<std::size_t>(x)] = zdjecie.at(zx, zy);
                }
            }
            tlo = tlo_poza.data();
        }
        tk::blend_row(obraz.row(y), tlo, wynik.row(y), obraz.width);
    }
}

tk::Image nalozpng(const tk::PngImage& png, const tk::Image& zdjecie, int dx, int dy) {
    return nalozpng(png.to_image(), zdjecie, dx, dy);
}

template <class T, class F>
std::shared_ptr<const T> Magazyn::wez(std::map<std::string, std::shared_ptr<const T>>& cache,
                                      std::string_view nazwa, tk::ResourceKind rodzaj, F dekoduj) {
    // Spellings that differ only in ASCII case share one entry, and nazwa() returns this key.
    const std::string klucz = tk::ascii_lower(nazwa);
    if (auto it = cache.find(klucz); it != cache.end()) {
        return it->second;
    }
    const tk::Resource* r = tk::find_resource(nazwa, rodzaj);
    // A failure is not cached, so asking again for the same name reports it again.
    if (r == nullptr) {
        blad_("Brak wbudowanego obrazka „" + std::string(nazwa) + "”.");
        return nullptr;
    }
    try {
        T zdekodowany = dekoduj(r->data);
        if constexpr (std::is_same_v<T, tk::Image>) {
            // Its name lets a denser screen find the same picture painted sharper.
            zdekodowany.source = std::string(r->name);
        }
        auto obraz = std::make_shared<const T>(std::move(zdekodowany));
        // The cache keeps its own reference, so the address stays valid for nazwa() to compare.
        cache.emplace(klucz, obraz);
        return obraz;
    } catch (const tk::ImageError&) {
        // The decoder's reason is in English and of no help to a player.
        blad_("Wbudowany obrazek „" + std::string(nazwa) + "” jest uszkodzony.");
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
               [](auto d) { return tk::decode_png_image(d); });
}

std::string Magazyn::nazwa(const tk::Image* obraz) const {
    // png_ holds another type, so pictures from png() cannot be looked up here.
    for (const auto* cache : {&bitmapy_, &jpegi_, &kryjace_, &przezroczyste_}) {
        for (const auto& [klucz, o] : *cache) {
            if (o.get() == obraz && obraz != nullptr) {
                return klucz;
            }
        }
    }
    return "";
}

}  // namespace obrazy
