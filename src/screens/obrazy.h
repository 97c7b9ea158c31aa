// Built-in pictures by name, decoded once and shared, and the blend that turns a picture of
// the question area into an opaque one over the studio photograph.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/image.h"
#include "toolkit/resources.h"

namespace obrazy {

// Blends `png` over the photograph: pixel (x, y) of the picture lies over pixel (x + dx, y + dy)
// of `zdjecie`. Alpha 0 takes the photograph, alpha 255 keeps the picture, anything between
// mixes them with round-half-to-even rounding. Outside the photograph the background is black.
// The picture itself is left as it is; the opaque result is returned.
tk::Image nalozpng(const tk::PngImage& png, const tk::Image& zdjecie, int dx, int dy);
// The same for a picture already packed as 0xAARRGGBB with straight alpha (PngImage::to_image),
// the form the game keeps decoded pictures in: this one is fast enough for every animation tick.
tk::Image nalozpng(const tk::Image& obraz, const tk::Image& zdjecie, int dx, int dy);
// The same into `wynik`, whose memory is reused when it has the picture's size already: a frame
// of an animation every tick.
void nalozpng(const tk::Image& obraz, const tk::Image& zdjecie, int dx, int dy, tk::Image& wynik);

// The blend of one channel exactly as the formula reads, in floating point.
int mieszaj_dokladnie(int tlo, int kolor, int alfa);
// The same in integers: (tlo * (255 - alfa) + kolor * alfa + 127) / 255, the division done as
// a multiplication that is exact for every sum that can occur (at most 255 * 255 + 127).
inline int mieszaj(int tlo, int kolor, int alfa) {
    const unsigned suma = static_cast<unsigned>(tlo * (255 - alfa) + kolor * alfa + 127);
    return static_cast<int>((suma * 32897u) >> 23);
}

// Decodes built-in pictures once. A name that is missing or damaged is reported through
// `blad` (a program error) and gives nothing.
class Magazyn {
  public:
    explicit Magazyn(std::function<void(const std::string&)> blad) : blad_(std::move(blad)) {}

    std::shared_ptr<const tk::Image> bitmapa(std::string_view nazwa);            // 24-bit bitmap
    std::shared_ptr<const tk::Image> jpeg(std::string_view nazwa);               // JPEG
    std::shared_ptr<const tk::Image> png_kryjacy(std::string_view nazwa);        // PNG made opaque
    std::shared_ptr<const tk::Image> png_przezroczysty(std::string_view nazwa);  // PNG with alpha
    std::shared_ptr<const tk::PngImage> png(std::string_view nazwa);  // rows and alpha bytes

    // The name (in small letters) a picture of this store was decoded under; "" for a picture
    // that is not one of them (nothing, or one blended from several).
    std::string nazwa(const tk::Image* obraz) const;

  private:
    template <class T, class F>
    std::shared_ptr<const T> wez(std::map<std::string, std::shared_ptr<const T>>& cache,
                                 std::string_view nazwa, tk::ResourceKind rodzaj, F dekoduj);

    std::function<void(const std::string&)> blad_;
    std::map<std::string, std::shared_ptr<const tk::Image>> bitmapy_, jpegi_, kryjace_,
        przezroczyste_;
    std::map<std::string, std::shared_ptr<const tk::PngImage>> png_;
};

}  // namespace obrazy
