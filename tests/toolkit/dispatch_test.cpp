// Mouse and key dispatch, focus between the forms, and what the compositor draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/keys.h"
#include "toolkit/testing/headless.h"
#include "toolkit/utf8.h"

namespace {

using tk::Cursor;
using tk::Point;
using tk::Rect;

// The members are built in the order they are declared: app takes backend, player takes both, and
// the two forms come from app. Moving one above what it is built from would use an object that
// does not exist yet.
struct Screen {
    tk::testing::HeadlessBackend backend{{400, 300}};
    tk::Application app{backend};
    tk::testing::Player player{app, backend};
    tk::Form& main = app.create_main_form("main", {49, 55, 79});
    tk::Form& side = app.create_side_form("side", {100, 100}, {0, 0, 160});
    std::vector<std::string> log;

    tk::Picture& picture(tk::Control& parent, const char* name, Rect r) {
        auto& p = parent.add<tk::Picture>(name);
        p.set_bounds(r);
        // The handler keeps this and the bare name pointer, so the Screen must stay where it is
        // and the name must outlive the picture. The string literals passed in these tests do.
        p.on_click = [this, name] { log.push_back(std::string("click ") + name); };
        return p;
    }
};

TEST(Dispatch, OnlyTheTopmostVisibleEnabledControlGetsTheClick) {
    Screen s;
    s.picture(s.main, "under", {10, 10, 100, 100});
    auto& over = s.picture(s.main, "over", {50, 50, 100, 100});
    auto& silent = s.main.add<tk::Picture>("silent");  // no handler: swallows
    silent.set_bounds({200, 10, 50, 50});
    s.main.on_click = [&] { s.log.push_back("click main"); };

    struct Case {
        Point at;
        std::function<void()> prepare;
        const char* expect;
    };
    // The point (60, 60) lies in both pictures, since "under" spans 10 to 109 and "over" 50 to
    // 149, so hiding or disabling "over" hands the click to "under". (300, 200) hits no picture
    // and reaches the form. (210, 20) hits "silent", and not even the form's handler runs.
    const std::vector<Case> cases{
        {{60, 60}, [] {}, "click over"},
        {{20, 20}, [] {}, "click under"},
        {{60, 60}, [&] { over.hide(); }, "click under"},
        {{60, 60}, [&] { over.set_enabled(false); }, "click under"},
        {{300, 200}, [] {}, "click main"},
        {{210, 20}, [] {}, ""},
    };
    for (const Case& c : cases) {
        // Undoes what the previous case did to "over". It has to come before prepare, or it would
        // cancel the state the case sets up.
        over.show();
        over.set_enabled(true);
        s.log.clear();
        c.prepare();
        s.player.click_at(c.at);
        EXPECT_EQ(s.log.empty() ? "" : s.log.front(), std::string(c.expect))
            << c.at.x << "," << c.at.y;
    }
}

TEST(Dispatch, ClickNeedsPressAndReleaseOnTheSameControlAndMoveGoesToTheControl) {
    Screen s;
    auto& a = s.picture(s.main, "a", {0, 0, 50, 50});
    s.picture(s.main, "b", {60, 0, 50, 50});
    std::vector<Point> moves;
    a.on_mouse_move = [&](Point p) { moves.push_back(p); };
    a.set_cursor(Cursor::Hand);

    // Pressed inside a, which ends at x = 49, and released inside b, which starts at x = 60:
    // neither of them may log a click.
    s.app.mouse_button({10, 10}, 1, true);
    s.app.mouse_button({70, 10}, 1, false);
    EXPECT_TRUE(s.log.empty());

    s.app.mouse_move({12, 7});
    EXPECT_EQ(moves, (std::vector<Point>{{12, 7}}));
    EXPECT_EQ(s.backend.cursor, Cursor::Hand);
    // b was given no cursor of its own, so the hand left by a must give way to the arrow.
    s.app.mouse_move({70, 7});
    EXPECT_EQ(s.backend.cursor, Cursor::Arrow);

    a.set_enabled(false);  // a disabled control still shows its cursor but gets nothing
    s.app.mouse_move({12, 7});
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_EQ(s.backend.cursor, Cursor::Hand);
}

TEST(Dispatch, KeysGoThroughPreviewThenTheFocusedEdit) {
    Screen s;
    auto& edit = s.side.add<tk::Edit>("nick");
    edit.set_bounds({5, 5, 90, 20});
    edit.set_max_length(5);
    s.side.focused_edit = &edit;
    std::string preview;
    s.side.key_preview = true;
    s.side.on_key_press = [&](char32_t k) {
        tk::append_utf8(preview, k);
        return k == U'#';  // swallowed
    };
    std::string main_keys;
    s.main.key_preview = true;
    s.main.on_key_press = [&](char32_t k) {
        tk::append_utf8(main_keys, k);
        return false;
    };

    s.player.type("x");  // side hidden: the main form has the focus
    EXPECT_EQ(main_keys, "x");
    s.side.show_form();  // showing takes the focus
    s.player.type("Żó#łw");
    EXPECT_EQ(edit.text(), "Żółw");
    EXPECT_EQ(preview, "Żó#łw");
    s.player.type("ąą");  // at most five characters
    EXPECT_EQ(edit.text(), "Żółwą");
    s.player.key(tk::keys::Backspace);
    EXPECT_EQ(edit.text(), "Żółw");
    edit.set_read_only(true);
    s.player.type("e");
    s.player.key(tk::keys::Backspace);
    EXPECT_EQ(edit.text(), "Żółw");

    s.player.click_at({5, 5});  // a click on the main form gives the focus back
    s.player.type("y");
    EXPECT_EQ(main_keys, "xy");
    const Rect side = s.side.bounds();
    s.player.click_at({side.x + 50, side.y + 80});
    s.player.type("z");
    EXPECT_EQ(main_keys, "xy");
    EXPECT_EQ(preview.back(), 'z');

    // A form that keeps the focus keeps it through a click on the main form, until it lets go.
    bool holds = true;
    s.side.keeps_focus = [&] { return holds; };
    s.player.click_at({5, 5});
    s.player.type("v");
    EXPECT_EQ(main_keys, "xy");
    EXPECT_EQ(preview.back(), 'v');
    holds = false;
    s.player.click_at({5, 5});
    s.player.type("w");
    EXPECT_EQ(main_keys, "xyw");
}

TEST(Dispatch, ShowAndCloseRunTheirHandlers) {
    Screen s;
    int shown = 0;
    int closed = 0;
    s.side.on_show = [&] { ++shown; };
    s.side.on_close = [&] { ++closed; };
    s.side.close();  // closing a hidden form still runs its handler
    s.side.show_form();
    s.side.show_form();  // already visible: only raised
    s.side.close();
    // Two calls of show_form count once, because the second finds the form visible. Both calls of
    // close count, the one before the first showing included.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(s.app.focused_form(), &s.main);
}

TEST(Compositor, PictureWithHalfAlphaBlendsOverTheFormAndTheSideFormLiesOnTop) {
    Screen s;
    tk::Image half(10, 10, 0x80FF0000u, true);  // red at alpha 128
    auto& p = s.main.add<tk::Picture>("p");
    p.set_bounds({20, 20, 5, 5});  // clipped to its bounds
    p.set_image(half);
    s.app.compose();
    // A reference to the live canvas: the checks after each later compose read the new frame
    // through it without asking again.
    const tk::Image& c = s.app.canvas();
    // (255 * 128 + 49 * 127 + 127) / 255 = 152, (55 * 127 + 127) / 255 = 27, (79 * 127 + 127) / 255
    // = 39
    EXPECT_EQ(c.at(22, 22), 0xFF981B27u);
    // (26, 26) would be covered by the 10 x 10 image placed at (20, 20), but the control's bounds
    // end at 24, so the form's own colour must show.
    EXPECT_EQ(c.at(26, 26), tk::Color(49, 55, 79).argb());

    s.side.show_form();
    s.app.compose();
    EXPECT_EQ(c.at(200, 150), tk::Color(0, 0, 160).argb());
    s.side.close();
    s.app.compose();
    EXPECT_EQ(c.at(200, 150), tk::Color(49, 55, 79).argb());
}

// A control that records where it was asked to paint.
class Probe : public tk::Control {
  public:
    using tk::Control::Control;
    // Adds up the size of every clip it is handed, so painted tells how many pixels the compositor
    // asked for over all calls. The green fill lets the canvas show where they landed.
    void paint(tk::PaintContext& ctx, const Rect& area, const Rect& clip) override {
        painted += clip.w * clip.h;
        ctx.canvas.fill(area.intersect(clip), 0xFF00FF00u);
    }
    long painted = 0;
};

// What an opaque control covers is not painted below it; what shows is painted, and a
// translucent control above keeps what lies under it.
TEST(Compositor, WhatOpaquePicturesCoverIsNotPaintedBelowThem) {
    Screen s;
    auto& probe = s.main.add<Probe>("probe");
    probe.set_bounds({10, 10, 40, 20});
    auto& cover = s.main.add<tk::Picture>("cover");
    cover.set_bounds({10, 10, 30, 20});  // leaves the probe's last 10 columns
    cover.set_image(tk::Image(30, 20, 0xFF0000FFu));
    auto& glass = s.main.add<tk::Picture>("glass");
    glass.set_bounds({45, 10, 5, 5});
    glass.set_image(tk::Image(5, 5, 0x00000000u, true));
    s.app.compose();
    // The cover hides columns 10 to 39 of the probe, which leaves columns 40 to 49 over 20 rows,
    // or 200 pixels. The glass lies within those columns and must not lower the count, as it has
    // alpha.
    EXPECT_EQ(probe.painted, 10 * 20);
    const tk::Image& c = s.app.canvas();
    EXPECT_EQ(c.at(39, 29), 0xFF0000FFu);
    EXPECT_EQ(c.at(40, 10), 0xFF00FF00u);
    EXPECT_EQ(c.at(49, 14), 0xFF00FF00u);  // under the transparent glass
    EXPECT_EQ(c.at(50, 10), tk::Color(49, 55, 79).argb());

    // Covered whole, by the side form: not painted at all.
    probe.painted = 0;
    s.side.set_bounds({0, 0, 100, 100});
    s.side.show_form();
    // Marks the whole screen for repainting, so that a count of zero means the probe was skipped
    // as covered and not that its area had nothing to redraw.
    s.app.invalidate({0, 0, 400, 300});
    s.app.compose();
    EXPECT_EQ(probe.painted, 0);
    EXPECT_EQ(c.at(45, 15), tk::Color(0, 0, 160).argb());
}

TEST(Compositor, CentredLabelLandsInTheMiddleOfItsWidth) {
    Screen s;
    auto& l = s.main.add<tk::Label>("l");
    l.set_bounds({0, 100, 400, 40});
    l.setup({true, false, 29}, tk::colors::white, tk::Align::Center, false);
    l.set_caption("Zacznij grę!");
    s.app.compose();
    const tk::Image& c = s.app.canvas();
    // The two ends start crossed over. If the label drew nothing they stay at 400 and -1, and the
    // ASSERT_GT below fails before the middle is worked out.
    int minx = 400;
    int maxx = -1;
    for (int y = 100; y < 140; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (c.at(x, y) != tk::Color(49, 55, 79).argb()) {
                minx = std::min(minx, x);
                maxx = std::max(maxx, x);
            }
        }
    }
    ASSERT_GT(maxx, minx);
    EXPECT_NEAR((minx + maxx) / 2.0, 200.0, 3.0);

    auto& sized = s.main.add<tk::Label>("sized");
    // No bounds are set for this label: with true as the last argument its size has to come from
    // the caption and the font.
    sized.setup({true, false, 13}, tk::colors::silver, tk::Align::Left, true);
    sized.set_caption("odpowiedź");
    EXPECT_GT(sized.width(), 50);
    EXPECT_GE(sized.height(), 13);
}

TEST(Compositor, EditFieldKeepsTheCaretAndTheEndOfALongTextInView) {
    Screen s;
    auto& edit = s.side.add<tk::Edit>("nick");
    edit.set_bounds({5, 10, 90, 21});  // the side form of this screen is 100 x 100
    edit.set_colors({0, 0, 160}, tk::colors::white);
    edit.set_font({true, false, 11});
    s.side.focused_edit = &edit;
    s.side.show_form();
    const Rect pole = edit.screen_rect();
    const tk::Image& c = s.app.canvas();
    // The caret: the one column of the field that is white from top to bottom of the line.
    auto kursor = [&] {
        // Returns the first column with at least 10 white pixels among the field's 21 rows, or -1
        // when there is none. It reads the canvas as it stands, so compose must run before each
        // call.
        for (int x = pole.x; x < pole.right(); ++x) {
            int biale = 0;
            for (int y = pole.y; y < pole.bottom(); ++y) {
                biale += c.at(x, y) == tk::colors::white.argb() ? 1 : 0;
            }
            if (biale >= 10) {
                return x;
            }
        }
        return -1;
    };
    // "Ab" fits with room to spare. Twelve W's would fit in 90 pixels only if each took 7.5 or
    // less, so the field has to scroll to keep the caret visible.
    for (const char* tekst : {"Ab", "WWWWWWWWWWWW"}) {
        SCOPED_TRACE(tekst);
        edit.set_text("");
        s.player.type(tekst);
        s.app.compose();
        const int x = kursor();
        ASSERT_GE(x, pole.x) << "no caret in the field";
        EXPECT_LT(x, pole.right() - 1);
        // The last letter stands just before the caret.
        int tekstu = 0;
        for (int y = pole.y; y < pole.bottom(); ++y) {
            // Counts pixels that are not background in the six columns left of the caret. More
            // than five of them means a letter is there and not just empty field.
            for (int dx = 1; dx <= 6; ++dx) {
                tekstu += c.at(x - dx, y) != tk::Color(0, 0, 160).argb() ? 1 : 0;
            }
        }
        EXPECT_GT(tekstu, 5);
    }
}

}  // namespace
