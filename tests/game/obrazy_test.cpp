// The blend of question-area pictures over the photograph, checked against its formula for
// every input and on the screen itself.
#include <gtest/gtest.h>

#include "screens/obrazy.h"
#include "support/gra.h"

namespace {

// Mismatches are counted rather than asserted pixel by pixel, so a broken blend fails with one
// number instead of flooding the log with up to 16.7 million pixels.
TEST(Obrazy, BlendEqualsTheFloatingPointFormulaForEveryInput) {
    // For each alpha a picture whose colour runs along x over a photograph whose colour runs
    // along y: all 256 x 256 x 256 combinations through the blend the game uses.
    tk::Image zdjecie(256, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const auto t = static_cast<std::uint32_t>(y);
            // Green runs against red and blue, so a channel mix-up shows in the result. Row y = 10
            // is 0xFF0AF50A: red 10, green 245, blue 10.
            zdjecie.at(x, y) = 0xFF000000u | (t << 16) | ((255 - t) << 8) | t;
        }
    }
    int rozne = 0;
    for (int a = 0; a < 256; ++a) {
        tk::Image obraz(256, 256, 0, true);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const auto k = static_cast<std::uint32_t>(x);
                obraz.at(x, y) =
                    (static_cast<std::uint32_t>(a) << 24) | (k << 16) | (k << 8) | (255 - k);
            }
        }
        const tk::Image wynik = obrazy::nalozpng(obraz, zdjecie, 0, 0);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const std::uint32_t w = wynik.at(x, y);
                // The exact formula takes the photograph's value, the picture's value and alpha,
                // in that order. At x = 3, y = 10 red mixes 10 with 3, green 245 with 3 and blue
                // 10 with 252.
                rozne += static_cast<int>((w >> 16) & 0xFF) != obrazy::mieszaj_dokladnie(y, x, a);
                rozne +=
                    static_cast<int>((w >> 8) & 0xFF) != obrazy::mieszaj_dokladnie(255 - y, x, a);
                rozne += static_cast<int>(w & 0xFF) != obrazy::mieszaj_dokladnie(y, 255 - x, a);
                rozne += (w >> 24) != 0xFF;
                // The single-value blend is held to the same formula, since the on-screen test
                // below relies on it for its expected red.
                rozne += obrazy::mieszaj(y, x, a) != obrazy::mieszaj_dokladnie(y, x, a);
            }
        }
    }
    EXPECT_EQ(rozne, 0);
}

TEST(Obrazy, BlendLeavesThePictureUntouchedAndTreatsAlphaEnds) {
    tk::PngImage png;
    png.width = 3;
    png.height = 1;
    // Bytes lie in blue, green, red order, so each pixel is r 30, g 20, b 10. The three pixels
    // differ in alpha alone.
    png.bgr = {10, 20, 30, 10, 20, 30, 10, 20, 30};
    png.alpha = {0, 128, 255};
    png.has_alpha = true;
    const auto kopia = png.bgr;
    tk::Image zdjecie(3, 5, 0xFF6496C8u);  // r 100, g 150, b 200
    // The offset picks the photograph's row under the picture: 4 is the last of its five rows, so
    // 5, used at the end, is already outside. The result has the picture's own coordinates.
    const tk::Image wynik = obrazy::nalozpng(png, zdjecie, 0, 4);
    EXPECT_EQ(wynik.at(0, 0), 0xFF6496C8u);
    // (100 * 127 + 30 * 128 + 127) / 255 = 65, (150 * 127 + 20 * 128 + 127) / 255 = 85,
    // (200 * 127 + 10 * 128 + 127) / 255 = 105
    EXPECT_EQ(wynik.at(1, 0), 0xFF415569u);
    // Alpha 255 gives the picture's colour exactly: 30, 20, 10 is 0x1E140A.
    EXPECT_EQ(wynik.at(2, 0), 0xFF1E140Au);
    EXPECT_EQ(png.bgr, kopia);
    // Rows outside the photograph lie over black.
    EXPECT_EQ(obrazy::nalozpng(png, zdjecie, 0, 5).at(0, 0), 0xFF000000u);
}

TEST(Obrazy, QuestionAreaOnScreenMixesTheFrameWithThePhotographUnderIt) {
    wsparcie::Ustawienia u;
    u.ekran = {1280, 1024};
    wsparcie::Gra g(u);
    wsparcie::OknoTestowe& f = g.f1();
    const tk::Image& ekran = g.gracz().frame();
    auto png = f.magazyn().png("czyscioch");
    ASSERT_TRUE(png);
    const tk::Image& zdjecie = *f.ekran().zdjecie->image();
    const tk::Rect obszar = f.ekran().animation->screen_rect();
    bool przezroczysty = false;
    bool polowa = false;
    bool kryjacy = false;
    for (int y = 0; y < png->height; ++y) {
        for (int x = 0; x < png->width; ++x) {
            const int a = png->alpha_row(y)[x];
            const std::uint8_t* p = png->bgr_row(y) + 3 * x;
            // The question area covers the photograph from column 0, row 352, so picture row 0 is
            // compared with photograph row 352.
            const std::uint32_t pod = zdjecie.at(x, y + 352);
            const std::uint32_t na_ekranie = ekran.at(obszar.x + x, obszar.y + y);
            // Labels and boxes are empty at start-up, so the area shows the blend alone.
            if (a == 0 && !przezroczysty) {
                EXPECT_EQ(na_ekranie, pod | 0xFF000000u) << x << "," << y;
                przezroczysty = true;
            } else if (a >= 120 && a <= 136 && !polowa) {
                // Near half alpha both layers weigh on the result, so a swapped or skipped layer
                // would show here. The first such pixel is enough.
                const int r = obrazy::mieszaj((pod >> 16) & 0xFF, p[2], a);
                EXPECT_EQ(static_cast<int>((na_ekranie >> 16) & 0xFF), r) << x << "," << y;
                polowa = true;
            } else if (a == 255 && !kryjacy) {
                EXPECT_EQ(na_ekranie & 0xFFu, p[0]) << x << "," << y;
                EXPECT_EQ((na_ekranie >> 16) & 0xFFu, p[2]) << x << "," << y;
                kryjacy = true;
            }
        }
    }
    // Without this a picture lacking one of the three kinds of pixel would pass with that kind
    // unchecked.
    EXPECT_TRUE(przezroczysty && polowa && kryjacy);
}

}  // namespace
