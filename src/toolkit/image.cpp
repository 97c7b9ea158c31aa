// Pictures in memory: filling, drawing with straight alpha, and the PNG, JPEG and BMP decoders.
#include "toolkit/image.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <jerror.h>
#include <jpeglib.h>
#include <pixman.h>
#include <png.h>

namespace tk {

namespace {

// Pictures larger than this are refused before any buffer is allocated: a damaged header must
// not make us ask for gigabytes, nor a few hundred bytes of progressive JPEG decode for seconds
// into a picture of tens of millions of pixels. Ours are at most a screen.
constexpr std::uint64_t kMaxPixels = 16u * 1024u * 1024u;

void check_size(std::uint64_t width, std::uint64_t height, const char* format) {
    if (width == 0 || height == 0) {
        throw ImageError(std::string(format) + ": empty picture");
    }
    if (width > 65535 || height > 65535 || width * height > kMaxPixels) {
        throw ImageError(std::string(format) + ": picture too large");
    }
}

std::uint32_t blend_channel(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    return (s * a + d * (255 - a) + 127) / 255;
}

// Straight-alpha "over" for one pixel onto an opaque destination.
std::uint32_t blend_opaque(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t a = src >> 24;
    if (a == 255) {
        return src;
    }
    if (a == 0) {
        return dst | 0xFF000000u;
    }
    const std::uint32_t r = blend_channel((src >> 16) & 0xFF, (dst >> 16) & 0xFF, a);
    const std::uint32_t g = blend_channel((src >> 8) & 0xFF, (dst >> 8) & 0xFF, a);
    const std::uint32_t b = blend_channel(src & 0xFF, dst & 0xFF, a);
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Straight-alpha "over" onto a destination that has transparency of its own.
std::uint32_t blend_translucent(std::uint32_t src, std::uint32_t dst) {
    const std::uint32_t sa = src >> 24;
    const std::uint32_t da = dst >> 24;
    if (sa == 255 || da == 0) {
        return src;
    }
    if (sa == 0) {
        return dst;
    }
    // Destination weight scaled to 0..255*255 so the division below rounds only once.
    const std::uint32_t dw = da * (255 - sa);
    const std::uint32_t oa255 = sa * 255 + dw;  // output alpha times 255
    auto mix = [&](int shift) {
        const std::uint32_t s = (src >> shift) & 0xFF;
        const std::uint32_t d = (dst >> shift) & 0xFF;
        return (s * sa * 255 + d * dw + oa255 / 2) / oa255;
    };
    const std::uint32_t oa = (oa255 + 127) / 255;
    return (oa << 24) | (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

}  // namespace

void blend_row(const std::uint32_t* src, const std::uint32_t* under, std::uint32_t* out, int n) {
    // Each channel is (s * a + d * (255 - a) + 127) / 255 for every alpha, 0 and 255 included,
    // with the division done as (t + 1 + (t >> 8)) >> 8, which is exact for every t that can
    // occur; so the row needs no branch per pixel and runs four pixels at a time.
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i round = _mm_set1_epi16(128);  // 127 of the rounding and the exact-division 1
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto half = [&](__m128i s, __m128i d) {
        // Two pixels, a channel in each 16-bit lane; the alpha broadcast to all four lanes.
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        __m128i t =
            _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
        t = _mm_add_epi16(t, round);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        // Both rows are read before the result is written: `out` may be `under`.
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(under + x));
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; x < n; ++x) {
        out[x] = blend_opaque(src[x], under[x]);
    }
}

Image Image::borrow(std::uint32_t* memory, int w, int h) {
    Image out;
    out.width = w;
    out.height = h;
    out.borrowed_ = memory;
    return out;
}

Image::Image(const Image& other)
    : width(other.width), height(other.height), has_alpha(other.has_alpha), source(other.source) {
    if (other.borrowed_ != nullptr) {
        pixels.assign(other.data(), other.data() + static_cast<std::size_t>(width) * height);
    } else {
        pixels = other.pixels;
    }
}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        Image copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Image::Image(Image&& other) noexcept
    : width(other.width),
      height(other.height),
      has_alpha(other.has_alpha),
      pixels(std::move(other.pixels)),
      source(std::move(other.source)),
      borrowed_(std::exchange(other.borrowed_, nullptr)) {}

Image& Image::operator=(Image&& other) noexcept {
    width = other.width;
    height = other.height;
    has_alpha = other.has_alpha;
    pixels = std::move(other.pixels);
    source = std::move(other.source);
    borrowed_ = std::exchange(other.borrowed_, nullptr);
    return *this;
}

void Image::fill(const Rect& r, std::uint32_t argb) {
    const Rect area = r.intersect({0, 0, width, height});
    if (area.empty()) {
        return;
    }
    for (int y = area.y; y < area.bottom(); ++y) {
        std::uint32_t* p = row(y) + area.x;
        std::fill(p, p + area.w, argb);
    }
    if ((argb >> 24) != 255) {
        has_alpha = true;
    }
}

void Image::draw(const Image& src, Point at, const Rect& clip) {
    if (src.empty() || empty()) {
        return;
    }
    const Rect area =
        clip.intersect({0, 0, width, height}).intersect({at.x, at.y, src.width, src.height});
    if (area.empty()) {
        return;
    }
    const int sx = area.x - at.x;
    for (int y = area.y; y < area.bottom(); ++y) {
        const std::uint32_t* s = src.row(y - at.y) + sx;
        std::uint32_t* d = row(y) + area.x;
        if (!src.has_alpha) {
            std::memcpy(d, s, static_cast<std::size_t>(area.w) * sizeof(std::uint32_t));
        } else if (!has_alpha) {
            blend_row(s, d, d, area.w);
        } else {
            for (int x = 0; x < area.w; ++x) {
                d[x] = blend_translucent(s[x], d[x]);
            }
        }
    }
}

namespace {

// Straight colour from a premultiplied channel: (c * 255 + a / 2) / a, at most 255, for every
// alpha a above 0; a table, as a division per channel would cost more than the resampling.
struct Unpremultiply {
    std::array<std::uint8_t, 256 * 256> table{};
    constexpr Unpremultiply() {
        for (int a = 1; a < 256; ++a) {
            for (int c = 0; c < 256; ++c) {
                table[static_cast<std::size_t>(a * 256 + c)] =
                    static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a));
            }
        }
    }
};
constexpr Unpremultiply kUnpremultiply;

std::uint32_t premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    const std::uint32_t rb = ((p & 0x00FF00FFu) * a + 0x00800080u);
    const std::uint32_t g = ((p & 0x0000FF00u) >> 8) * a + 0x80u;
    return (a << 24) | ((((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8)) & 0x00FF00FFu) |
           (((g + (g >> 8)) >> 8) << 8);
}

// Resampled pixels back to straight alpha, or made opaque when the source was.
void finish_resampled(std::uint32_t* p, std::uint32_t* end, bool alpha) {
    if (alpha) {
        for (; p != end; ++p) {
            const std::uint32_t a = *p >> 24;
            if (a == 0) {
                *p = 0;
            } else if (a < 255) {
                const std::uint8_t* un = kUnpremultiply.table.data() + a * 256;
                *p = (a << 24) | (std::uint32_t{un[(*p >> 16) & 0xFF]} << 16) |
                     (std::uint32_t{un[(*p >> 8) & 0xFF]} << 8) | un[*p & 0xFF];
            }
        }
    } else {
        for (; p != end; ++p) {
            *p |= 0xFF000000u;
        }
    }
}

}  // namespace

Image resample(const Image& src, int width, int height) {
    Image out;
    resample_into(src, width, height, out);
    return out;
}

void resample_into(const Image& src, int width, int height, Image& out) {
    if (src.empty() || width <= 0 || height <= 0) {
        out = Image(std::max(width, 0), std::max(height, 0), 0xFF000000u, src.has_alpha);
        return;
    }
    if (width == src.width && height == src.height) {
        out = src;
        return;
    }
    if (out.width != width || out.height != height) {
        out = Image(width, height, 0xFF000000u, src.has_alpha);
    }
    out.has_alpha = src.has_alpha;
    // pixman filters premultiplied pixels, so that a transparent neighbour's colour never
    // bleeds into an edge; an opaque picture is read as it is.
    std::vector<std::uint32_t> in;
    if (src.has_alpha) {
        in = src.pixels;
        for (std::uint32_t& p : in) {
            p = premultiply(p);
        }
    }
    const pixman_format_code_t format = src.has_alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
    // pixman only reads the source picture.
    std::uint32_t* source =
        src.has_alpha ? in.data() : const_cast<std::uint32_t*>(src.pixels.data());
    pixman_image_t* from =
        pixman_image_create_bits(format, src.width, src.height, source, src.width * 4);
    pixman_image_t* to = pixman_image_create_bits(format, width, height, out.data(), width * 4);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(static_cast<double>(src.width) / width),
                                pixman_double_to_fixed(static_cast<double>(src.height) / height));
    pixman_image_set_transform(from, &t);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    // Rows of the source with anything visible: a band of the result that only rows without
    // are blended into is transparent, with nothing to filter.
    std::vector<int> seen;  // rows with something visible, counted up to each row
    if (src.has_alpha) {
        seen.assign(static_cast<std::size_t>(src.height) + 1, 0);
        for (int y = 0; y < src.height; ++y) {
            const std::uint32_t* r = src.row(y);
            const bool any = std::any_of(r, r + src.width, [](std::uint32_t p) { return p >> 24; });
            seen[static_cast<std::size_t>(y) + 1] =
                seen[static_cast<std::size_t>(y)] + (any ? 1 : 0);
        }
    }
    const double step = static_cast<double>(src.height) / height;
    // A band of rows at a time, finished while it is still in the processor's cache.
    const int rows = std::max(1, 32 * 1024 / width);
    for (int y = 0; y < height; y += rows) {
        const int n = std::min(rows, height - y);
        if (src.has_alpha) {
            // The source rows the band's filter reaches, a row more on each side for rounding.
            const int lo = std::clamp(static_cast<int>(std::floor((y + 0.5) * step - 0.5)) - 1, 0,
                                      src.height - 1);
            const int hi = std::clamp(static_cast<int>(std::floor((y + n - 0.5) * step - 0.5)) + 2,
                                      0, src.height - 1);
            if (seen[static_cast<std::size_t>(hi) + 1] == seen[static_cast<std::size_t>(lo)]) {
                std::fill(out.row(y), out.row(y) + static_cast<std::size_t>(n) * width, 0u);
                continue;
            }
        }
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, y, 0, 0, 0, y, width, n);
        finish_resampled(out.row(y), out.row(y) + static_cast<std::size_t>(n) * width,
                         src.has_alpha);
    }
    pixman_image_unref(from);
    pixman_image_unref(to);
    out.source = src.source;
}

void resample_part(const Image& src, int width, int height, const Rect& part, Image& out,
                   std::vector<std::uint32_t>& scratch) {
    if (out.width != part.w || out.height != part.h || out.borrowed()) {
        // The memory of a larger part is kept for the next one.
        out = Image(std::move(out.pixels), part.w, part.h);
    }
    out.has_alpha = src.has_alpha;
    out.source = src.source;
    if (part.empty()) {
        return;
    }
    if (width == src.width && height == src.height) {
        for (int y = 0; y < part.h; ++y) {
            std::memcpy(out.row(y), src.row(part.y + y) + part.x,
                        static_cast<std::size_t>(part.w) * sizeof(std::uint32_t));
        }
        return;
    }
    // The source pixels the filter reaches for the part, two more on every side so that no
    // sample falls outside them except at the picture's own edges, where both pad alike.
    const double sx = static_cast<double>(src.width) / width;
    const double sy = static_cast<double>(src.height) / height;
    const int x0 = std::max(0, static_cast<int>(std::floor(part.x * sx)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(part.y * sy)) - 2);
    const int x1 = std::min(src.width, static_cast<int>(std::ceil(part.right() * sx)) + 2);
    const int y1 = std::min(src.height, static_cast<int>(std::ceil(part.bottom() * sy)) + 2);
    const int w = x1 - x0;
    std::vector<std::uint32_t>& in = scratch;
    in.resize(static_cast<std::size_t>(w) * (y1 - y0));
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* from = src.row(y) + x0;
        std::uint32_t* to = in.data() + static_cast<std::size_t>(y - y0) * w;
        if (src.has_alpha) {
            std::transform(from, from + w, to, premultiply);
        } else {
            std::copy(from, from + w, to);
        }
    }
    const pixman_format_code_t format = src.has_alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
    pixman_image_t* from = pixman_image_create_bits(format, w, y1 - y0, in.data(), w * 4);
    pixman_image_t* to = pixman_image_create_bits(format, part.w, part.h, out.data(), part.w * 4);
    // The whole picture's transform, moved by whole source pixels to the copied corner, so
    // every sample falls where it falls for the whole picture.
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(sx), pixman_double_to_fixed(sy));
    t.matrix[0][2] = -pixman_int_to_fixed(x0);
    t.matrix[1][2] = -pixman_int_to_fixed(y0);
    pixman_image_set_transform(from, &t);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, part.x, part.y, 0, 0, 0, 0, part.w,
                             part.h);
    pixman_image_unref(from);
    pixman_image_unref(to);
    finish_resampled(out.data(), out.data() + out.pixels.size(), src.has_alpha);
}

void join_closest(std::vector<Rect>& rects, std::size_t most) {
    auto area = [](const Rect& r) { return std::int64_t{r.w} * r.h; };
    while (rects.size() > std::max<std::size_t>(most, 1)) {
        std::size_t bi = 0;
        std::size_t bj = 1;
        std::int64_t best = INT64_MAX;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const std::int64_t grow =
                    area(rects[i].unite(rects[j])) - area(rects[i]) - area(rects[j]);
                if (grow < best) {
                    best = grow;
                    bi = i;
                    bj = j;
                }
            }
        }
        rects[bi] = rects[bi].unite(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

std::vector<Rect> differing_areas(const Image& a, const Image& b, int margin, std::size_t most) {
    std::vector<Rect> out;
    if (a.width != b.width || a.height != b.height) {
        out.push_back({0, 0, std::max(a.width, b.width), std::max(a.height, b.height)});
        return out;
    }
    // Tiles of 16 x 4 pixels: a row of tiles becomes runs of differing tiles, and a run goes on
    // downwards while the next row of tiles has a run of the same columns.
    constexpr int kTileW = 16;
    constexpr int kTileH = 4;
    const int columns = (a.width + kTileW - 1) / kTileW;
    std::vector<char> differs(static_cast<std::size_t>(columns));
    std::vector<Rect> open;  // runs of the row of tiles above, still growing
    std::vector<Rect> next;
    for (int ty = 0; ty < a.height; ty += kTileH) {
        std::fill(differs.begin(), differs.end(), 0);
        const int th = std::min(kTileH, a.height - ty);
        for (int y = ty; y < ty + th; ++y) {
            const std::uint32_t* ra = a.row(y);
            const std::uint32_t* rb = b.row(y);
            if (std::memcmp(ra, rb, static_cast<std::size_t>(a.width) * 4) == 0) {
                continue;
            }
            for (int c = 0; c < columns; ++c) {
                const int x = c * kTileW;
                const int n = std::min(kTileW, a.width - x);
                if (differs[static_cast<std::size_t>(c)] == 0 &&
                    std::memcmp(ra + x, rb + x, static_cast<std::size_t>(n) * 4) != 0) {
                    differs[static_cast<std::size_t>(c)] = 1;
                }
            }
        }
        next.clear();
        for (int c = 0; c < columns;) {
            if (differs[static_cast<std::size_t>(c)] == 0) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < columns && differs[static_cast<std::size_t>(c)] != 0) {
                ++c;
            }
            const int x = first * kTileW;
            const Rect run{x, ty, std::min(c * kTileW, a.width) - x, th};
            auto above = std::find_if(open.begin(), open.end(), [&](const Rect& r) {
                return r.x == run.x && r.w == run.w && r.bottom() == ty;
            });
            if (above != open.end()) {
                next.push_back({run.x, above->y, run.w, above->h + th});
                open.erase(above);
            } else {
                next.push_back(run);
            }
        }
        out.insert(out.end(), open.begin(), open.end());
        open.swap(next);
    }
    out.insert(out.end(), open.begin(), open.end());
    const Rect whole{0, 0, a.width, a.height};
    for (Rect& r : out) {
        r = Rect{r.x - margin, r.y - margin, r.w + 2 * margin, r.h + 2 * margin}.intersect(whole);
    }
    join_closest(out, most);
    return out;
}

Image PngImage::to_image() const {
    Image out(width, height, 0xFF000000u, has_alpha);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* c = bgr_row(y);
        const std::uint8_t* a = alpha_row(y);
        std::uint32_t* d = out.row(y);
        for (int x = 0; x < width; ++x, c += 3) {
            const std::uint32_t alpha = has_alpha ? a[x] : 255u;
            d[x] = (alpha << 24) | (std::uint32_t{c[2]} << 16) | (std::uint32_t{c[1]} << 8) | c[0];
        }
    }
    return out;
}

Image PngImage::to_opaque() const {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* c = bgr_row(y);
        std::uint32_t* d = out.row(y);
        for (int x = 0; x < width; ++x, c += 3) {
            d[x] = 0xFF000000u | (std::uint32_t{c[2]} << 16) | (std::uint32_t{c[1]} << 8) | c[0];
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// PNG, through libpng's simplified reader. Before libpng sees the data, its chunks are walked
// once: a chunk that claims more bytes than the data holds, or an ancillary chunk far larger
// than any picture needs, is refused, so a damaged length cannot make libpng allocate for it.

namespace {

// Ancillary chunks (text, colour profiles, ...) hold at most this much; the pixel data (IDAT)
// is bounded by the data itself.
constexpr std::uint32_t kMaxAncillaryChunk = 1u << 20;

std::uint32_t be32(std::span<const std::uint8_t> d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) |
           (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

void check_png_chunks(std::span<const std::uint8_t> data) {
    std::size_t at = 8;
    while (at < data.size()) {
        if (data.size() - at < 12) {
            throw ImageError("PNG: data ends too early");
        }
        const std::uint32_t length = be32(data, at);
        const bool ancillary = (data[at + 4] & 0x20) != 0;
        if (length > data.size() - at - 12) {
            throw ImageError("PNG: a chunk is longer than the data");
        }
        if (ancillary && length > kMaxAncillaryChunk) {
            throw ImageError("PNG: a chunk is too large");
        }
        if (std::memcmp(data.data() + at + 4, "IEND", 4) == 0) {
            return;
        }
        at += 12 + std::size_t{length};
    }
    throw ImageError("PNG: data ends too early");
}

// Frees what libpng holds for a picture whose reading did not finish.
struct PngControl {
    png_image image{};
    PngControl() { image.version = PNG_IMAGE_VERSION; }
    PngControl(const PngControl&) = delete;
    PngControl& operator=(const PngControl&) = delete;
    ~PngControl() { png_image_free(&image); }
};

}  // namespace

namespace {

// Reads a PNG as 8-bit samples in `format` into the buffer `place` gives for its size; returns
// whether it had transparency (an alpha channel or tRNS).
template <class Place>
bool read_png(std::span<const std::uint8_t> data, png_uint_32 format, Place place) {
    if (data.size() < 8 || png_sig_cmp(data.data(), 0, 8) != 0) {
        throw ImageError("PNG: not a PNG file");
    }
    check_png_chunks(data);
    PngControl c;
    if (!png_image_begin_read_from_memory(&c.image, data.data(), data.size())) {
        throw ImageError(std::string("PNG: ") + c.image.message);
    }
    check_size(c.image.width, c.image.height, "PNG");
    const bool has_alpha = (c.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    c.image.format = format;
    // 16-bit samples are taken as stored (scaled to 8 bits), not as linear light.
    c.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    void* buffer = place(static_cast<int>(c.image.width), static_cast<int>(c.image.height));
    if (!png_image_finish_read(&c.image, nullptr, buffer, 0, nullptr)) {
        throw ImageError(std::string("PNG: ") + c.image.message);
    }
    return has_alpha;
}

}  // namespace

Image decode_png_image(std::span<const std::uint8_t> data) {
    // The canvas pixel 0xAARRGGBB in memory order, so libpng writes finished pixels.
    constexpr png_uint_32 kFormat =
        std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    Image out;
    out.has_alpha = read_png(data, kFormat, [&out](int w, int h) {
        out = Image(w, h);
        return static_cast<void*>(out.pixels.data());
    });
    return out;
}

PngImage decode_png(std::span<const std::uint8_t> data) {
    PngImage out;
    std::vector<std::uint8_t> bgra;
    out.has_alpha = read_png(data, PNG_FORMAT_BGRA, [&](int w, int h) {
        out.width = w;
        out.height = h;
        bgra.resize(std::size_t{4} * w * h);
        return static_cast<void*>(bgra.data());
    });
    const std::size_t pixels = static_cast<std::size_t>(out.width) * out.height;
    out.bgr.resize(pixels * 3);
    out.alpha.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        out.bgr[i * 3] = bgra[i * 4];
        out.bgr[i * 3 + 1] = bgra[i * 4 + 1];
        out.bgr[i * 3 + 2] = bgra[i * 4 + 2];
        out.alpha[i] = bgra[i * 4 + 3];
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// JPEG. libjpeg's error exit jumps back into functions that hold no C++ objects of their own.

namespace {

struct JpegErrors {
    jpeg_error_mgr mgr;  // first member: libjpeg hands us a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void jpeg_fail(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings are silent, except data that ends early: libjpeg would pad the picture with grey,
// and a truncated file is damaged, so it is refused.
void jpeg_note(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        jpeg_fail(cinfo);
    }
}

// Owns the decompressor. Destroying one that was never fully created is safe: libjpeg checks
// its memory manager first, and the structure starts zeroed.
struct JpegReader {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors{};
    JpegReader() {
        cinfo.err = jpeg_std_error(&errors.mgr);
        errors.mgr.error_exit = jpeg_fail;
        errors.mgr.emit_message = jpeg_note;
    }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() { jpeg_destroy_decompress(&cinfo); }
};

// The canvas pixel 0xAARRGGBB in memory order, so libjpeg writes finished pixels.
constexpr J_COLOR_SPACE kPixelSpace =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool jpeg_header(JpegReader* r, const std::uint8_t* data, unsigned long size) {
    if (setjmp(r->errors.jump)) {
        return false;
    }
    jpeg_create_decompress(&r->cinfo);
    jpeg_mem_src(&r->cinfo, data, size);
    jpeg_read_header(&r->cinfo, TRUE);
    return true;
}

// Starting the decompression allocates for the whole picture (a progressive one keeps every
// coefficient), so the size is checked before this.
bool jpeg_start(JpegReader* r) {
    if (setjmp(r->errors.jump)) {
        return false;
    }
    r->cinfo.out_color_space = kPixelSpace;
    jpeg_start_decompress(&r->cinfo);
    return true;
}

bool jpeg_read_rows(JpegReader* r, std::uint32_t* pixels) {
    if (setjmp(r->errors.jump)) {
        return false;
    }
    while (r->cinfo.output_scanline < r->cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + std::size_t{r->cinfo.output_scanline} *
                                                               r->cinfo.output_width);
        jpeg_read_scanlines(&r->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&r->cinfo);
    return true;
}

}  // namespace

Image decode_jpeg(std::span<const std::uint8_t> data) {
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        throw ImageError("JPEG: not a JPEG file");
    }
    JpegReader reader;
    if (!jpeg_header(&reader, data.data(), static_cast<unsigned long>(data.size()))) {
        throw ImageError(std::string("JPEG: ") + reader.errors.message);
    }
    check_size(reader.cinfo.image_width, reader.cinfo.image_height, "JPEG");
    if (!jpeg_start(&reader)) {
        throw ImageError(std::string("JPEG: ") + reader.errors.message);
    }
    if (reader.cinfo.output_components != 4) {
        throw ImageError("JPEG: unsupported pixel layout");
    }
    Image out(static_cast<int>(reader.cinfo.output_width),
              static_cast<int>(reader.cinfo.output_height));
    if (!jpeg_read_rows(&reader, out.pixels.data())) {
        throw ImageError(std::string("JPEG: ") + reader.errors.message);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// BMP: uncompressed 24- and 32-bit pictures, bottom-up or top-down. Every offset is checked
// against the data before it is read.

namespace {

std::uint32_t le16(std::span<const std::uint8_t> d, std::size_t at) {
    return std::uint32_t{d[at]} | (std::uint32_t{d[at + 1]} << 8);
}

std::uint32_t le32(std::span<const std::uint8_t> d, std::size_t at) {
    return le16(d, at) | (le16(d, at + 2) << 16);
}

}  // namespace

Image decode_bmp(std::span<const std::uint8_t> data) {
    constexpr std::size_t kFileHeader = 14;
    if (data.size() < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') {
        throw ImageError("BMP: not a BMP file");
    }
    const std::uint32_t offset = le32(data, 10);
    const std::uint32_t header = le32(data, 14);
    if (header < 40 || header > data.size() - kFileHeader) {
        throw ImageError("BMP: unsupported header");
    }
    const auto width = static_cast<std::int32_t>(le32(data, 18));
    const auto raw_height = static_cast<std::int32_t>(le32(data, 22));
    const std::uint32_t planes = le16(data, 26);
    const std::uint32_t bits = le16(data, 28);
    const std::uint32_t compression = le32(data, 30);
    if (planes != 1 || (bits != 24 && bits != 32) || compression != 0) {
        throw ImageError("BMP: only uncompressed 24- and 32-bit pictures are supported");
    }
    if (width <= 0 || raw_height == 0 || raw_height == INT32_MIN) {
        throw ImageError("BMP: bad picture size");
    }
    const bool top_down = raw_height < 0;
    const std::int32_t height = top_down ? -raw_height : raw_height;
    check_size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), "BMP");
    const std::size_t bytes_per_pixel = bits / 8;
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    if (offset > data.size() || stride * static_cast<std::size_t>(height) > data.size() - offset) {
        throw ImageError("BMP: data ends too early");
    }
    Image out(width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        const std::int32_t file_row = top_down ? y : height - 1 - y;
        const std::uint8_t* s = data.data() + offset + stride * static_cast<std::size_t>(file_row);
        std::uint32_t* d = out.row(y);
        for (std::int32_t x = 0; x < width; ++x, s += bytes_per_pixel) {
            d[x] = 0xFF000000u | (std::uint32_t{s[2]} << 16) | (std::uint32_t{s[1]} << 8) | s[0];
        }
    }
    return out;
}

}  // namespace tk
