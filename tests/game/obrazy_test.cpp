// The blend of question-area pictures over the photograph, checked against its formula for
// every input and on the screen itself.
#include <gtest/gtest.h>

#include "screens/obrazy.h"
#include "support/gra.h"

namespace {

TEST(Obrazy, IntegerBlendEqualsTheFloatingPointFormulaForEveryInput) {
    int rozne = 0;
    for (int a = 0; a < 256; ++a) {
        for (int tlo = 0; tlo < 256; ++tlo) {
            for (int kolor = 0; kolor < 256; ++kolor) {
                rozne += obrazy::mieszaj(tlo, kolor, a) != obrazy::mieszaj_dokladnie(tlo, kolor, a);
            }
        }
    }
    EXPECT_EQ(rozne, 0);
}

TEST(Obrazy, BlendLeavesThePictureUntouchedAndTreatsAlphaEnds) {
    tk::PngImage png;
    png.width = 3;
    png.height = 1;
    png.bgr = {10, 20, 30, 10, 20, 30, 10, 20, 30};
    png.alpha = {0, 128, 255};
    const auto kopia = png.bgr;
    tk::Image zdjecie(3, 5, 0xFF6496C8u);  // r 100, g 150, b 200
    const tk::Image wynik = obrazy::nalozpng(png, zdjecie, 0, 4);
    EXPECT_EQ(wynik.at(0, 0), 0xFF6496C8u);
    // (100 * 127 + 30 * 128 + 127) / 255 = 65, (150 * 127 + 20 * 128 + 127) / 255 = 85,
    // (200 * 127 + 10 * 128 + 127) / 255 = 105
    EXPECT_EQ(wynik.at(1, 0), 0xFF415569u);
    EXPECT_EQ(wynik.at(2, 0), 0xFF1E140Au);
    EXPECT_EQ(png.bgr, kopia);
    // Rows outside the photograph lie over black.
    EXPECT_EQ(obrazy::nalozpng(png, zdjecie, 0, 5).at(0, 0), 0xFF000000u);
}

TEST(Obrazy, QuestionAreaOnScreenMixesTheFrameWithThePhotographUnderIt) {
    wsparcie::Ustawienia u;
    u.ekran = {1280, 1024};
    wsparcie::Gra g(u);
    TForm1& f = g.f1();
    const tk::Image& ekran = g.gracz().frame();
    auto png = f.magazyn().png("czyscioch");
    ASSERT_TRUE(png);
    const tk::Image& zdjecie = *f.zdjecie->image();
    const tk::Rect obszar = f.animation->screen_rect();
    bool przezroczysty = false;
    bool polowa = false;
    bool kryjacy = false;
    for (int y = 0; y < png->height; ++y) {
        for (int x = 0; x < png->width; ++x) {
            const int a = png->alpha_row(y)[x];
            const std::uint8_t* p = png->bgr_row(y) + 3 * x;
            const std::uint32_t pod = zdjecie.at(x, y + 352);
            const std::uint32_t na_ekranie = ekran.at(obszar.x + x, obszar.y + y);
            // Labels and boxes are empty at start-up, so the area shows the blend alone.
            if (a == 0 && !przezroczysty) {
                EXPECT_EQ(na_ekranie, pod | 0xFF000000u) << x << "," << y;
                przezroczysty = true;
            } else if (a >= 120 && a <= 136 && !polowa) {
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
    EXPECT_TRUE(przezroczysty && polowa && kryjacy);
}

}  // namespace
