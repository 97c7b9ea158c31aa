// Text rendering with SDL2_ttf on the embedded DejaVu fonts. Needs no display, so the headless
// backend and the question-base tool draw and measure exactly the same letters as the window.
#pragma once

#include <memory>

#include "toolkit/text.h"

namespace tk {

class TtfText final : public TextRenderer {
  public:
    // Starts SDL2_ttf; fonts are opened on first use, once per face, style and height.
    TtfText();
    ~TtfText() override;

    Size measure(std::string_view utf8, const Font& font, double scale = 1.0) override;
    bool covers(std::string_view utf8, const Font& font) override;
    Image render(std::string_view utf8, const Font& font, Color color, double scale = 1.0) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tk
