// Text rendering for labels and edit fields, with the embedded DejaVu fonts.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/geometry.h"
#include "toolkit/image.h"

namespace tk {

struct Font {
    bool bold = false;
    bool underline = false;
    int height = 11;  // character height in pixels
    friend bool operator==(const Font&, const Font&) = default;
};

// Renders UTF-8 text to pictures. The backend supplies one (SDL2_ttf on the embedded DejaVu
// fonts); the toolkit only draws what it returns.
class TextRenderer {
  public:
    TextRenderer() = default;
    virtual ~TextRenderer() = default;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width and height the text takes (height is the font's line height even for ""), in the
    // pixels of a screen `scale` times as dense as the layout: the font is drawn at `scale`
    // times its height, so text is sharp at every scale.
    virtual Size measure(std::string_view utf8, const Font& font, double scale = 1.0) = 0;
    // Whether the font has a letter of its own for every character of the text (none is drawn
    // as a stand-in box).
    virtual bool covers(std::string_view utf8, const Font& font) = 0;
    // The text in the colour on a transparent background; empty image for "".
    virtual Image render(std::string_view utf8, const Font& font, Color color,
                         double scale = 1.0) = 0;
};

}  // namespace tk
