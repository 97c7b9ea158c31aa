// Text rendering for labels and edit fields, with the embedded DejaVu fonts.
#pragma once

#include <memory>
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

// Renders UTF-8 text to pictures; one instance per application, fonts opened once.
class TextRenderer {
  public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Width and height the text takes (height is the font's line height even for "").
    Size measure(std::string_view utf8, const Font& font);
    // The text in the colour on a transparent background; empty image for "".
    Image render(std::string_view utf8, const Font& font, Color color);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
