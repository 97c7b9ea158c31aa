// Pictures in memory and the decoders of the built-in picture formats.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

// A decoder or file error with a short English description (the game words its own messages).
class ImageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// 32-bit picture: pixels 0xAARRGGBB, straight (not premultiplied) alpha, rows top to bottom.
// `has_alpha` false means every alpha byte is 255 and drawing may copy instead of blending.
struct Image {
    int width = 0;
    int height = 0;
    bool has_alpha = false;
    std::vector<std::uint32_t> pixels;
    // The built-in picture this one was decoded from, if any: the compositor looks for a
    // sharper copy of it under that name on denser screens.
    std::string source;

    Image() = default;
    Image(int w, int h, std::uint32_t fill = 0xFF000000u, bool alpha = false)
        : width(w), height(h), has_alpha(alpha), pixels(static_cast<std::size_t>(w) * h, fill) {}
    // An opaque picture of `w` x `h` in the memory of `memory`, its pixels left as they are
    // (any that the memory did not hold yet are black).
    Image(std::vector<std::uint32_t>&& memory, int w, int h)
        : width(w), height(h), pixels(std::move(memory)) {
        pixels.resize(static_cast<std::size_t>(w) * h, 0xFF000000u);
    }
    // An opaque picture whose pixels are memory that belongs to someone else (the window's
    // own), `w` x `h` of them row after row, left as they are; `pixels` stays empty and the
    // picture is reached through row() and at() alone. A copy owns its pixels; the memory must
    // outlive the picture.
    static Image borrow(std::uint32_t* memory, int w, int h);
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image() = default;

    bool empty() const { return width <= 0 || height <= 0; }
    bool borrowed() const { return borrowed_ != nullptr; }
    std::uint32_t* data() { return borrowed_ != nullptr ? borrowed_ : pixels.data(); }
    const std::uint32_t* data() const { return borrowed_ != nullptr ? borrowed_ : pixels.data(); }
    std::uint32_t& at(int x, int y) { return data()[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return data()[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t* row(int y) { return data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(int y) const { return data() + static_cast<std::size_t>(y) * width; }

    void fill(const Rect& r, std::uint32_t argb);
    // Draws `src` with its top-left corner at `at`, only inside `clip` (canvas coordinates).
    // Blends by alpha when the source has alpha, copies otherwise.
    void draw(const Image& src, Point at, const Rect& clip);

  private:
    std::uint32_t* borrowed_ = nullptr;
};

// One row of straight-alpha "over" onto opaque pixels: out[x] is src[x] over under[x], opaque,
// each channel (s * a + d * (255 - a) + 127) / 255. `out` may be `under`.
void blend_row(const std::uint32_t* src, const std::uint32_t* under, std::uint32_t* out, int n);

// The picture resampled to `width` x `height` (bilinear, with the alpha channel weighted
// correctly); a copy when the size is its own.
Image resample(const Image& src, int width, int height);
// The same into `out`, whose memory is reused when it has that size already.
void resample_into(const Image& src, int width, int height, Image& out);

// Only the pixels `part` of the picture resampled to `width` x `height`, exactly as
// resample() gives them there, into `out` (part.w x part.h, its memory reused when it has that
// size already; `scratch` is memory it may reuse too). `part` lies inside width x height.
void resample_part(const Image& src, int width, int height, const Rect& part, Image& out,
                   std::vector<std::uint32_t>& scratch);

// Rectangles, at most `most` of them, that together hold every pixel in which two pictures of
// the same size differ, each grown by `margin` pixels on every side (within the pictures);
// none when they are the same.
std::vector<Rect> differing_areas(const Image& a, const Image& b, int margin, std::size_t most);

// Joins rectangles into at most `most`, each time the two whose union adds the least area.
void join_closest(std::vector<Rect>& rects, std::size_t most);

// A decoded PNG as rows of blue, green, red bytes with a separate alpha byte per pixel.
struct PngImage {
    int width = 0;
    int height = 0;
    bool has_alpha = false;           // the file had an alpha channel (or tRNS)
    std::vector<std::uint8_t> bgr;    // 3 * width bytes per row
    std::vector<std::uint8_t> alpha;  // width bytes per row (255 when the file had none)

    std::uint8_t* bgr_row(int y) { return bgr.data() + static_cast<std::size_t>(y) * width * 3; }
    const std::uint8_t* bgr_row(int y) const {
        return bgr.data() + static_cast<std::size_t>(y) * width * 3;
    }
    std::uint8_t* alpha_row(int y) { return alpha.data() + static_cast<std::size_t>(y) * width; }
    const std::uint8_t* alpha_row(int y) const {
        return alpha.data() + static_cast<std::size_t>(y) * width;
    }

    // The picture with its transparency, for drawing over what lies below.
    Image to_image() const;
    // The colour bytes alone, alpha ignored: an opaque bitmap.
    Image to_opaque() const;
};

// Decoders; each throws ImageError on damaged or unsupported data, never crashes.
PngImage decode_png(std::span<const std::uint8_t> data);
// The same picture straight into 0xAARRGGBB pixels, as PngImage::to_image() gives it.
Image decode_png_image(std::span<const std::uint8_t> data);
Image decode_jpeg(std::span<const std::uint8_t> data);
Image decode_bmp(std::span<const std::uint8_t> data);  // 24- and 32-bit uncompressed

}  // namespace tk
