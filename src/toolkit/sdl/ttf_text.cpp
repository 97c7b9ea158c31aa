/*
 * Measures and draws text with the embedded fonts through SDL_ttf. Each call asks one cache for an
 * open font that matches the style, height and scale, opening it on first use, and then lets
 * SDL_ttf do the layout. Measuring and drawing at the same scale share the same font object, so
 * their sizes agree. The fonts must be closed before the library is shut down, which the
 * destructor sees to.
 */
#include "toolkit/sdl/ttf_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "toolkit/resources.h"
#include "toolkit/utf8.h"

namespace tk {

namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

const Resource& font_resource(bool bold) {
    for (const Resource& r : builtin_fonts()) {
        if (r.name == (bold ? "sans_bold" : "sans")) {
            return r;
        }
    }
    throw std::runtime_error("embedded font missing");
}

}  // namespace

struct TtfText::Impl {
    // Underlining is part of the key because it is a state of the open font: sharing one object
    // would mean switching it before each use.
    std::map<std::tuple<bool, bool, int, unsigned>, std::unique_ptr<TTF_Font, FontCloser>> fonts;

    // The font at `scale` times its height: the height stays the point size and the
    // resolution grows from 72 dots per inch, where a point is a pixel.
    TTF_Font* get(const Font& f, double scale) {
        // A height of zero or less is opened as one point.
        const int height = f.height > 0 ? f.height : 1;
        // Scale 1 gives 72, 1.5 gives 108 and 2 gives 144. Rounding lets nearly equal scales share
        // a font: 1.004 gives 72.288 and so 72. The lower bound of 0.1 gives 7, so the resolution
        // never reaches zero.
        const auto dpi = static_cast<unsigned>(std::lround(72.0 * std::max(scale, 0.1)));
        auto key = std::make_tuple(f.bold, f.underline, height, dpi);
        auto it = fonts.find(key);
        if (it != fonts.end()) {
            return it->second.get();
        }
        const Resource& r = font_resource(f.bold);
        // SDL_ttf keeps reading from this memory while the font is open, so the resource has to
        // outlive it. The 1 passed below hands over the stream, which is closed with the font or
        // when opening fails.
        SDL_RWops* rw = SDL_RWFromConstMem(r.data.data(), static_cast<int>(r.data.size()));
        TTF_Font* font =
            dpi == 72 ? TTF_OpenFontRW(rw, 1, height) : TTF_OpenFontDPIRW(rw, 1, height, dpi, dpi);
        if (font == nullptr) {
            throw std::runtime_error(std::string("cannot open font: ") + TTF_GetError());
        }
        TTF_SetFontStyle(font, f.underline ? TTF_STYLE_UNDERLINE : TTF_STYLE_NORMAL);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // The map owns the font; the bare pointer returned stays valid until the destructor clears
        // the map.
        fonts.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
        return font;
    }
};

TtfText::TtfText() : impl_(std::make_unique<Impl>()) {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start text rendering: ") + TTF_GetError());
    }
}

TtfText::~TtfText() {
    // impl_ itself is destroyed only after this body, which would close the fonts after
    // TTF_Quit().
    impl_->fonts.clear();
    TTF_Quit();
}

// Empty text, or text that SDL_ttf cannot measure, has no width but keeps the height of a line.
Size TtfText::measure(std::string_view utf8, const Font& font, double scale) {
    TTF_Font* f = impl_->get(font, scale);
    const int line = TTF_FontHeight(f);
    if (utf8.empty()) {
        return {0, line};
    }
    // A copy, because a string_view need not end in the zero byte that SDL_ttf looks for.
    const std::string text(utf8);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        return {0, line};
    }
    return {w, h};
}

// Scale 1 is enough, as the glyphs a font has do not depend on its size. Malformed UTF-8 counts as
// not covered, empty text as covered.
bool TtfText::covers(std::string_view utf8, const Font& font) {
    TTF_Font* f = impl_->get(font, 1.0);
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::optional<char32_t> cp = decode_utf8(utf8, i);
        if (!cp || TTF_GlyphIsProvided32(f, static_cast<Uint32>(*cp)) == 0) {
            return false;
        }
    }
    return true;
}

// Any failure after the font is open gives an empty image and no exception; a font that cannot be
// opened throws.
Image TtfText::render(std::string_view utf8, const Font& font, Color color, double scale) {
    if (utf8.empty()) {
        return {};
    }
    TTF_Font* f = impl_->get(font, scale);
    const std::string text(utf8);
    const SDL_Color c{color.r, color.g, color.b, 255};
    std::unique_ptr<SDL_Surface, SurfaceFree> raw(TTF_RenderUTF8_Blended(f, text.c_str(), c));
    if (!raw) {
        return {};
    }
    // Converted so that each pixel is a 32-bit value in the order the image rows use.
    std::unique_ptr<SDL_Surface, SurfaceFree> s(
        SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s) {
        return {};
    }
    Image img(s->w, s->h, 0, true);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by the pitch, in bytes, since a surface may pad them; a single copy of
        // the whole block could shift the lines.
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
        std::copy(src, src + s->w, img.row(y));
    }
    return img;
}

}  // namespace tk
