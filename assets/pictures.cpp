// The window's pictures: question area and its opening frames, answer boxes, menu buttons,
// prize ladders, lifeline icons, side window pictures, panel, logo, bottom strip, phone
// bubble, audience chart and its bars, desktop icon.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "common.h"
#include "pictures.h"
#include "screens/uklad.h"

namespace gen {

namespace {

// The palette shared by all pictures.
const Rgb kNavyDeep = hex(0x050824);
const Rgb kNavy = hex(0x0d1850);
const Rgb kBlue = hex(0x2348b0);
const Rgb kViolet = hex(0x3a1f78);
// Gold and silver each come in a light, a middle and a dark tone. Running through them from top to
// bottom in a gradient is what makes rims and coins look like metal.
const Rgb kGold = hex(0xf4c542);
const Rgb kGoldLight = hex(0xfff1b0);
const Rgb kGoldDark = hex(0xa8701a);
const Rgb kSilver = hex(0xc0c0c0);
const Rgb kSilverLight = hex(0xf2f5ff);
const Rgb kSilverDark = hex(0x6a7290);
const Rgb kCyan = hex(0x3fd8ff);
const Rgb kWhite = {1, 1, 1};

using Painter = std::function<void(cairo_t*)>;

// Runs a painter on a new surface. Sizes and painter coordinates are layout pixels; new_surface
// applies the thread's paint scale, so painters need no knowledge of it. The context is released
// here, while the surface passes to the caller, who must destroy it.
cairo_surface_t* paint(int w, int h, const Painter& f) {
    cairo_surface_t* s = new_surface(w, h);
    cairo_t* cr = cairo_create(s);
    f(cr);
    cairo_destroy(cr);
    return s;
}

// Paints, encodes and frees the surface in one go. The painter has run by the time this returns,
// which is why callers may pass lambdas that capture their locals by reference. With alpha false
// the painter should cover the whole area itself.
Asset make(const std::string& name, Kind kind, int w, int h, bool alpha, const Painter& f) {
    cairo_surface_t* s = paint(w, h, f);
    Asset a = picture_asset(name, kind, s, alpha);
    cairo_surface_destroy(s);
    return a;
}

// Sets a vertical gradient as the source and paints nothing; the caller fills, strokes or paints
// next. Heights are in the coordinate system in force at the call. Beyond y0 and y1 the end
// colours continue, so a shape may reach slightly past the range. One alpha applies to all stops.
void vgrad(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, Rgb>> stops,
           double alpha = 1.0) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    for (auto& [o, c] : stops) {
        stop(p, o, c, alpha);
    }
    cairo_set_source(cr, p);
    // The context holds its own reference to the source, so the pattern can be released at once.
    cairo_pattern_destroy(p);
}

// A horizontal line that fades out at both ends.
void fade_line(cairo_t* cr, double x0, double x1, double y, double width, Rgb c, double a) {
    // Drawn as a filled rectangle centred on y, with full strength only in the middle. The fill
    // uses up the current path, so callers must not have an unfinished path when they call this.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    stop(p, 0, c, 0);
    stop(p, 0.5, c, a);
    stop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x0, y - width / 2, x1 - x0, width);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// An elliptical glow: a unit circle with a radial gradient, stretched to rx by ry. Both radii must
// be non-zero or the matrix cannot be inverted. The caller's operator stays in force, so under ADD
// the glow adds light. Source and matrix are restored, but the current path is lost, because Cairo
// does not save it; draw glows before building a path.
void soft_glow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    stop(p, 0, c, a);
    stop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Text filled with a metallic gold gradient between y0 and y1 (the path must be current).
void gold_fill(cairo_t* cr, double y0, double y1) {
    // The two middle stops lie close together and make a quick change from bright to dark, like a
    // horizon reflected in metal. For the range 43 to 113 the change falls between 74.5 and 81.5.
    vgrad(cr, y0, y1,
          {{0, kGoldLight}, {0.45, hex(0xffd24a)}, {0.55, hex(0xc8860e)}, {1, hex(0xffe27a)}});
    // The path is kept because callers outline the same letters afterwards.
    cairo_fill_preserve(cr);
}

// ---------------------------------------------------------------- question area

enum class BoxStyle { Plain, Marked, Correct };

// An answer lozenge in a box of w x h at the origin, with its letter.
void answer_box(cairo_t* cr, const std::string& letter, BoxStyle style, double w, double h) {
    // The inset leaves room for the border along the top and bottom: half of the 1.8 stroke is
    // 0.9, so it starts at 0.6 instead of being cut off.
    const double x0 = 1, x1 = w - 1, y0 = 1.5, y1 = h - 1.5;
    cairo_new_path(cr);
    lozenge(cr, x0, y0, x1, y1);
    // Only the plain box lets a little of the background through, at 0.9. The marked and correct
    // boxes are opaque, so they hide a plain box they are laid over.
    switch (style) {
        case BoxStyle::Plain:
            vgrad(cr, y0, y1, {{0, hex(0x22307a)}, {0.5, hex(0x070b30)}, {1, hex(0x18246a)}}, 0.9);
            break;
        case BoxStyle::Marked:
            vgrad(cr, y0, y1, {{0, hex(0xffb23a)}, {0.5, hex(0xc85e00)}, {1, hex(0xe88a10)}});
            break;
        case BoxStyle::Correct:
            vgrad(cr, y0, y1, {{0, hex(0x5fd85f)}, {0.5, hex(0x137a1a)}, {1, hex(0x2aa82a)}});
            break;
    }
    // Keeps the lozenge path, so that the border below follows the same edge as the fill.
    cairo_fill_preserve(cr);
    // outer border: bright metal
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, 1.8);
    if (style == BoxStyle::Plain) {
        vgrad(cr, y0, y1, {{0, kSilverLight}, {0.5, kSilverDark}, {1, kSilver}});
    } else {
        vgrad(cr, y0, y1, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldLight}});
    }
    cairo_stroke(cr);
    // a fine highlight inside the top edge
    cairo_new_path(cr);
    // A second, smaller lozenge. The first path was consumed by the stroke above, so this one has
    // to be built anew.
    lozenge(cr, x0 + 4, y0 + 2.6, x1 - 4, y1 - 2.6);
    set_rgb(cr, kWhite, style == BoxStyle::Plain ? 0.12 : 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // the letter
    set_font(cr, Face::Bold, 14);
    const Rgb c = style == BoxStyle::Plain ? kGold : kWhite;
    const double cy = (y0 + y1) / 2;
    cairo_new_path(cr);
    text_path_at(cr, letter + ":", 12, cy, 0);
    set_rgb(cr, kNavyDeep, 0.6);
    cairo_set_line_width(cr, 2);
    // The dark stroke goes first and the fill second. The fill covers the inner half of the 2
    // pixel stroke, which leaves a rim of 1 pixel round the letter and keeps its shape.
    cairo_stroke_preserve(cr);
    set_rgb(cr, c);
    cairo_fill(cr);
}

// An answer box of the question area: its place from the game's layout, and the height of its
// pictures (the table gives "A" and "D" one pixel less than the box).
struct BoxPlace {
    std::string letter;
    int x, y, w, h;
};
// The index must be 0 to 3. Both the question area and the separate box pictures take their sizes
// from here, so a box laid over the whole area matches the one painted into it.
BoxPlace box_place(int i) {
    const uklad::Prostokat& b = uklad::kPudelka[static_cast<std::size_t>(i)];
    return {uklad::litera(i), b.x, b.y, b.w, (i == 0 || i == 3) ? b.h - 1 : b.h};
}

// One element of the question area with its progress in the opening animation.
struct Part {
    // Below 1 the element is squeezed towards its centre; at 0 or less with_part does not draw it.
    double scale = 1;  // horizontal scale about its own centre
    double dx = 0;     // horizontal shift
    double alpha = 1;
};

// Draws an element with its squeeze, shift and opacity applied. A point x lands at cx + dx + (x -
// cx) * scale: with cx 416, scale 0.5 and no shift, 80 moves to 248. Elements that are not visible
// are skipped, which also avoids a scale of zero that would put the context into an error state.
void with_part(cairo_t* cr, const Part& p, double cx, const std::function<void()>& draw) {
    if (p.alpha <= 0 || p.scale <= 0) {
        return;
    }
    // A finished element is drawn directly, with no group or transform in between, so the last
    // frame has the same pixels as the plain drawing.
    const bool full = p.alpha >= 1 && p.scale >= 1 && p.dx == 0;
    if (full) {
        draw();
        return;
    }
    cairo_save(cr);
    // The group collects fill, border and letter first and fades them together. Fading each one
    // separately would let the fill show through the border.
    cairo_push_group(cr);
    cairo_translate(cr, cx + p.dx, 0);
    cairo_scale(cr, p.scale, 1);
    cairo_translate(cr, -cx, 0);
    draw();
    // Popping the group also brings back the matrix from before the push, so the finished layer is
    // not squeezed or shifted a second time.
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, p.alpha);
    cairo_restore(cr);
}

// The side lines that join the lozenges to the edges of the screen, at height y.
void side_lines(cairo_t* cr, double y, double left_end, double right_start, double gap_from,
                double gap_to, double a) {
    auto seg = [&](double xa, double xb, double a0, double a1) {
        cairo_pattern_t* p = cairo_pattern_create_linear(xa, 0, xb, 0);
        stop(p, 0, kSilver, a0 * a);
        stop(p, 1, kSilverLight, a1 * a);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, xa, y - 0.8, xb - xa, 1.6);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    // The outer pieces are dim at the edges of the 830 wide area and bright where they touch the
    // lozenges. The piece between two boxes is evenly bright and is drawn only if the gap has a
    // width; the question row passes 0 and 0.
    seg(0, left_end, 0.15, 0.95);
    seg(right_start, 830, 0.95, 0.15);
    if (gap_to > gap_from) {
        seg(gap_from, gap_to, 0.95, 0.95);
    }
}

// The question area. t runs from 0 (nothing) to 1 (the whole empty area, "czyscioch").
void question_area(cairo_t* cr, double t) {
    // Clamping lets every element use the same formula before its start and after its end, where
    // the raw value would be below 0 or above 1.
    auto clamp01 = [](double v) { return std::clamp(v, 0.0, 1.0); };
    // Starts fast and settles slowly: half of the time gives 1 - 0.125 = 0.875 of the way.
    auto ease = [](double v) { return 1 - (1 - v) * (1 - v) * (1 - v); };
    // At the end all progress values are set to exactly 1, not computed, so rounding cannot leave
    // an element slightly faded or shifted.
    const bool full = t >= 1;
    // The stages overlap in time: lines from 0 to 0.45, question from 0.04 to 0.54, upper answers
    // from 0.3 to 0.8, lower answers from 0.45 to 1. At t = 0.2 the lines are at about 0.83, the
    // question at about 0.69 and the answers have not started.
    const double pl = full ? 1 : ease(clamp01(t / 0.45));
    const double pq = full ? 1 : ease(clamp01((t - 0.04) / 0.5));
    const double pab = full ? 1 : ease(clamp01((t - 0.3) / 0.5));
    const double pcd = full ? 1 : ease(clamp01((t - 0.45) / 0.55));

    // side lines: they grow out from the middle of each row
    auto lines = [&](double y, bool answers, double p) {
        if (p <= 0) {
            return;
        }
        if (p >= 1) {
            if (answers) {
                side_lines(cr, y, 85, 752, 415, 422, 1);
            } else {
                side_lines(cr, y, 80, 752, 0, 0, 1);
            }
            return;
        }
        // A clip window opens from x = 415 to both sides over a complete row of lines: at p = 0.5
        // it spans 207.5 to 622.5. The outer pieces come into view only from about p = 0.81, when
        // the window passes 80 and 752; until then only the short join between two answers can
        // show.
        const double half = 415 * p;
        cairo_save(cr);
        cairo_rectangle(cr, 415 - half, y - 3, 2 * half, 6);
        cairo_clip(cr);
        // Progress also serves as opacity, so the row brightens while it widens.
        side_lines(cr, y, answers ? 85 : 80, 752, answers ? 415 : 0, answers ? 422 : 0, p);
        cairo_restore(cr);
    };
    lines(31, false, pl);
    lines(85.5, true, pl);
    // The lower row runs from t = 0.1 to 0.55, a little behind the two rows above it.
    lines(129, true, full ? 1 : ease(clamp01((t - 0.1) / 0.45)));

    // question lozenge
    Part q{pq, 0, full ? 1 : clamp01(pq * 1.6)};
    // The centre 416 is the middle of 80 and 752, so the lozenge opens evenly to both sides.
    with_part(cr, q, 416, [&] {
        const double x0 = 80, x1 = 752, y0 = 3.5, y1 = 58.5;
        cairo_new_path(cr);
        lozenge(cr, x0, y0, x1, y1);
        vgrad(cr, y0, y1, {{0, hex(0x22307a)}, {0.5, hex(0x070b30)}, {1, hex(0x18246a)}}, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        vgrad(cr, y0, y1, {{0, kGoldLight}, {0.5, kGoldDark}, {1, kGold}});
        cairo_stroke(cr);
        cairo_new_path(cr);
        lozenge(cr, x0 + 5, y0 + 3, x1 - 5, y1 - 3);
        set_rgb(cr, kWhite, 0.12);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    });
    // answer lozenges slide in from their sides
    for (int i = 0; i < 4; ++i) {
        const BoxPlace b = box_place(i);
        // Boxes 0 and 1 form the upper row and 2 and 3 the lower one; even numbers come from the
        // left and odd ones from the right.
        const double p = i < 2 ? pab : pcd;
        const double from = (i % 2 == 0) ? -1 : 1;
        // At p = 0.5 a box has 0.65 of its width, is 70 pixels from its place and 0.7 opaque. It
        // is fully opaque from about p = 0.71, before it stops moving. At p = 0 its opacity is 0
        // and with_part leaves it out.
        Part part{full ? 1 : 0.3 + 0.7 * p, full ? 0 : from * (1 - p) * 140,
                  full ? 1 : clamp01(p * 1.4)};
        with_part(cr, part, b.x + b.w / 2.0, [&] {
            // Moves the origin to the box's corner, so the same answer_box call serves here and
            // for the separate pictures.
            cairo_save(cr);
            cairo_translate(cr, b.x, b.y);
            answer_box(cr, b.letter, BoxStyle::Plain, b.w, b.h);
            cairo_restore(cr);
        });
    }
}

// ---------------------------------------------------------------- right-hand panel

// The panel's background, without the pictures that lie on it. Other pictures that sit on
// the panel paint it under themselves (shifted), so they join it without a seam.
void panel_background(cairo_t* cr) {
    // All coordinates are those of the 768 high panel. The gradient follows the caller's matrix,
    // so a caller who shifts the origin gets exactly the piece that lies under its own picture.
    vgrad(cr, 0, 768,
          {{0, hex(0x0b1040)}, {0.35, hex(0x1a1252)}, {0.7, hex(0x120e44)}, {1, hex(0x070a2a)}});
    cairo_paint(cr);
    // soft light from the top and a violet glow in the middle
    soft_glow(cr, 97, 0, 180, 140, kBlue, 0.35);
    soft_glow(cr, 97, 500, 160, 140, kViolet, 0.45);
    // faint diagonal beams
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Each beam widens from 12 pixels at the top to 60 at the bottom and leans 120 pixels to the
    // left. Its gradient runs along the same slant, so it fades out on the way down. Adding light
    // instead of covering keeps the background's colours.
    for (int i = 0; i < 4; ++i) {
        const double x = 20 + i * 55;
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x - 120, 768);
        stop(p, 0, hex(0x4a6cff), 0.07);
        stop(p, 1, hex(0x4a6cff), 0);
        cairo_set_source(cr, p);
        cairo_move_to(cr, x - 6, 0);
        cairo_line_to(cr, x + 6, 0);
        cairo_line_to(cr, x - 90, 768);
        cairo_line_to(cr, x - 150, 768);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // The operator is not saved and restored but set to OVER, Cairo's default, which the drawing
    // after this call relies on.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void panel(cairo_t* cr) {
    panel_background(cr);
    // the bright edge against the photograph
    vgrad(cr, 0, 768, {{0, kSilverDark}, {0.5, kSilverLight}, {1, kSilverDark}});
    cairo_rectangle(cr, 0, 0, 2, 768);
    cairo_fill(cr);
    set_rgb(cr, kNavyDeep);
    cairo_rectangle(cr, 2, 0, 1, 768);
    cairo_fill(cr);
    // tray under the lifeline icons
    rounded_rect(cr, 3.5, 4.5, 189, 49, 8);
    set_rgb(cr, kNavyDeep, 0.55);
    cairo_fill_preserve(cr);
    set_rgb(cr, kSilverDark, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    fade_line(cr, 6, 190, 64, 1.5, kGold, 0.8);
    // frame round the ladder
    cairo_rectangle(cr, 2.5, 74.5, 191, 285);
    set_rgb(cr, kSilverDark, 0.7);
    // The line width is still the 1 set for the tray; fade_line fills a rectangle and leaves the
    // width alone.
    cairo_stroke(cr);
    fade_line(cr, 6, 190, 372, 1.5, kGold, 0.8);
    // round the resign button
    rounded_rect(cr, 6.5, 408.5, 186, 40, 14);
    set_rgb(cr, kNavyDeep, 0.45);
    cairo_fill(cr);
    // the coin emblem between the resign button and the menu
    const double cx = 97, cy = 508, r = 36;
    // The glow comes before the coin, so only the part outside the disc remains visible.
    soft_glow(cr, cx, cy, 70, 60, kGold, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    vgrad(cr, cy - r, cy + r, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 5, 0, 2 * M_PI);
    // This ring uses the coin's gradient the other way up, dark at the top, which makes it look
    // engraved into the metal.
    vgrad(cr, cy - r, cy + r, {{0, kGoldDark}, {0.5, hex(0xe0a82a)}, {1, kGoldLight}});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    set_font(cr, Face::Bold, 40);
    cairo_new_path(cr);
    text_path_at(cr, "D", cx, cy, 1);
    set_rgb(cr, kGoldLight, 0.9);
    cairo_fill_preserve(cr);
    set_rgb(cr, kGoldDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    fade_line(cr, 6, 190, 560, 1.5, kGold, 0.8);
    // the menu's bed
    rounded_rect(cr, 6.5, 566.5, 186, 152, 14);
    set_rgb(cr, kNavyDeep, 0.45);
    cairo_fill_preserve(cr);
    set_rgb(cr, kSilverDark, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    fade_line(cr, 6, 190, 730, 1.5, kGold, 0.6);
}

// Fill, rim, shine and text each depend on the state, in separate places of menu_button, so a new
// state needs a look at all four.
enum class ButtonState { Normal, Pointed, Locked, Pressed };

// A menu button at (x, y) on the panel, w x h: a metal-rimmed pill with its text.
void menu_button(cairo_t* cr, const std::string& text, ButtonState st, int px, int py, int w, int h,
                 bool on_panel) {
    // Button pictures for the panel are opaque, so the panel is painted underneath, shifted to put
    // the button's place at the origin. px and py are therefore positions on the panel, not in the
    // window. Otherwise the corners outside the pill keep whatever the caller has painted there.
    if (on_panel) {
        cairo_save(cr);
        cairo_translate(cr, -px, -py);
        panel(cr);
        cairo_restore(cr);
    }
    // The pill is h - 2 high, so this radius makes its ends exact half circles: for h = 25 the
    // pill is 23 high and the radius 11.5.
    const double r = h / 2.0 - 1;
    rounded_rect(cr, 1, 1, w - 2, h - 2, r);
    switch (st) {
        case ButtonState::Normal:
            vgrad(cr, 1, h - 1, {{0, hex(0x2a3c8a)}, {0.5, hex(0x0c1450)}, {1, hex(0x1c2a70)}});
            break;
        case ButtonState::Pointed:
            vgrad(cr, 1, h - 1, {{0, hex(0x5a86ff)}, {0.5, hex(0x1d3aa8)}, {1, hex(0x3a62e0)}});
            break;
        case ButtonState::Locked:
            vgrad(cr, 1, h - 1, {{0, hex(0x3a3d4c)}, {0.5, hex(0x23252f)}, {1, hex(0x30333f)}});
            break;
        case ButtonState::Pressed:
            vgrad(cr, 1, h - 1, {{0, hex(0x0a1240)}, {0.5, hex(0x15308c)}, {1, hex(0x2a50c8)}});
            break;
    }
    // The path is kept for the rim, which is stroked after its own source has been chosen.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    switch (st) {
        case ButtonState::Normal:
            vgrad(cr, 1, h - 1, {{0, kSilverLight}, {0.5, kSilverDark}, {1, kSilver}});
            break;
        case ButtonState::Pointed:
        case ButtonState::Pressed:
            vgrad(cr, 1, h - 1, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldLight}});
            break;
        case ButtonState::Locked:
            set_rgb(cr, hex(0x5a5e6e));
            break;
    }
    cairo_stroke(cr);
    // glossy top (a pressed button has its shine at the bottom, as if lit from below)
    if (st == ButtonState::Pressed) {
        rounded_rect(cr, 4, h / 2.0, w - 8, h / 2.0 - 2.5, r - 2);
        // Both stops are white, so this is an even veil of 8 percent, not a gradient.
        vgrad(cr, h / 2.0, h - 2, {{0, kWhite}, {1, kWhite}}, 0.08);
    } else {
        rounded_rect(cr, 4, 2.5, w - 8, h / 2.0 - 2, r - 2);
        vgrad(cr, 2, h / 2.0, {{0, kWhite}, {1, kWhite}}, st == ButtonState::Locked ? 0.04 : 0.1);
    }
    cairo_fill(cr);
    set_font(cr, Face::Bold, 12.5);
    const double cy = h / 2.0;
    if (st == ButtonState::Pointed) {
        // The glow lies under a second, crisp copy of the text; the order matters, as the glow
        // would otherwise blur over the letters.
        glow_text(cr, text, w / 2.0, cy, 1, kGold, 0.5, 3);
        text_at(cr, text, w / 2.0, cy, 1, kWhite);
    } else if (st == ButtonState::Pressed) {
        // The text of a pressed button sits one pixel lower, which together with the light from
        // below makes it look pushed in.
        glow_text(cr, text, w / 2.0, cy + 1, 1, kGold, 0.35, 3);
        text_at(cr, text, w / 2.0, cy + 1, 1, kGoldLight);
    } else if (st == ButtonState::Locked) {
        text_at(cr, text, w / 2.0, cy, 1, hex(0x6e7284));
    } else {
        // A dark copy one pixel lower acts as a shadow and has to be drawn first.
        text_at(cr, text, w / 2.0, cy + 1, 1, kNavyDeep, 0.8);
        text_at(cr, text, w / 2.0, cy, 1, kSilver);
    }
}

// ---------------------------------------------------------------- prize ladder

const std::array<const char*, 12> kSums{"500 zł",     "1 000 zł",   "2 000 zł",   "5 000 zł",
                                        "10 000 zł",  "20 000 zł",  "40 000 zł",  "75 000 zł",
                                        "125 000 zł", "250 000 zł", "500 000 zł", "1 MILION zł"};

// Paints the ladder for `reached` from 0 to 12. Rows below it get a diamond, the row itself a
// bright lozenge; with 0 neither appears, so it is the ladder before the first prize.
void ladder(cairo_t* cr, int reached) {
    cairo_save(cr);
    // The ladder lies at (3, 76) on the panel. The shifted background fills the corners outside
    // the rounded frame with what the panel shows there, since the picture has no transparency.
    cairo_translate(cr, -3, -76);
    panel_background(cr);
    cairo_restore(cr);
    rounded_rect(cr, 0.5, 0.5, 190, 281, 6);
    vgrad(cr, 0, 282, {{0, hex(0x0a0f3c)}, {0.5, hex(0x140f48)}, {1, hex(0x080b30)}}, 0.85);
    cairo_fill(cr);
    for (int i = 1; i <= 12; ++i) {
        // Row 12 is at the top and each row is 23 high: row 12 starts at 3, row 1 at 256 and ends
        // at 279, inside the picture's 282.
        const double top = 3 + (12 - i) * 23.0;
        const double cy = top + 11.5;
        // Rows 2 and 7 are the sums 1 000 zł and 40 000 zł. They stand out in white with a blue
        // glow.
        const bool guaranteed = i == 2 || i == 7;
        const bool current = i == reached;
        if (current) {
            cairo_new_path(cr);
            lozenge(cr, 3, top + 1, 188, top + 22);
            vgrad(cr, top, top + 23,
                  {{0, hex(0xffe07a)}, {0.5, hex(0xf29a12)}, {1, hex(0xffc040)}});
            cairo_fill_preserve(cr);
            set_rgb(cr, kGoldLight);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        // Later choices override earlier ones: white or orange, then gold for the top row, and
        // last a dark tone for the current row, whatever it is, because its lozenge is bright.
        Rgb c = guaranteed ? kWhite : hex(0xf2a93a);
        if (i == 12) {
            c = kGold;
        }
        if (current) {
            c = hex(0x0a0a28);
        }
        set_font(cr, Face::Bold, 13.5);
        text_at(cr, std::to_string(i), 30, cy, 2, c);
        if (i < reached) {
            cairo_new_path(cr);
            cairo_move_to(cr, 40, cy - 4);
            cairo_line_to(cr, 44, cy);
            cairo_line_to(cr, 40, cy + 4);
            cairo_line_to(cr, 36, cy);
            cairo_close_path(cr);
            set_rgb(cr, kGold);
            cairo_fill(cr);
        }
        // The current row gets no glow, as its text is dark on gold. The table of sums starts at 0
        // while rows start at 1, hence the i - 1.
        if (guaranteed && !current) {
            glow_text(cr, kSums[static_cast<std::size_t>(i - 1)], 52, cy, 0, kBlue, 0.6, 3);
        }
        text_at(cr, kSums[static_cast<std::size_t>(i - 1)], 52, cy, 0, c);
    }
}

// ---------------------------------------------------------------- lifeline icons

enum class Lifeline { Phone, People, Fifty };
// Used differs from Normal only by the red cross laid over it; the picture beneath is the same.
enum class IconState { Normal, Lit, Used };

// A telephone receiver round (cx, cy), in the colour the caller has set as source. The scale
// applies to the line width too, so the proportions hold from the small icon at 1.05 to the emblem
// at 3.2.
void handset(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 4.4);
    cairo_new_path(cr);
    cairo_move_to(cr, -9.5, 1.5);
    cairo_curve_to(cr, -8, -7.5, 8, -7.5, 9.5, 1.5);
    cairo_stroke(cr);
    // The two ends are mirror images, tilted by 0.3 radians in opposite directions. The path
    // survives the inner restore, so it can be filled after the rotation is undone.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 10.5, 4);
        cairo_rotate(cr, side * 0.3);
        rounded_rect(cr, -5.5, -3.4, 11, 6.8, 3);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void people(cairo_t* cr, double cx, double cy, Rgb c, Rgb back) {
    // Only builds the path of one figure; the caller colours it. The new sub-path keeps the
    // shoulders from being joined to the head by a line. With y pointing down, the arc from pi to
    // two pi is the upper half, and closing it gives a straight base.
    auto one = [&](double x, double y, double s) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 4.2 * s, 3.2 * s, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x, y + 5.2 * s);
        cairo_scale(cr, 6 * s, 5.5 * s);
        cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        cairo_restore(cr);
        cairo_close_path(cr);
    };
    // The smaller figures at the sides are painted first and paler, so that the middle one
    // overlaps them.
    for (int side = -1; side <= 1; side += 2) {
        one(cx + side * 8.5, cy + 1, 0.8);
        set_rgb(cr, mix(c, back, 0.3));
        cairo_fill(cr);
    }
    one(cx, cy + 1, 1.0);
    // An outline in the background colour separates the middle figure from those behind it. The
    // fill that follows covers its inner half.
    set_rgb(cr, back);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke_preserve(cr);
    set_rgb(cr, c);
    cairo_fill(cr);
}

// Works in fixed coordinates for a 62 by 39 picture, centred on (31, 19.5). The whole area is
// painted first, as these bitmaps are made without alpha.
void icon(cairo_t* cr, Lifeline kind, IconState st) {
    const bool lit = st == IconState::Lit;
    cairo_pattern_t* bg = cairo_pattern_create_radial(31, 19.5, 2, 31, 19.5, 40);
    stop(bg, 0, lit ? hex(0x2a4ac8) : hex(0x14206a));
    stop(bg, 1, lit ? hex(0x0e1a6a) : hex(0x050a2c));
    cairo_set_source(cr, bg);
    cairo_paint(cr);
    cairo_pattern_destroy(bg);
    if (lit) {
        soft_glow(cr, 31, 19.5, 34, 22, kGold, 0.55);
    }
    // Only the ellipse's path is built in the stretched space. Restoring before the stroke keeps
    // the outline equally thick all round; stretched by 27 and 16 it would be uneven.
    cairo_save(cr);
    cairo_translate(cr, 31, 19.5);
    cairo_scale(cr, 27, 16);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    vgrad(cr, 3, 36, {{0, kWhite}, {0.6, hex(0xe6ecfa)}, {1, hex(0xb8c4e0)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    if (lit) {
        set_rgb(cr, kGold);
    } else {
        set_rgb(cr, hex(0x7f9cff));
    }
    cairo_stroke(cr);
    const Rgb ink = lit ? hex(0x1a46d0) : hex(0x0c1e6a);
    // Sets the source for handset, which takes its colour from the context; the other two symbols
    // receive the ink as an argument.
    set_rgb(cr, ink);
    switch (kind) {
        case Lifeline::Phone:
            handset(cr, 31, 19.5, 1.05);
            break;
        case Lifeline::People:
            people(cr, 31, 19.5, ink, hex(0xeef2fc));
            break;
        case Lifeline::Fifty:
            set_font(cr, Face::Bold, 13);
            text_at(cr, "50:50", 31, 19.5, 1, ink);
            break;
    }
    if (st == IconState::Used) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Both diagonals are stroked twice, wide and dark, then narrower in red. The dark edge is
        // (6 - 3.6) / 2 = 1.2 wide on each side. Each pass draws the whole cross, so no dark edge
        // cuts through the red where the lines meet.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, 12, 5);
            cairo_line_to(cr, 50, 34);
            cairo_move_to(cr, 50, 5);
            cairo_line_to(cr, 12, 34);
            if (pass == 0) {
                set_rgb(cr, hex(0x400000), 0.7);
                cairo_set_line_width(cr, 6);
            } else {
                set_rgb(cr, hex(0xe81818));
                cairo_set_line_width(cr, 3.6);
            }
            cairo_stroke(cr);
        }
    }
}

// ---------------------------------------------------------------- side window

void side_background(cairo_t* cr) {
    // Always paints for the full 450 by 450 window. The 48 high headings keep just the top of it
    // and the OK button a shifted piece, so the glow and frame line up with the full picture.
    cairo_pattern_t* p = cairo_pattern_create_radial(225, -40, 20, 225, 150, 520);
    stop(p, 0, hex(0x3a5ed0));
    stop(p, 0.35, hex(0x142466));
    stop(p, 1, hex(0x050826));
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    soft_glow(cr, 225, 470, 300, 120, kViolet, 0.5);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 5; ++i) {
        const double x = 45 + i * 90;
        cairo_pattern_t* b = cairo_pattern_create_linear(x, 0, x, 450);
        stop(b, 0, hex(0x6a8cff), 0.08);
        stop(b, 1, hex(0x6a8cff), 0);
        cairo_set_source(cr, b);
        cairo_move_to(cr, x - 4, 0);
        cairo_line_to(cr, x + 4, 0);
        // The beams lean towards the middle: the first goes from 45 to 105, the third stays at 225
        // and the last goes from 405 to 345. Each ends 80 pixels wide.
        cairo_line_to(cr, x + 60 - i * 30 + 40, 450);
        cairo_line_to(cr, x + 60 - i * 30 - 40, 450);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(b);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // frame
    cairo_rectangle(cr, 1.5, 1.5, 447, 447);
    // The frame is drawn with OVER again; under ADD its colours would mix with the light beneath.
    set_rgb(cr, kGold, 0.85);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_rectangle(cr, 4.5, 4.5, 441, 441);
    set_rgb(cr, kSilverDark, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// Glow, gold fill and dark outline in this order, all centred on (225, 24). The path is built once
// after the glow, and gold_fill leaves it in place for the outline. The gold runs from 12 to 36,
// evenly about the centre line.
void side_heading(cairo_t* cr, const std::string& text) {
    set_font(cr, Face::Bold, 24);
    glow_text(cr, text, 225, 24, 1, hex(0xffa020), 0.45, 5);
    cairo_new_path(cr);
    text_path_at(cr, text, 225, 24, 1);
    gold_fill(cr, 12, 36);
    set_rgb(cr, hex(0x5a3a08));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    fade_line(cr, 40, 410, 45, 1.6, kGold, 0.9);
}

// Draws at the current origin without any background, so the caller has to translate and to paint
// what lies behind first.
void ok_button(cairo_t* cr, bool pointed) {
    menu_button(cr, "OK", pointed ? ButtonState::Pointed : ButtonState::Normal, 0, 0, 89, 25,
                false);
}

// ---------------------------------------------------------------- volume indicator

// A speaker at (x, y) (top-left of a 24 x 24 box); crossed out when the sound is switched off.
void speaker(cairo_t* cr, double x, double y, bool off) {
    // The body's outline, from the small box at the left to the wide edge of the cone at x + 15.
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2, y + 8);
    cairo_line_to(cr, x + 8, y + 8);
    cairo_line_to(cr, x + 15, y + 2);
    cairo_line_to(cr, x + 15, y + 22);
    cairo_line_to(cr, x + 8, y + 16);
    cairo_line_to(cr, x + 2, y + 16);
    cairo_close_path(cr);
    vgrad(cr, y + 2, y + 22, {{0, kSilverLight}, {0.5, kSilver}, {1, kSilverDark}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (off) {
        // The cross stands where the sound waves would be and reaches x + 26, two pixels beyond
        // the nominal box.
        cairo_move_to(cr, x + 18, y + 7);
        cairo_line_to(cr, x + 26, y + 17);
        cairo_move_to(cr, x + 26, y + 7);
        cairo_line_to(cr, x + 18, y + 17);
        set_rgb(cr, hex(0xe81818));
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    } else {
        // Two waves with radii 6 and 11, each a quarter circle open to the right. Without the new
        // sub-path Cairo would link the second arc to the first with a line.
        for (int i = 0; i < 2; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 14, y + 12, 6 + 5 * i, -M_PI / 4, M_PI / 4);
        }
        set_rgb(cr, kGold);
        cairo_stroke(cr);
    }
    // Back to Cairo's default cap, so lines drawn later by the caller do not get round ends.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The indicator's plate, 280 x 44: a lozenge like the answer boxes, with the speaker.
void volume_plate(cairo_t* cr, bool off) {
    const double w = 280, h = 44;
    soft_glow(cr, w / 2, h / 2, w / 2, h / 2, kBlue, 0.35);
    cairo_new_path(cr);
    lozenge(cr, 3, 3, w - 3, h - 3);
    vgrad(cr, 3, h - 3, {{0, hex(0x22307a)}, {0.5, hex(0x070b30)}, {1, hex(0x18246a)}}, 0.95);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    vgrad(cr, 3, h - 3, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldLight}});
    cairo_stroke(cr);
    // The speaker's centre is at 10 + 12 = 22, half of the plate's height of 44.
    speaker(cr, 28, 10, off);
}

// One step of the level bar, 11 x 20: lit gold or dark.
void volume_step(cairo_t* cr, bool lit) {
    // The step is 9 by 18, which leaves a margin of one pixel for the outer half of the rim.
    rounded_rect(cr, 1, 1, 9, 18, 2);
    if (lit) {
        vgrad(cr, 1, 19, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    } else {
        vgrad(cr, 1, 19, {{0, hex(0x2a3060)}, {1, hex(0x151a40)}});
    }
    cairo_fill_preserve(cr);
    set_rgb(cr, lit ? kGoldDark : kSilverDark, 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- logo

void logo(cairo_t* cr) {
    // the studio ceiling above the photograph, fading out over its top rows, with its lamps
    ceiling_band(cr, 0, 860);
    // The blue light is added to the ceiling, and the operator goes back to OVER before the ring
    // and the word, which must cover what is behind them.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    soft_glow(cr, 415, 80, 420, 90, kBlue, 0.35);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    const double cx = 415, cy = 78;
    // an orbit ring behind the word
    cairo_save(cr);
    // The circle becomes an ellipse 600 wide and 100 high. As the matrix is restored before the
    // stroke, the line stays 2.5 thick everywhere.
    cairo_translate(cr, cx, cy + 4);
    cairo_scale(cr, 300, 50);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* ring = cairo_pattern_create_linear(cx - 300, 0, cx + 300, 0);
    // Transparent at both ends, so the ring seems to pass away to the left and right.
    stop(ring, 0, kGold, 0);
    stop(ring, 0.3, kGold, 0.8);
    stop(ring, 0.7, kGoldLight, 0.8);
    stop(ring, 1, kGold, 0);
    cairo_set_source(cr, ring);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(ring);

    // glow: the word painted on its own layer, blurred, added in warm gold
    cairo_surface_t* g = new_surface(860, 177);
    // The layer has the logo's own size and comes from new_surface, so it follows the same paint
    // scale and the word lands exactly behind the sharp one.
    cairo_t* gc = cairo_create(g);
    set_font(gc, Face::Bold, 96);
    cairo_new_path(gc);
    text_path_at(gc, "Dukatowo", cx, cy, 1);
    cairo_set_source_rgba(gc, 1, 0.7, 0.15, 1);
    cairo_set_line_width(gc, 8);
    // The 8 pixel stroke thickens the letters by 4 on each side. Without it little of the blurred
    // glow would show past the sharp word on top.
    cairo_stroke_preserve(gc);
    cairo_fill(gc);
    // The context is finished before blur changes the surface's pixels in place.
    cairo_destroy(gc);
    blur(g, 7, 3);
    cairo_set_source_surface(cr, g, 0, 0);
    cairo_paint_with_alpha(cr, 0.85);
    cairo_surface_destroy(g);

    set_font(cr, Face::Bold, 96);
    // dark outline and drop shadow
    cairo_new_path(cr);
    // The shadow is shifted 3 to the right and 4 down, and must come before the word itself.
    text_path_at(cr, "Dukatowo", cx + 3, cy + 4, 1);
    set_rgb(cr, hex(0x1a0c00), 0.7);
    cairo_fill(cr);
    cairo_new_path(cr);
    text_path_at(cr, "Dukatowo", cx, cy, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set_rgb(cr, hex(0x4a2a02));
    cairo_set_line_width(cr, 4);
    // Stroke, gold fill and highlight share one path. The fill hides the inner half of the 4 pixel
    // stroke, leaving 2 pixels of dark edge, and the fine light line goes on last.
    cairo_stroke_preserve(cr);
    gold_fill(cr, cy - 35, cy + 35);
    set_rgb(cr, kGoldLight, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // sparkles
    auto sparkle = [&](double x, double y, double r) {
        // The glow comes first because it discards the current path. Both control points of each
        // curve lie at the centre, which pulls the sides inwards and gives a star with four thin
        // points.
        soft_glow(cr, x, y, r * 1.6, r * 1.6, kWhite, 0.6);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - r);
        cairo_curve_to(cr, x, y, x, y, x + r, y);
        cairo_curve_to(cr, x, y, x, y, x, y + r);
        cairo_curve_to(cr, x, y, x, y, x - r, y);
        cairo_curve_to(cr, x, y, x, y, x, y - r);
        set_rgb(cr, kWhite);
        cairo_fill(cr);
    };
    sparkle(178, 40, 12);
    sparkle(640, 104, 9);
    sparkle(566, 34, 6);
}

// ---------------------------------------------------------------- bottom strip

void bottom_strip(cairo_t* cr) {
    // floor_band uses the same stops, and the same gold edge below, to continue this strip beyond
    // the board. Change both together or a seam appears.
    vgrad(cr, 0, 81, {{0, hex(0x101a58)}, {0.5, hex(0x080c34)}, {1, hex(0x04061c)}});
    cairo_paint(cr);
    soft_glow(cr, 415, 40, 420, 50, kViolet, 0.5);
    vgrad(cr, 0, 3, {{0, kGoldLight}, {1, kGoldDark}});
    cairo_rectangle(cr, 0, 0, 830, 2);
    cairo_fill(cr);
    fade_line(cr, 0, 830, 2.5, 1, kWhite, 0.5);
    // the display the status line is written on
    rounded_rect(cr, 40.5, 10.5, 749, 50, 25);
    vgrad(cr, 10, 61, {{0, hex(0x1a2a7a)}, {0.5, hex(0x050a2a)}, {1, hex(0x0e1a58)}});
    cairo_fill_preserve(cr);
    vgrad(cr, 10, 61, {{0, kSilverLight}, {0.5, kSilverDark}, {1, kSilver}});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    rounded_rect(cr, 46, 13, 738, 20, 10);
    vgrad(cr, 13, 33, {{0, kWhite}, {1, kWhite}}, 0.05);
    cairo_fill(cr);
    // little lamps on both sides
    for (int i = 0; i < 3; ++i) {
        // Three lamps on each side, mirrored about x = 415, with strengths 0.9, 0.65 and 0.4
        // towards the middle.
        soft_glow(cr, 14 + i * 8, 36, 3, 3, kGold, 0.9 - i * 0.25);
        soft_glow(cr, 816 - i * 8, 36, 3, 3, kGold, 0.9 - i * 0.25);
    }
    fade_line(cr, 60, 770, 72, 1, kSilverDark, 0.6);
}

// ---------------------------------------------------------------- the studio beyond the board

}  // namespace

// The ceiling band of the logo (its gradient and the row of lamps with their beams) over the
// columns from `x0` to `x1` of the board's coordinates, drawn with the board's left edge at
// the origin. The board has the same band inside the logo, so the two meet without a seam.
void ceiling_band(cairo_t* cr, double x0, double x1) {
    // Solid at the top and fully transparent at 177, the logo's height, so the band has no visible
    // lower edge. Only the gradient is limited to the given columns; beams near the ends can reach
    // outside them.
    cairo_pattern_t* ceil = cairo_pattern_create_linear(0, 0, 0, 177);
    stop(ceil, 0, hex(0x04061c), 1);
    stop(ceil, 0.6, hex(0x0a1040), 0.92);
    stop(ceil, 0.8, hex(0x0a1040), 0.55);
    stop(ceil, 1, hex(0x0a1040), 0);
    cairo_set_source(cr, ceil);
    cairo_rectangle(cr, x0, 0, x1 - x0, 177);
    cairo_fill(cr);
    cairo_pattern_destroy(ceil);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // Lamps stand every 94 pixels from -524 to 1544, counted from the board's edge and not from
    // x0. That fixed grid is what makes two separately painted pieces agree.
    for (int i = -6; i <= 16; ++i) {
        const double x = 40 + i * 94;
        // A lamp outside the columns can still throw its beam into them: a beam reaches at most 26
        // + 48 = 74 pixels sideways, which the margin of 80 covers.
        if (x < x0 - 80 || x > x1 + 80) {
            continue;  // out of sight
        }
        soft_glow(cr, x, 6, 10, 6, {1, 1, 0.9}, 0.7);
        cairo_pattern_t* b = cairo_pattern_create_linear(x, 6, x, 160);
        stop(b, 0, hex(0x8aa8ff), 0.16);
        stop(b, 1, hex(0x8aa8ff), 0);
        cairo_set_source(cr, b);
        // Beams spread outwards from lamp 4 at x = 416, which shines straight down. Lamp 0 leans
        // 24 pixels to the left, and from eight lamps away the lean stays at 48.
        const double slant = std::clamp(i - 4, -8, 8) * 6.0;
        cairo_move_to(cr, x - 3, 6);
        cairo_line_to(cr, x + 3, 6);
        cairo_line_to(cr, x + 26 + slant, 160);
        cairo_line_to(cr, x - 26 + slant, 160);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(b);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// The bottom strip's band (its gradient and gold edge) over the columns from `x0` to `x1`,
// with its top at `y`.
void floor_band(cairo_t* cr, double x0, double x1, double y) {
    cairo_save(cr);
    cairo_translate(cr, 0, y);
    vgrad(cr, 0, 81, {{0, hex(0x101a58)}, {0.5, hex(0x080c34)}, {1, hex(0x04061c)}});
    // One row taller than the gradient; the last colour simply continues into it.
    cairo_rectangle(cr, x0, 0, x1 - x0, 82);
    cairo_fill(cr);
    vgrad(cr, 0, 3, {{0, kGoldLight}, {1, kGoldDark}});
    cairo_rectangle(cr, x0, 0, x1 - x0, 2);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Faint folds of light across a dark backdrop, so that no row of it is one flat colour; they
// fade out towards `y_clear`, the edge that meets the board.
void folds(cairo_t* cr, double w, double h, Rgb c, double a, double y_clear) {
    // The folds are first painted on a layer of their own, because the mask below has to weaken
    // them as a whole. The operator set by the caller applies again once the group is popped.
    cairo_push_group(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 53, 0);
    stop(p, 0, c, 0);
    stop(p, 0.5, c, a);
    stop(p, 1, c, 0);
    // The gradient is only 53 pixels wide and the same from both sides, so reflecting it repeats
    // the fold across the whole width. Without this only the first 53 pixels would show one.
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REFLECT);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_pop_group_to_source(cr);
    // Full strength is reached 120 pixels away from the clear edge, on whichever side the picture
    // continues: above it when the edge is at the bottom, below it when y_clear is 0.
    const double y_full = y_clear > 0 ? y_clear - 120 : 120;
    cairo_pattern_t* m = cairo_pattern_create_linear(0, y_full, 0, y_clear);
    cairo_pattern_add_color_stop_rgba(m, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(m, 1, 0, 0, 0, 0.15);
    // Only the mask's alpha counts. Past the 120 pixels it stays at 1, and at the clear edge 0.15
    // of the folds remains.
    cairo_mask(cr, m);
    cairo_pattern_destroy(m);
}

// A dark backdrop from `tones[0]` at the top through `tones[1]` at `middle` to `tones[2]`, with
// folds of light; the painting goes on adding light.
void backdrop(cairo_t* cr, double w, double h, std::array<Rgb, 3> tones, double middle, Rgb c,
              double a, double y_clear) {
    vgrad(cr, 0, h, {{0, tones[0]}, {middle, tones[1]}, {1, tones[2]}});
    cairo_paint(cr);
    // ADD stays switched on when this returns. Both studio pictures add their lights under it and
    // then set OVER themselves.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    folds(cr, w, h, c, a, y_clear);
}

// Above the board on a tall screen: the studio's ceiling rising into the dark, with the
// lighting rig's trusses and lamps.
void studio_above(cairo_t* cr) {
    const double h = uklad::kStudioGora.h, w = uklad::kStudioGora.w;
    // The last tone is the colour with which ceiling_band starts, so the bottom of this picture
    // meets the top of the board without a step.
    backdrop(cr, w, h, {hex(0x010208), hex(0x03051a), hex(0x04061c)}, 0.7, kBlue, 0.1, h);
    soft_glow(cr, 415, h - 220, 520, 160, kBlue, 0.18);
    soft_glow(cr, 927, h - 220, 140, 120, kViolet, 0.2);
    // Three rows, 160 pixels apart, going up from 190 above the lower edge. Strengths of 1, 0.7
    // and 0.4 make the higher ones look further away.
    for (int row = 0; row < 3; ++row) {
        const double y = h - 190 - row * 160;
        const double k = 1.0 - row * 0.3;
        // The start and the spacing differ in each row (from 10 by 58, from 33 by 68, from 56 by
        // 78), so the lamps do not stand in columns.
        for (double x = 10 + row * 23; x < w; x += 58 + row * 10) {
            soft_glow(cr, x, y + 14, 8 * k, 5 * k, {1, 1, 0.9}, 0.6 * k);
            cairo_pattern_t* b = cairo_pattern_create_linear(x, y + 14, x, y + 150);
            stop(b, 0, hex(0x8aa8ff), 0.07 * k);
            stop(b, 1, hex(0x8aa8ff), 0);
            cairo_set_source(cr, b);
            cairo_move_to(cr, x - 2, y + 14);
            cairo_line_to(cr, x + 2, y + 14);
            cairo_line_to(cr, x + 22, y + 150);
            cairo_line_to(cr, x - 22, y + 150);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_pattern_destroy(b);
        }
    }
    // The trusses follow in a second loop with the normal operator, since dark bars cannot be made
    // by adding light. The loop must use the same y as the one above to keep the lamps just under
    // their bars.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    for (int row = 0; row < 3; ++row) {
        const double y = h - 190 - row * 160;
        set_rgb(cr, {0.02, 0.02, 0.05}, 0.9);
        cairo_rectangle(cr, 0, y, w, 12 - row * 2);
        cairo_fill(cr);
        set_rgb(cr, {0.35, 0.37, 0.45}, 0.5 - row * 0.12);
        cairo_set_line_width(cr, 1);
        const double step = 12 - row * 2;
        // Each step draws one V between the bar's edges, and the next begins where it ended. For
        // the 12 high bar the line goes from y + 1 to y + 11 and back. All of them are stroked at
        // once.
        for (double x = 0; x < w; x += step) {
            cairo_move_to(cr, x, y + 1);
            cairo_line_to(cr, x + step / 2, y + step - 1);
            cairo_line_to(cr, x + step, y + 1);
        }
        cairo_stroke(cr);
    }
}

// Below the board on a tall screen: the glossy studio floor, with the lights' reflections and
// the stage's rings fading into the dark.
void studio_below(cairo_t* cr) {
    const double h = uklad::kStudioDol.h, w = uklad::kStudioDol.w;
    // The first tone equals the last one of the bottom strip, so the floor continues the board's
    // lower edge. Here the clear edge is the top, hence the 0.
    backdrop(cr, w, h, {hex(0x04061c), hex(0x03041a), hex(0x010208)}, 0.4, kViolet, 0.12, 0);
    soft_glow(cr, 415, 200, 600, 140, kViolet, 0.3);
    for (int i = 0; i < 5; ++i) {
        const double k = 1.0 - i * 0.18;
        cairo_save(cr);
        cairo_translate(cr, 415, -40);
        // The rings share a centre 40 pixels above the picture and only their lower halves are
        // drawn. The first reaches down to 50 and the fifth to 330, each fainter than the one
        // before.
        cairo_scale(cr, 460 + i * 130, 90 + i * 70);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        set_rgb(cr, i % 2 == 0 ? kCyan : kBlue, 0.14 * k);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The spacing matches the ceiling's lamps, 40 plus multiples of 94. The remainder varies the
    // height without random numbers: x = 40, 134 and 228 give 30, 48 and 66, the same in every
    // run.
    for (double x = 40; x < w; x += 94) {
        soft_glow(cr, x, 30 + std::fmod(x * 7, 40), 10, 30, {0.6, 0.7, 1}, 0.12);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// ---------------------------------------------------------------- phone bubble

void phone_bubble(cairo_t* cr) {
    cairo_new_path(cr);
    // body with a small tail at the bottom left
    const double x0 = 2.5, y0 = 2.5, x1 = 233.5, y1 = 134.5, r = 18;
    // Goes round clockwise; Cairo joins each arc to the previous point with a straight line, which
    // forms the sides. The tail is a detour on the bottom edge from 62 to the tip at (34, 145) and
    // back to 40.
    cairo_move_to(cr, x0 + r, y0);
    cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
    cairo_line_to(cr, 62, y1);
    cairo_line_to(cr, 34, 145);
    cairo_line_to(cr, 40, y1);
    cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    vgrad(cr, 0, 147, {{0, hex(0x23409a)}, {0.5, hex(0x0c1650)}, {1, hex(0x081040)}}, 0.94);
    cairo_fill_preserve(cr);
    vgrad(cr, 0, 147, {{0, kSilverLight}, {0.5, kSilverDark}, {1, kSilver}});
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // faded emblem
    set_rgb(cr, kWhite, 0.08);
    // handset draws in the current source, here white at 8 percent, so it has to follow directly
    // on that colour.
    handset(cr, 190, 100, 3.2);
    // heading
    set_font(cr, Face::Bold, 11);
    text_at(cr, "TELEFON DO PRZYJACIELA", 118, 21, 1, kGold);
    fade_line(cr, 20, 216, 33, 1, kGold, 0.7);
    // light disc behind the friend's letter, clear of the word "odpowiedź" at its left
    soft_glow(cr, 153, 99, 18, 22, kWhite, 0.3);
    cairo_save(cr);
    // The disc's outline is stroked after the restore, so it is equally thick although the disc is
    // higher than wide.
    cairo_translate(cr, 153, 99);
    cairo_scale(cr, 13, 17);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    vgrad(cr, 81, 117, {{0, kWhite}, {1, hex(0xc8d0e8)}});
    cairo_fill_preserve(cr);
    set_rgb(cr, kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------- audience chart

void audience_panel(cairo_t* cr) {
    rounded_rect(cr, 1.5, 1.5, 164, 255, 14);
    vgrad(cr, 0, 258, {{0, hex(0x000000)}, {1, hex(0x050a1a)}}, 0.88);
    cairo_fill_preserve(cr);
    set_rgb(cr, kCyan);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    rounded_rect(cr, 4.5, 4.5, 158, 249, 11);
    set_rgb(cr, kCyan, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // grid: one line every 10 %
    for (int k = 0; k <= 10; ++k) {
        const double y = 22 + k * 20 + 0.5;
        set_rgb(cr, k == 10 ? kCyan : hex(0x4a6a8a), k == 10 ? 0.8 : 0.45);
        cairo_rectangle(cr, 9, y - 0.5, 149, 1);
        cairo_fill(cr);
    }
    // letters between diamonds
    set_font(cr, Face::Bold, 14);
    for (int i = 0; i < 4; ++i) {
        // The centres are 28, 62, 96 and 130, each midway between two of the diamonds at 11, 45,
        // 79, 113 and 147.
        text_at(cr, uklad::litera(i), 15 + 34 * i + 13, 240, 1, kWhite);
    }
    for (int i = 0; i < 5; ++i) {
        const double x = 11 + 34 * i, y = 240;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 4);
        cairo_line_to(cr, x + 3.5, y);
        cairo_line_to(cr, x, y + 4);
        cairo_line_to(cr, x - 3.5, y);
        cairo_close_path(cr);
        set_rgb(cr, kCyan);
        cairo_fill(cr);
    }
}

void bar(cairo_t* cr) {
    // Covers the whole 26 by 200 bitmap, lighter towards the bottom.
    cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, 200);
    stop(v, 0, hex(0x7a4af0));
    stop(v, 1, hex(0xf0ecff));
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    // round shading across the bar
    cairo_pattern_t* h = cairo_pattern_create_linear(0, 0, 26, 0);
    // A translucent layer over the colour: dark edges and a light stripe left of the middle make
    // the flat bar look round.
    cairo_pattern_add_color_stop_rgba(h, 0, 0, 0, 0.1, 0.45);
    cairo_pattern_add_color_stop_rgba(h, 0.3, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(h, 0.45, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(h, 1, 0, 0, 0.1, 0.5);
    cairo_set_source(cr, h);
    cairo_paint(cr);
    cairo_pattern_destroy(h);
}

// Uses the bar's width of 26 and a similar light spot left of the middle, so the end pieces fit
// the shading. The top is bright and the foot dark.
void cap(cairo_t* cr, bool top) {
    cairo_pattern_t* h = cairo_pattern_create_linear(0, 0, 26, 0);
    const Rgb c = top ? hex(0xe8f8ff) : hex(0x2aa8d8);
    const Rgb e = top ? hex(0x8adcff) : hex(0x0a4a6a);
    stop(h, 0, e);
    stop(h, 0.35, c);
    stop(h, 1, e);
    cairo_set_source(cr, h);
    cairo_paint(cr);
    cairo_pattern_destroy(h);
}

// ---------------------------------------------------------------- desktop icon

void desktop_icon(cairo_t* cr) {
    // The shape ends 8 pixels from the border of the 256 square, which leaves the 5 wide rim room.
    // The area outside stays transparent.
    rounded_rect(cr, 8, 8, 240, 240, 48);
    cairo_pattern_t* p = cairo_pattern_create_radial(128, 40, 10, 128, 128, 200);
    stop(p, 0, hex(0x3a5ed0));
    stop(p, 0.5, hex(0x162070));
    stop(p, 1, hex(0x2a1260));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    vgrad(cr, 8, 248, {{0, kSilverLight}, {0.5, kSilverDark}, {1, kSilver}});
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Comes after the rim has been stroked, because the glow throws away the current path.
    soft_glow(cr, 128, 132, 110, 110, kGold, 0.4);
    const double cx = 128, cy = 132, r = 80;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    vgrad(cr, cy - r, cy + r, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 10, 0, 2 * M_PI);
    // As on the panel's coin, the reversed gradient makes the inner ring look cut in.
    vgrad(cr, cy - r, cy + r, {{0, kGoldDark}, {1, kGoldLight}});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    set_font(cr, Face::Bold, 96);
    cairo_new_path(cr);
    text_path_at(cr, "D", cx, cy, 1);
    vgrad(cr, cy - 40, cy + 40, {{0, hex(0xffe9a0)}, {1, hex(0xc07a10)}});
    cairo_fill_preserve(cr);
    set_rgb(cr, hex(0x6a3a04));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void fill_black(cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
}

}  // namespace

// Builds the job list; nothing is painted until a job is called. Jobs share no variables and may
// run on different threads, each at the paint scale its thread has set. Asset names have to be
// unique across all jobs, since the generator stops at a duplicate.
std::vector<Job> picture_jobs() {
    std::vector<Job> jobs = studio_jobs();

    // The question area and its opening frames: klatka25 is painted by the very same call
    // as czyscioch, so the two are the same pixels.
    jobs.push_back([] {
        std::vector<Asset> out;
        const int w = uklad::kPolePytania.w;
        const int h = uklad::kPolePytania.h;
        out.push_back(
            make("czyscioch", Kind::Png, w, h, true, [](cairo_t* cr) { question_area(cr, 1); }));
        for (int k = 1; k <= 25; ++k) {
            // Steps of 0.04, beginning at 0.04 because at 0 there is nothing to see. The last
            // division is exactly 1, which selects the finished drawing.
            const double t = k / 25.0;
            out.push_back(make("klatka" + std::to_string(k), Kind::Png, w, h, true,
                               [t](cairo_t* cr) { question_area(cr, t); }));
        }
        return out;
    });

    jobs.push_back([] {
        std::vector<Asset> out;
        for (int i = 0; i < 4; ++i) {
            const BoxPlace b = box_place(i);
            const std::string l = b.letter;
            // The marked and correct boxes of a letter have the plain box's size, except that
            // the table gives "Bok" 40 and "Cok" 39.
            const int hz = b.h;
            const int hok = (l == "B") ? 40 : 39;
            // Capturing by reference works because make calls the painter before it returns, while
            // the loop's variables still exist.
            out.push_back(make(l, Kind::Png, b.w, b.h, true,
                               [&](cairo_t* cr) { answer_box(cr, l, BoxStyle::Plain, b.w, b.h); }));
            out.push_back(make(l + "z", Kind::Png, b.w, hz, true,
                               [&](cairo_t* cr) { answer_box(cr, l, BoxStyle::Marked, b.w, hz); }));
            // The letter and style only pick colours and text; the lozenge is built for the height
            // passed in, so it fits these pictures even where they are not as high as the plain
            // box.
            out.push_back(make(l + "ok", Kind::Png, b.w, hok, true, [&](cairo_t* cr) {
                answer_box(cr, l, BoxStyle::Correct, b.w, hok);
            }));
        }
        return out;
    });

    jobs.push_back([] {
        std::vector<Asset> out;
        for (const uklad::Przycisk& b : uklad::kPrzyciski) {
            const std::string n(b.nazwa);
            const std::string text(b.napis);
            const uklad::Prostokat m = b.miejsce;
            auto one = [&](const std::string& name, ButtonState st) {
                out.push_back(make(name, Kind::Png, m.w, m.h, false, [&](cairo_t* cr) {
                    // The layout gives the button's place in the window. Subtracting the panel's
                    // origin yields the position on the panel, which menu_button needs to cut out
                    // the right background.
                    menu_button(cr, text, st, m.x - uklad::kPanel.x, m.y - uklad::kPanel.y, m.w,
                                m.h, true);
                }));
            };
            one(n, ButtonState::Normal);
            one(n + "_naj", ButtonState::Pointed);
            // The locked look exists only for buttons that the layout marks as ones that can be
            // locked.
            if (b.blokowany) {
                one(n + "_nie", ButtonState::Locked);
            }
        }
        out.push_back(make("panel", Kind::Png, 194, 768, false, panel));
        return out;
    });

    jobs.push_back([] {
        std::vector<Asset> out;
        // Thirteen pictures, because 0, with no prize reached, needs one too.
        for (int n = 0; n <= 12; ++n) {
            out.push_back(make("tabela_" + std::to_string(n), Kind::Jpeg, 191, 282, false,
                               [n](cairo_t* cr) { ladder(cr, n); }));
        }
        return out;
    });

    jobs.push_back([] {
        std::vector<Asset> out;
        const std::pair<const char*, Lifeline> kinds[] = {
            {"tel", Lifeline::Phone}, {"pub", Lifeline::People}, {"fif", Lifeline::Fifty}};
        const std::pair<const char*, IconState> states[] = {
            {"_non", IconState::Normal}, {"_on", IconState::Lit}, {"_off", IconState::Used}};
        for (auto& [kn, k] : kinds) {
            for (auto& [sn, s] : states) {
                // The asset name is the symbol's prefix plus the state's suffix, such as "tel_on".
                // The init captures give the painter its own copies of the structured bindings.
                out.push_back(make(std::string(kn) + sn, Kind::Bitmap, 62, 39, false,
                                   [k = k, s = s](cairo_t* cr) { icon(cr, k, s); }));
            }
        }
        out.push_back(make("black", Kind::Bitmap, 5, 5, false, fill_black));
        out.push_back(make("slupek", Kind::Bitmap, 26, 200, false, bar));
        out.push_back(make("gora", Kind::Bitmap, 26, 3, false, [](cairo_t* cr) { cap(cr, true); }));
        out.push_back(
            make("stopka", Kind::Bitmap, 26, 3, false, [](cairo_t* cr) { cap(cr, false); }));
        return out;
    });

    jobs.push_back([] {
        std::vector<Asset> out;
        out.push_back(make("tlo", Kind::Png, 450, 450, false, [](cairo_t* cr) {
            side_background(cr);
            side_heading(cr, "TABELA WYNIKÓW");
            cairo_save(cr);
            // The button's place in the window. The separate OK pictures below shift the
            // background by the same 180 and 416; if one changes, the other must follow.
            cairo_translate(cr, 180, 416);
            ok_button(cr, false);
            cairo_restore(cr);
        }));
        // The same painting as the full window, cut to the top 48 rows, so the frame, beams and
        // gold line agree with "tlo" and only the words differ.
        out.push_back(make("o_pro", Kind::Png, 450, 48, false, [](cairo_t* cr) {
            side_background(cr);
            side_heading(cr, "O PROGRAMIE");
        }));
        out.push_back(make("ustaw", Kind::Png, 450, 48, false, [](cairo_t* cr) {
            side_background(cr);
            side_heading(cr, "USTAWIENIA");
        }));
        for (bool pointed : {false, true}) {
            out.push_back(
                make(pointed ? "ok_naj" : "ok", Kind::Png, 89, 25, false, [pointed](cairo_t* cr) {
                    cairo_save(cr);
                    // Brings the piece of background behind the button to the origin, so the
                    // opaque button picture can replace that part of "tlo" without a visible edge.
                    cairo_translate(cr, -180, -416);
                    side_background(cr);
                    cairo_restore(cr);
                    ok_button(cr, pointed);
                }));
        }
        // The message box's button, on whatever lies below it.
        const std::pair<const char*, ButtonState> looks[] = {
            {"komunikat_ok", ButtonState::Normal},
            {"komunikat_ok_naj", ButtonState::Pointed},
            {"komunikat_ok_wcis", ButtonState::Pressed}};
        for (const auto& [name, look] : looks) {
            // Made with alpha and no background, unlike the two above, so the corners outside the
            // pill stay transparent.
            out.push_back(make(name, Kind::Png, 89, 25, true, [look](cairo_t* cr) {
                menu_button(cr, "OK", look, 0, 0, 89, 25, false);
            }));
        }
        out.push_back(make("glosnosc", Kind::Png, 280, 44, true,
                           [](cairo_t* cr) { volume_plate(cr, false); }));
        out.push_back(make("glosnosc_wyl", Kind::Png, 280, 44, true,
                           [](cairo_t* cr) { volume_plate(cr, true); }));
        out.push_back(make("glosnosc_kreska", Kind::Png, 11, 20, true,
                           [](cairo_t* cr) { volume_step(cr, true); }));
        out.push_back(make("glosnosc_kreska_nie", Kind::Png, 11, 20, true,
                           [](cairo_t* cr) { volume_step(cr, false); }));
        return out;
    });

    jobs.push_back([] {
        std::vector<Asset> out;
        out.push_back(make("logo", Kind::Png, 860, 177, true, logo));
        out.push_back(make("dol", Kind::Png, 830, 81, false, bottom_strip));
        // The sizes come from the layout, and the painters read the same constants to place their
        // lights, so picture and painting cannot disagree about the height.
        out.push_back(make("studio_gora", Kind::Jpeg, uklad::kStudioGora.w, uklad::kStudioGora.h,
                           false, studio_above));
        out.push_back(make("studio_dol", Kind::Jpeg, uklad::kStudioDol.w, uklad::kStudioDol.h,
                           false, studio_below));
        out.push_back(make("telefon_tlo", Kind::Png, 236, 147, true, phone_bubble));
        out.push_back(make("publika_tlo", Kind::Png, 167, 258, true, audience_panel));
        // The generator recognises this name and drops its double and triple copies; renaming it
        // here means renaming it there as well.
        out.push_back(make("ikona", Kind::Png, 256, 256, true, desktop_icon));
        return out;
    });
    return jobs;
}

}  // namespace gen
