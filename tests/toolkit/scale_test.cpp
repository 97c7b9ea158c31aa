// The scale between the layout and the screen: the factor a screen gets, the mapping of edges
// and pointer positions, resampling, and the compositor drawing at the screen's pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/testing/headless.h"

namespace {

using tk::Point;
using tk::Rect;
using tk::Scale;
using tk::Size;

TEST(Scaling, AutomaticTakesTheLargestFactorAtWhichTheDesignFitsDownToOneHalf) {
    struct Case {
        Size screen;
        double factor;
    };
    const std::vector<Case> cases{
        {{1024, 768}, 1.0},    {{1920, 1080}, 1.40625}, {{3840, 2160}, 2.8125},
        {{2560, 1440}, 1.875}, {{1280, 1024}, 1.25},    {{2048, 1536}, 2.0},
        {{1280, 720}, 0.9375}, {{1024, 600}, 0.78125},  {{400, 300}, 0.5},
        {{1, 1}, 0.5},
    };
    const tk::Scaling automatic{.automatic = true};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(automatic.factor_for(c.screen), c.factor)
            << c.screen.width << "x" << c.screen.height;
    }
    const tk::Scaling fixed{.automatic = false, .factor = 1.5};
    EXPECT_DOUBLE_EQ(fixed.factor_for({3840, 2160}), 1.5);
}

TEST(Scale, EveryPhysicalPixelOfALogicalOneMapsBackToIt) {
    for (double f : {1.0, 1.25, 1.40625, 1.5, 2.0, 2.8125, 3.0, 3.7}) {
        const Scale s{f};
        for (int x = -20; x < 1400; ++x) {
            const int first = s.to_physical(x);
            const int last = s.to_physical(x + 1) - 1;
            ASSERT_LE(first, last) << f << " " << x;  // never thinner than a pixel from 1 up
            EXPECT_EQ(s.to_logical(first), x) << f;
            EXPECT_EQ(s.to_logical(last), x) << f;
        }
    }
}

TEST(Scale, FirstAndLastPhysicalPixelOfAnyAreaMapIntoItBelowOneToo) {
    for (double f : {0.5, 0.6, 0.75, 0.9375, 1.0, 1.40625, 2.8125}) {
        const Scale s{f};
        for (int x = -7; x < 300; x += 3) {
            for (int w : {1, 2, 3, 5, 26, 177}) {
                const Rect p = s.to_physical(Rect{x, 0, w, 1});
                if (p.w <= 0) {
                    continue;  // narrower than a physical pixel: nothing to press
                }
                for (int px : {p.x, p.right() - 1}) {
                    const int back = s.to_logical(px);
                    EXPECT_GE(back, x) << f << " " << x << " " << w;
                    EXPECT_LT(back, x + w) << f << " " << x << " " << w;
                }
            }
        }
    }
}

TEST(Scale, NeighbouringAreasShareTheirPhysicalEdge) {
    const Scale s{1.40625};
    const Rect a = s.to_physical(Rect{841, 572, 177, 25});
    const Rect b = s.to_physical(Rect{1018, 572, 10, 25});
    EXPECT_EQ(a.right(), b.x);
    EXPECT_EQ(s.to_physical(Rect{0, 0, 1024, 768}), (Rect{0, 0, 1440, 1080}));
}

TEST(Resample, KeepsFlatColoursAndWeighsAlpha) {
    // Half red opaque, half fully transparent (with a green colour nobody should see).
    tk::Image src(8, 2, 0, true);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 8; ++x) {
            src.at(x, y) = x < 4 ? 0xFFFF0000u : 0x0000FF00u;
        }
    }
    const tk::Image out = tk::resample(src, 24, 6);
    ASSERT_EQ(out.width, 24);
    ASSERT_EQ(out.height, 6);
    EXPECT_TRUE(out.has_alpha);
    EXPECT_EQ(out.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(out.at(23, 5) >> 24, 0u);
    for (int x = 0; x < 24; ++x) {
        const std::uint32_t p = out.at(x, 3);
        if ((p >> 24) != 0) {
            // Wherever there is any coverage the colour is the red one, never tinted green.
            EXPECT_EQ(p & 0x00FFFFFFu, 0x00FF0000u) << x;
        }
    }
    const tk::Image same = tk::resample(src, 8, 2);
    EXPECT_EQ(same.pixels, src.pixels);
}

// Bands of the result that only transparent rows reach are left out of the filtering: every
// row a visible row reaches must still get it, at every scale and wherever the row lies.
TEST(Resample, EveryRowAVisibleRowReachesKeepsIt) {
    constexpr int kHeight = 40;
    for (const int visible : {0, 1, 17, kHeight - 1}) {
        tk::Image src(6, kHeight, 0, true);
        for (int x = 0; x < 6; ++x) {
            src.at(x, visible) = 0xFF2040FFu;
        }
        for (const double factor : {0.75, 1.40625, 2.0, 2.8125, 3.0, 5.5}) {
            const int height = static_cast<int>(kHeight * factor);
            const tk::Image out = tk::resample(src, 12, height);
            const double step = static_cast<double>(kHeight) / height;
            for (int y = 0; y < height; ++y) {
                // Where the filter samples the source for this row, in source rows.
                const double at = std::clamp((y + 0.5) * step - 0.5, 0.0, kHeight - 1.0);
                const double apart = std::abs(at - visible);
                if (apart <= 0.9) {
                    EXPECT_NE(out.at(5, y) >> 24, 0u) << visible << " " << factor << " " << y;
                } else if (apart >= 1.1) {
                    EXPECT_EQ(out.at(5, y), 0u) << visible << " " << factor << " " << y;
                }
            }
        }
    }
}

// Copies at the screen's scale stay within their budget even while a frame brings in new
// pictures: a new copy first takes the room of copies no longer shown.
TEST(ScaledImages, ANewCopyTakesTheRoomOfCopiesNotShownAnyMore) {
    tk::ScaledImages images;
    images.set_scale(Scale{2.0});
    // Each a quarter of the budget at twice the size.
    const std::size_t quarter = tk::ScaledImages::kBudget / 4;
    const int width = 1024;
    const int height = static_cast<int>(quarter / 16 / width);
    std::vector<std::shared_ptr<const tk::Image>> pictures;
    for (int i = 0; i < 6; ++i) {
        pictures.push_back(std::make_shared<const tk::Image>(width, height, 0xFF000000u + i));
    }
    for (int i = 0; i < 4; ++i) {
        images.physical(pictures[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(images.bytes(), tk::ScaledImages::kBudget);
    images.trim();
    // The next frame shows the first picture again and two new ones.
    EXPECT_EQ(images.physical(pictures[0]).at(0, 0), 0xFF000000u);
    images.physical(pictures[4]);
    EXPECT_LE(images.bytes(), tk::ScaledImages::kBudget);
    EXPECT_EQ(images.physical(pictures[5]).at(5, 5), 0xFF000005u);
    EXPECT_LE(images.bytes(), tk::ScaledImages::kBudget);
}

struct Screen {
    explicit Screen(Size physical, double factor)
        : backend(physical),
          app(backend, nullptr, tk::Scaling{.automatic = false, .factor = factor}) {}
    tk::testing::HeadlessBackend backend;
    tk::Application app;
    tk::testing::Player player{app, backend};
    tk::Form& main = app.create_main_form("main", {49, 55, 79});
    std::vector<std::string> log;
};

TEST(ScaledCompositor, DrawsEachControlAtItsLogicalPlaceTimesTheScale) {
    for (double f : {1.0, 1.5, 2.0}) {
        Screen s({static_cast<int>(400 * f), static_cast<int>(300 * f)}, f);
        EXPECT_EQ(s.app.screen_size(), (Size{400, 300}));
        auto& p = s.main.add<tk::Picture>("p");
        p.set_bounds({10, 20, 30, 40});
        p.set_image(tk::Image(30, 40, 0xFF102030u));
        auto& under = s.main.add<tk::Picture>("under");  // a one-pixel line of the layout
        under.set_bounds({100, 50, 1, 40});
        under.set_image(tk::Image(1, 40, 0xFFFFFFFFu));
        const tk::Image& c = s.player.frame();
        ASSERT_EQ(c.width, static_cast<int>(400 * f));
        const Rect r = s.app.scale().to_physical(Rect{10, 20, 30, 40});
        EXPECT_EQ(c.at(r.x, r.y), 0xFF102030u);
        EXPECT_EQ(c.at(r.right() - 1, r.bottom() - 1), 0xFF102030u);
        EXPECT_EQ(c.at(r.x - 1, r.y), 0xFF31374Fu);
        EXPECT_EQ(c.at(r.right(), r.bottom()), 0xFF31374Fu);
        // The line is exactly round(f) pixels wide and has no smeared edge.
        const int lx = s.app.scale().to_physical(100);
        const int ly = s.app.scale().to_physical(60);
        EXPECT_EQ(c.at(lx - 1, ly), 0xFF31374Fu) << f;
        for (int x = lx; x < s.app.scale().to_physical(101); ++x) {
            EXPECT_EQ(c.at(x, ly), 0xFFFFFFFFu) << f;
        }
        EXPECT_EQ(c.at(s.app.scale().to_physical(101), ly), 0xFF31374Fu) << f;
    }
}

// A blend that lasts is made from the sharp source of its picture; a frame of an animation,
// shown for one tick, from the layout-size picture, so no frame waits for a decode.
TEST(ScaledCompositor, AnimationFramesSkipTheSharpSourceLastingBlendsUseIt) {
    for (const bool passing : {false, true}) {
        Screen s({800, 600}, 2.0);
        int asked = 0;
        s.app.set_sharp_source([&](std::string_view, int factor) -> std::optional<tk::Image> {
            ++asked;
            return tk::Image(20 * factor, 10 * factor, 0xFF00FF00u);
        });
        auto& area = s.main.add<tk::Image32>("area");
        area.set_bounds({10, 10, 20, 10});
        auto over = std::make_shared<tk::Image>(20, 10, 0xFFFF0000u);
        over->source = "frame";
        area.set_blend(
            over, nullptr, 0, 0,
            [](const tk::Image& o, const tk::Image&, int, int, tk::Image& out) { out = o; },
            passing);
        const tk::Image& c = s.player.frame();
        EXPECT_EQ(asked, passing ? 0 : 1) << passing;
        EXPECT_EQ(c.at(s.app.scale().to_physical(15), s.app.scale().to_physical(15)),
                  passing ? 0xFFFF0000u : 0xFF00FF00u)
            << passing;
    }
}

// What the compositor keeps between frames (a translucent picture kept blended over what lies
// below it) never shows a stale pixel: after every change, each frame composed again is the
// scene as a new compositor draws it.
TEST(ScaledCompositor, FramesComposedAgainAfterEveryChangeMatchTheSceneDrawnAfresh) {
    struct State {
        std::uint32_t under = 0xFF2080C0u;
        Point at{10, 10};
        bool shown = true;
        std::uint32_t glass = 0x80FFC020u;
        std::string text;
    };
    auto gradient = [](int w, int h, std::uint32_t base) {
        tk::Image img(w, h, base, (base >> 24) != 255);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                img.at(x, y) = base ^ static_cast<std::uint32_t>((x * 5) << 8 | y * 3);
            }
        }
        return img;
    };
    struct Scene {
        Screen screen{{600, 450}, 1.5};
        tk::Picture& under = screen.main.add<tk::Picture>("under");
        tk::Label& text = screen.main.add<tk::Label>("text");
        tk::Picture& glass = screen.main.add<tk::Picture>("glass");
    };
    auto apply = [&](Scene& s, const State& st) {
        s.under.set_bounds({st.at.x, st.at.y, 40, 30});
        s.under.set_image(gradient(40, 30, st.under));
        s.under.set_visible(st.shown);
        s.text.set_bounds({30, 12, 0, 0});
        s.text.setup({true, false, 13}, tk::colors::white, tk::Align::Left, true);
        s.text.set_caption(st.text);
        s.glass.set_bounds({20, 5, 50, 40});
        s.glass.set_image(gradient(50, 40, st.glass));
    };
    const std::vector<std::pair<const char*, std::function<void(State&)>>> changes{
        {"nothing", [](State&) {}},
        {"the picture below replaced", [](State& st) { st.under = 0xFF60A010u; }},
        {"the picture below moved",
         [](State& st) {
             st.at = {14, 20};
         }},
        {"the picture below hidden", [](State& st) { st.shown = false; }},
        {"the picture below shown", [](State& st) { st.shown = true; }},
        {"the translucent picture replaced", [](State& st) { st.glass = 0x40102040u; }},
        {"text below", [](State& st) { st.text = "Abc"; }},
        {"no text below", [](State& st) { st.text.clear(); }},
    };
    Scene kept;
    State st;
    apply(kept, st);
    for (const auto& [what, change] : changes) {
        change(st);
        apply(kept, st);
        Scene fresh;
        apply(fresh, st);
        const tk::Image& expected = fresh.screen.player.frame();
        for (int frame = 0; frame < 3; ++frame) {
            kept.screen.app.invalidate({0, 0, 400, 300});
            const tk::Image& c = kept.screen.player.frame();
            ASSERT_TRUE(std::equal(c.data(), c.data() + c.pixels.size(), expected.data()))
                << what << ", frame " << frame;
        }
    }
}

// Each frame of an animation is drawn again only where it differs from the last one; the
// screen then shows every frame exactly as when it is the first one drawn, at a scale where
// layout pixels do not fall on whole screen pixels.
TEST(ScaledCompositor, AnimationFramesDrawnOverTheLastOneMatchEachFrameDrawnAlone) {
    auto over = [](const tk::Image& o, const tk::Image& u, int dx, int dy, tk::Image& out) {
        out = tk::Image(o.width, o.height);
        for (int y = 0; y < o.height; ++y) {
            tk::blend_row(o.row(y), u.row(y + dy) + dx, out.row(y), o.width);
        }
    };
    tk::Image photo(80, 50);
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; ++x) {
            photo.at(x, y) =
                0xFF000000u | static_cast<std::uint32_t>(x * 3 << 16 | y * 5 << 8 | 99);
        }
    }
    auto under = std::make_shared<const tk::Image>(photo);
    // Frames of 60 x 30 over the photograph, each a change of the one before.
    std::vector<std::pair<const char*, std::function<void(tk::Image&)>>> frames{
        {"first", [](tk::Image&) {}},
        {"the same", [](tk::Image&) {}},
        {"the top left pixel", [](tk::Image& f) { f.at(0, 0) = 0xFFFFFFFFu; }},
        {"the bottom right pixel", [](tk::Image& f) { f.at(59, 29) = 0x80FF0000u; }},
        {"a block inside",
         [](tk::Image& f) {
             f.fill({17, 9, 11, 7}, 0xC0FFFF00u);
         }},
        {"one column",
         [](tk::Image& f) {
             f.fill({40, 0, 1, 30}, 0x20FFFFFFu);
         }},
        {"two distant pixels",
         [](tk::Image& f) {
             f.at(2, 28) = 0xFF00FF00u;
             f.at(57, 1) = 0x01000000u;
         }},
        {"everything",
         [](tk::Image& f) {
             for (int y = 0; y < f.height; ++y) {
                 for (int x = 0; x < f.width; ++x) {
                     f.at(x, y) = static_cast<std::uint32_t>((x * 4 + y) << 24 | x << 16 | 0x3040);
                 }
             }
         }},
        {"the alpha alone", [](tk::Image& f) { f.at(30, 15) ^= 0x05000000u; }},
    };
    // The photograph and the area over it, on a screen of its own.
    auto scene = [&](Screen& s) -> tk::Image32& {
        auto& photo_p = s.main.add<tk::Picture>("photo");
        photo_p.set_bounds({0, 0, 80, 50});
        photo_p.set_image(under);
        auto& area = s.main.add<tk::Image32>("area");
        area.set_bounds({7, 11, 60, 30});
        return area;
    };
    for (const double f : {2.8125, 1.40625}) {
        const Size screen{static_cast<int>(std::ceil(120 * f)),
                          static_cast<int>(std::ceil(80 * f))};
        Screen kept(screen, f);
        tk::Image32& area = scene(kept);
        tk::Image frame(60, 30, 0x00000000u, true);
        frame.fill({10, 5, 30, 12}, 0x9020A0F0u);
        for (const auto& [what, change] : frames) {
            change(frame);
            area.set_blend(std::make_shared<const tk::Image>(frame), under, 7, 11, over, true);
            const tk::Image& c = kept.player.frame();
            Screen fresh(screen, f);
            scene(fresh).set_blend(std::make_shared<const tk::Image>(frame), under, 7, 11, over,
                                   true);
            const tk::Image& expected = fresh.player.frame();
            ASSERT_TRUE(std::equal(c.data(), c.data() + c.pixels.size(), expected.data()))
                << what << " at " << f;
        }
    }
}

TEST(ScaledCompositor, TextIsRenderedAtTheScaleAndStaysInItsBox) {
    for (double f : {1.0, 1.5, 2.0}) {
        Screen s({static_cast<int>(400 * f), static_cast<int>(300 * f)}, f);
        auto& l = s.main.add<tk::Label>("l");
        l.set_bounds({20, 30, 0, 0});
        l.setup({true, false, 13}, tk::colors::white, tk::Align::Left, true);
        l.set_caption("Zażółć gęślą jaźń 100%");
        const Size at1 = s.app.text().measure(l.caption(), l.font());
        const Size atf = s.app.text().measure(l.caption(), l.font(), f);
        EXPECT_NEAR(atf.height, at1.height * f, 2.0) << f;
        EXPECT_NEAR(atf.width, at1.width * f, at1.width * f * 0.04) << f;
        const tk::Image& c = s.player.frame();
        const Rect box = s.app.scale().to_physical(l.screen_rect());
        EXPECT_LE(atf.width, box.w) << f;
        EXPECT_LE(atf.height, box.h) << f;
        // Some letter pixels are lit inside the box and none outside it.
        int inside = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (c.at(x, y) != 0xFF31374Fu) {
                    if (box.contains({x, y})) {
                        ++inside;
                    } else {
                        ADD_FAILURE() << "text outside its box at " << x << "," << y << " f=" << f;
                        return;
                    }
                }
            }
        }
        EXPECT_GT(inside, 20);
    }
}

TEST(ScaledCompositor, ResizeKeepsTheLogicalScreenAndRescales) {
    Screen s({1024, 768}, 1.0);
    auto& p = s.main.add<tk::Picture>("p");
    p.set_bounds({1000, 700, 24, 68});
    p.set_image(tk::Image(24, 68, 0xFFABCDEFu));
    p.on_click = [&] { s.log.push_back("p"); };
    s.player.frame();

    struct Case {
        Size window;
        double factor;
        Size canvas;
    };
    const std::vector<Case> cases{
        {{1920, 1080}, 1.40625, {1440, 1080}},  // letterboxed left and right
        {{2048, 2000}, 2.0, {2048, 1536}},      // letterboxed above and below
        {{40, 3}, 0.5, {512, 384}},             // a sliver: not below one half, cropped
        {{1024, 768}, 1.0, {1024, 768}},
    };
    for (const Case& c : cases) {
        s.app.resize(c.window);
        EXPECT_EQ(s.app.screen_size(), (Size{1024, 768}));
        EXPECT_DOUBLE_EQ(s.app.scale().factor, c.factor);
        EXPECT_EQ(p.bounds(), (Rect{1000, 700, 24, 68}));
        const tk::Image& canvas = s.player.frame();
        EXPECT_EQ((Size{canvas.width, canvas.height}), c.canvas);
        EXPECT_EQ(canvas.at(canvas.width - 1, canvas.height - 1), 0xFFABCDEFu);
        // The last physical pixel of the control still reaches it.
        s.log.clear();
        s.player.click_at(s.app.to_logical({canvas.width - 1, canvas.height - 1}));
        EXPECT_EQ(s.log, std::vector<std::string>{"p"});
    }
}

TEST(ScaledCompositor, TheScreenItStartedOnKeepsItsScaleAlsoAfterAWindow) {
    // Full screen at start, then a window, then full screen again (F11 twice): the logical
    // screen was rounded up to whole pixels at start, so fitting it again would give a smaller
    // factor, and the studio's side piece, drawn from left of the screen, would end a column
    // short of the board and leave the window colour between them.
    struct Case {
        Size screen;
        Size logical;
        int seam;  // where a side piece ends and the board begins, in logical pixels
    };
    const std::vector<Case> cases{
        {{1920, 1080}, {1366, 768}, 171},
        {{2560, 1080}, {1821, 768}, 398},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        tk::testing::HeadlessBackend backend(c.screen);
        tk::Application app(backend, nullptr, tk::Scaling{.automatic = true});
        tk::testing::Player player{app, backend};
        tk::Form& main = app.create_main_form("main", {49, 55, 79});
        ASSERT_EQ(app.screen_size(), c.logical);
        const double start = app.scale().factor;
        auto& side = main.add<tk::Picture>("side");
        side.set_bounds({c.seam - 400, 0, 400, 768});
        side.set_image(tk::Image(400, 768, 0xFF102030u));
        auto& board = main.add<tk::Picture>("board");
        board.set_bounds({c.seam, 0, 1024, 768});
        board.set_image(tk::Image(1024, 768, 0xFF405060u));
        for (const Size window : {c.screen, c.logical, c.screen}) {
            app.resize(window);
        }
        EXPECT_DOUBLE_EQ(app.scale().factor, start);
        const tk::Image& canvas = player.frame();
        ASSERT_EQ((Size{canvas.width, canvas.height}), c.screen);
        const int edge = app.scale().to_physical(c.seam);
        EXPECT_EQ(canvas.at(edge - 1, 500), 0xFF102030u);
        EXPECT_EQ(canvas.at(edge, 500), 0xFF405060u);
    }
}

}  // namespace
