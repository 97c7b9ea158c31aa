// The eight studio photographs "zdjecie1" .. "zdjecie8": a television quiz studio at night,
// seen from eight places with their own colours. One scene painter, driven by a view record.
#include <algorithm>
#include <cmath>

#include "common.h"
#include "pictures.h"
#include "screens/uklad.h"

namespace gen {

namespace {

// Paints eight views of one stage into 830 by 545 bitmaps and hands each back as a JPEG asset.
// Calling a job from studio_jobs fetches a View record by number, lets paint_studio draw it from
// back to front, adds grain to the finished pixels and encodes the result. The small helpers draw
// through the shared cairo context, so they depend on the operator, matrix and current path their
// caller leaves there. One random generator, seeded from the record, runs through the whole scene,
// so an extra draw early on changes everything random painted after it.
constexpr int W = 830, H = 545;

// The lists in view() fill this record by position, so the order of the fields is part of its
// contract. Swapping two neighbours of the same type still compiles but changes the pictures.
struct View {
    Rgb top, bottom;      // backdrop gradient
    Rgb accent, accent2;  // main and second light colour
    Rgb floor;            // floor tint
    double horizon;       // y of the back of the floor
    double cx, cy;        // centre of the round lit floor
    double rx, ry;        // its radii
    int beams;            // number of light beams from the rig
    // Also sets the size and height of the big screen, which scales with the wall up to a limit.
    double wall;          // height of the screen wall above the horizon
    bool crowd_front;     // audience silhouettes in the foreground
    bool crowd_back;      // audience tiers at the back
    // Any value other than 1 or 2 draws no desk.
    int podiums;          // 0, 1 or 2 desks
    double podium_scale;
    // Positive values turn the picture clockwise, because y grows downwards.
    double tilt;  // rotation of the whole view in degrees (a tilted camera)
    int screen;   // content of the big screen: 0 question mark, 1 coin, 2 none
    std::uint64_t seed;
};

// Only appends to the current path; the caller fills or strokes it. The matrix is restored before
// returning, and since cairo stores path points already transformed, a later stroke keeps an even
// line width instead of one stretched by rx and ry. Both radii must be non-zero, or the scaling
// cannot be inverted.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path, cairo_arc would draw a line from the previous point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Draws a unit circle under a scaled matrix, which turns the round gradient into an elliptical
// one. The alpha reaches zero exactly at the rim, so no edge shows. The current path must be empty
// on entry, since the fill takes in whatever is there. The operator comes from the caller: under
// ADD, overlapping glows brighten each other.
void radial_glow(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c, double a) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    stop(p, 0, c, a);
    stop(p, 0.35, c, a * 0.45);
    stop(p, 1, c, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A cone of light from (x0, y0) to a pool around (x1, y1).
void beam(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb c, double a) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::hypot(dx, dy);
    // Unit normal of the axis, used to offset the corners sideways. A beam straight down from (0,
    // 0) to (0, 100) gives nx = -1 and ny = 0, so with w = 60 the cone runs from 4 units wide at
    // the lamp to 60 at the pool. The two end points must differ, because len is a divisor.
    const double nx = -dy / len, ny = dx / len;
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    stop(p, 0, c, a);
    stop(p, 0.5, c, a * 0.45);
    stop(p, 1, c, a * 0.12);
    cairo_set_source(cr, p);
    cairo_move_to(cr, x0 + nx * 2, y0 + ny * 2);
    cairo_line_to(cr, x1 + nx * w / 2, y1 + ny * w / 2);
    cairo_line_to(cr, x1 - nx * w / 2, y1 - ny * w / 2);
    cairo_line_to(cr, x0 - nx * 2, y0 - ny * 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A brighter core along the middle of the cone.
    cairo_pattern_t* q = cairo_pattern_create_linear(x0, y0, x1, y1);
    stop(q, 0, {1, 1, 1}, a * 0.5);
    stop(q, 1, c, 0);
    cairo_set_source(cr, q);
    // The core starts at a single point and ends a quarter as wide as the cone, fading to nothing
    // at the pool.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1 + nx * w / 8, y1 + ny * w / 8);
    cairo_line_to(cr, x1 - nx * w / 8, y1 - ny * w / 8);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(q);
}

// A person seen from behind or in silhouette: head and shoulders, with a rim of stage light.
void person(cairo_t* cr, double x, double base, double s, Rgb rim, double rim_a, Rgb body) {
    // Shoulders, chest and head go into one path and are filled together. With s = 20 the head
    // spans from base - 31.8 to base - 14.2 and the shoulders start at base - 18, so they overlap
    // and leave no gap at the neck. The chest reaches 5 units below base.
    cairo_new_path(cr);
    ellipse_path(cr, x, base - 0.35 * s, 0.95 * s, 0.55 * s);
    cairo_rectangle(cr, x - 0.95 * s, base - 0.35 * s, 1.9 * s, 0.6 * s);
    ellipse_path(cr, x, base - 1.15 * s, 0.36 * s, 0.44 * s);
    set_rgb(cr, body);
    cairo_fill(cr);
    // rim light on the top of the head and shoulders
    cairo_set_line_width(cr, std::max(0.8, s * 0.06));
    set_rgb(cr, rim, rim_a);
    cairo_new_path(cr);
    // With y pointing down, 1.5 pi is the top of the circle, so this arc covers the crown and
    // leaves the chin dark.
    cairo_arc(cr, x, base - 1.15 * s, 0.38 * s, M_PI * 1.1, M_PI * 1.9);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, base - 0.35 * s);
    cairo_scale(cr, 0.95 * s, 0.55 * s);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1.03, M_PI * 1.15, M_PI * 1.85);
    // Restoring before the stroke keeps the pen round; under the stretched matrix the line would
    // vary in thickness.
    cairo_restore(cr);
    cairo_stroke(cr);
}

void crowd_rows(cairo_t* cr, Rng& rng, double y_from, double y_to, int rows, double s_from,
                double s_to, Rgb rim, double rim_a, double x_from, double x_to) {
    // Rows run from the farthest to the nearest, so each covers the lower part of the one behind.
    // The foreground call, with 3 rows, gets baselines 395, 490 and 585 and sizes 26, 43 and 60.
    for (int r = 0; r < rows; ++r) {
        // A single row takes the nearest position and size, which also avoids dividing by zero.
        const double t = rows == 1 ? 1.0 : static_cast<double>(r) / (rows - 1);
        const double base = y_from + (y_to - y_from) * t;
        const double s = s_from + (s_to - s_from) * t;
        const Rgb body = mix({0.03, 0.03, 0.07}, {0.0, 0.0, 0.02}, t);
        // A random start to the left keeps heads in successive rows from lining up and leaves no
        // gap at the left edge.
        double x = x_from - rng.range(0, s);
        while (x < x_to + s) {
            // Rim light weakens towards the viewer: the farthest row gets the full rim_a, the
            // nearest half of it.
            person(cr, x, base + rng.range(-0.12, 0.12) * s, s * rng.range(0.88, 1.1), rim,
                   rim_a * (0.5 + 0.5 * (1 - t)), body);
            // The step stays close to the shoulder width of 1.9 s, so neighbours touch or overlap
            // slightly. The size s must be positive, or x would never reach the end of the row.
            x += s * rng.range(1.55, 1.95);
        }
    }
}

// A desk on the stage: a prism with a glowing top edge and a small screen in front.
void podium(cairo_t* cr, double x, double base, double s, Rgb glow, Rgb accent2) {
    // The foot of the desk is w wide and the front edge 12 s wider. At s = 2.1 that is 126 and
    // 151.2 units, with a front 96.6 high and a top adding 21 above it.
    const double w = 60 * s, h = 46 * s, d = 10 * s;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, base);
    cairo_line_to(cr, x - w / 2 - 6 * s, base - h);
    cairo_line_to(cr, x + w / 2 + 6 * s, base - h);
    cairo_line_to(cr, x + w / 2, base);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base - h, 0, base);
    stop(p, 0, {0.12, 0.13, 0.22});
    stop(p, 1, {0.02, 0.02, 0.05});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // desk top
    cairo_move_to(cr, x - w / 2 - 6 * s, base - h);
    cairo_line_to(cr, x - w / 2 - 2 * s, base - h - d);
    cairo_line_to(cr, x + w / 2 + 2 * s, base - h - d);
    cairo_line_to(cr, x + w / 2 + 6 * s, base - h);
    cairo_close_path(cr);
    set_rgb(cr, mix({0.05, 0.05, 0.1}, glow, 0.35));
    cairo_fill(cr);
    // glowing edge
    cairo_set_line_width(cr, 1.6 * s);
    set_rgb(cr, mix(glow, {1, 1, 1}, 0.4));
    cairo_move_to(cr, x - w / 2 - 6 * s, base - h);
    cairo_line_to(cr, x + w / 2 + 6 * s, base - h);
    cairo_stroke(cr);
    // front screen
    rounded_rect(cr, x - w * 0.33, base - h * 0.8, w * 0.66, h * 0.42, 3 * s);
    // The gradient ends at 0.38 h because the screen starts at 0.8 h and is 0.42 h tall, so both
    // colours land exactly on its edges.
    cairo_pattern_t* q = cairo_pattern_create_linear(0, base - h * 0.8, 0, base - h * 0.38);
    stop(q, 0, mix(accent2, {1, 1, 1}, 0.3));
    stop(q, 1, accent2, 0.6);
    cairo_set_source(cr, q);
    cairo_fill(cr);
    cairo_pattern_destroy(q);
    // light strip at the foot
    set_rgb(cr, glow, 0.8);
    cairo_rectangle(cr, x - w / 2, base - 3 * s, w, 2 * s);
    cairo_fill(cr);
}

// Paints the scene from x = `left` to `right` of the photograph's own coordinates (0 to W is
// the photograph on the board; beyond it, the studio continues), on a surface `surface_w`
// layout pixels wide whose drawing origin the caller has put at the photograph's left edge.
// The scene's contents are spread over the whole width at the photograph's density.
void paint_studio(cairo_t* cr, const View& v, double left, double right, int surface_w) {
    Rng rng(v.seed);
    const double spread = (right - left) / W;
    cairo_save(cr);
    // A tilted camera: rotate about the centre, painting a bit beyond the edges.
    cairo_translate(cr, W / 2.0, H / 2.0);
    cairo_rotate(cr, v.tilt * M_PI / 180);
    cairo_translate(cr, -W / 2.0, -H / 2.0);
    const double X0 = left - 120, X1 = right + 120, Y0 = -120, Y1 = H + 120;

    // Backdrop.
    cairo_pattern_t* bg = cairo_pattern_create_linear(0, Y0, 0, v.horizon + 40);
    stop(bg, 0, v.top);
    stop(bg, 1, v.bottom);
    cairo_set_source(cr, bg);
    cairo_rectangle(cr, X0, Y0, X1 - X0, Y1 - Y0);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    radial_glow(cr, v.cx, v.horizon - v.wall * 0.4, 520, 260, v.accent, 0.35);

    // Bokeh lights far away.
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < static_cast<int>(70 * spread); ++i) {
        double x = rng.range(X0, X1), y = rng.range(Y0 + 60, v.horizon - 10);
        double r = rng.range(2, 9);
        radial_glow(cr, x, y, r, r, rng.uni() < 0.5 ? v.accent : v.accent2, rng.range(0.08, 0.3));
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    // The screen wall: panels along a gentle arc behind the stage.
    // As many panels of the same width as the painted width holds (an odd count, centred).
    const int panels = 2 * static_cast<int>(std::lround((13 * spread - 1) / 2)) + 1;
    const double wall_w = 1000.0 * panels / 13;
    for (int i = 0; i < panels; ++i) {
        const double u = (i + 0.5) / panels - 0.5;
        // t: the place along a wall of the photograph's width, -0.5 to 0.5 across it
        const double t = u * panels / 13;
        const double pw = wall_w / panels * (1 - 0.25 * std::abs(t));
        const double x = v.cx + u * wall_w - pw / 2;
        const double drop = 80 * t * t;
        const double top = v.horizon - v.wall + drop + 20 * std::abs(t);
        const double bottom = v.horizon + drop * 0.2 - 6;
        const double hh = bottom - top;
        if (hh <= 10) {
            continue;
        }
        cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
        const Rgb c = (i % 2 == 0) ? v.accent : v.accent2;
        stop(p, 0, mix(c, {0, 0, 0}, 0.75), 0.95);
        stop(p, 0.6, mix(c, {0, 0, 0}, 0.45), 0.95);
        stop(p, 1, mix(c, {1, 1, 1}, 0.1), 0.95);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x + 2, top, pw - 4, hh);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // LED rows on the panel
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        for (double ly = top + 5; ly < bottom - 3; ly += 7) {
            const double k = (ly - top) / hh;
            set_rgb(cr, c, 0.05 + 0.12 * k);
            cairo_rectangle(cr, x + 4, ly, pw - 8, 1.6);
            cairo_fill(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        set_rgb(cr, {0, 0, 0}, 0.7);
        cairo_rectangle(cr, x, top, 2, hh);
        cairo_rectangle(cr, x + pw - 2, top, 2, hh);
        cairo_fill(cr);
    }

    // The big screen in the middle of the wall.
    if (v.screen != 2) {
        const double sw = 190, sh = std::min(110.0, v.wall * 0.62);
        const double sx = v.cx - sw / 2, sy = v.horizon - v.wall * 0.86;
        radial_glow(cr, v.cx, sy + sh / 2, sw * 0.9, sh * 0.9, v.accent, 0.35);
        rounded_rect(cr, sx, sy, sw, sh, 6);
        cairo_pattern_t* p =
            cairo_pattern_create_radial(v.cx, sy + sh / 2, 5, v.cx, sy + sh / 2, sw * 0.6);
        stop(p, 0, mix(v.accent, {1, 1, 1}, 0.35));
        stop(p, 1, mix(v.accent, {0, 0, 0}, 0.55));
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 3);
        set_rgb(cr, hex(0xd9dde8));
        cairo_stroke(cr);
        if (v.screen == 0) {
            set_font(cr, Face::Bold, sh * 0.8);
            glow_text(cr, "?", v.cx, sy + sh / 2, 1, {1, 1, 1}, 0.5, 6);
            text_at(cr, "?", v.cx, sy + sh / 2, 1, {1, 1, 1});
        } else {
            const double r = sh * 0.36;
            cairo_new_path(cr);
            cairo_arc(cr, v.cx, sy + sh / 2, r, 0, 2 * M_PI);
            cairo_pattern_t* g =
                cairo_pattern_create_linear(0, sy + sh / 2 - r, 0, sy + sh / 2 + r);
            stop(g, 0, hex(0xfff2b0));
            stop(g, 0.5, hex(0xf2b32e));
            stop(g, 1, hex(0x9a5c0c));
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            set_font(cr, Face::Bold, r * 1.2);
            text_at(cr, "D", v.cx, sy + sh / 2, 1, hex(0x7a4508));
        }
    }

    // Audience tiers at the back, left and right of the wall.
    if (v.crowd_back) {
        for (int side = -1; side <= 1; side += 2) {
            const double xa = side < 0 ? X0 : v.cx + 230, xb = side < 0 ? v.cx - 230 : X1;
            crowd_rows(cr, rng, v.horizon - 40, v.horizon + 18, 4, 7, 11, v.accent2, 0.7, xa, xb);
        }
    }

    // Floor: a dark plane with the round lit stage.
    cairo_pattern_t* fl = cairo_pattern_create_linear(0, v.horizon, 0, Y1);
    stop(fl, 0, mix(v.floor, {0, 0, 0}, 0.6));
    stop(fl, 1, mix(v.floor, {0, 0, 0}, 0.9));
    cairo_set_source(cr, fl);
    cairo_rectangle(cr, X0, v.horizon, X1 - X0, Y1 - v.horizon);
    cairo_fill(cr);
    cairo_pattern_destroy(fl);
    // reflection of the wall on the glossy floor
    radial_glow(cr, v.cx, v.horizon + 10, 500, 40, v.accent, 0.3);

    // The round stage: layered discs, rings and spokes.
    ellipse_path(cr, v.cx, v.cy + v.ry * 0.08, v.rx * 1.04, v.ry * 1.12);
    set_rgb(cr, {0.01, 0.01, 0.03});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, v.cx, v.cy);
    cairo_scale(cr, v.rx, v.ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_pattern_t* disc = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    stop(disc, 0, mix(v.floor, {1, 1, 1}, 0.55));
    stop(disc, 0.3, mix(v.floor, v.accent, 0.5));
    stop(disc, 0.8, mix(v.floor, {0, 0, 0}, 0.4));
    stop(disc, 1, mix(v.accent, {0, 0, 0}, 0.3));
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 24; ++i) {
        const double a = 2 * M_PI * i / 24;
        set_rgb(cr, v.accent2, 0.16);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, v.cx + std::cos(a) * v.rx * 0.35, v.cy + std::sin(a) * v.ry * 0.35);
        cairo_line_to(cr, v.cx + std::cos(a) * v.rx * 0.98, v.cy + std::sin(a) * v.ry * 0.98);
        cairo_stroke(cr);
    }
    const double rings[] = {0.32, 0.55, 0.78, 0.99};
    for (int i = 0; i < 4; ++i) {
        const double k = rings[i];
        ellipse_path(cr, v.cx, v.cy, v.rx * k, v.ry * k);
        set_rgb(cr, i % 2 == 0 ? v.accent : v.accent2, 0.55);
        cairo_set_line_width(cr, 2.5 + i);
        cairo_stroke(cr);
        ellipse_path(cr, v.cx, v.cy, v.rx * k, v.ry * k);
        set_rgb(cr, {1, 1, 1}, 0.45);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    radial_glow(cr, v.cx, v.cy, v.rx * 0.45, v.ry * 0.45, {1, 1, 1}, 0.4);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    // Desks of the host and the player.
    if (v.podiums == 2) {
        podium(cr, v.cx - v.rx * 0.3, v.cy + v.ry * 0.05, v.podium_scale, v.accent2, v.accent);
        podium(cr, v.cx + v.rx * 0.3, v.cy + v.ry * 0.05, v.podium_scale, v.accent2, v.accent);
    } else if (v.podiums == 1) {
        podium(cr, v.cx, v.cy + v.ry * 0.1, v.podium_scale, v.accent2, v.accent);
    }

    // Lighting rig and beams, painted on a light layer that is softened and added.
    cairo_surface_t* light = new_surface(surface_w, H);
    cairo_t* lc = cairo_create(light);
    cairo_matrix_t mm;
    cairo_get_matrix(cr, &mm);
    cairo_set_matrix(lc, &mm);
    cairo_set_operator(lc, CAIRO_OPERATOR_ADD);
    const int beams = static_cast<int>(std::lround(v.beams * spread));
    for (int i = 0; i < beams; ++i) {
        const double t = beams == 1 ? 0.5 : static_cast<double>(i) / (beams - 1);
        const double sx = X0 + 60 + t * (X1 - X0 - 120) + rng.range(-20, 20);
        const double sy = Y0 + 100 + rng.range(0, 30);
        const double tx = v.cx + (t - 0.5) * v.rx * 1.6 * spread + rng.range(-40, 40);
        const double ty = v.cy + rng.range(-0.5, 0.5) * v.ry;
        const Rgb c = (i % 3 == 1) ? v.accent2 : mix(v.accent, {1, 1, 1}, 0.35);
        beam(lc, sx, sy, tx, ty, rng.range(50, 110), c, rng.range(0.18, 0.3));
        radial_glow(lc, tx, ty, 45, 14, c, 0.35);
        radial_glow(lc, sx, sy, 14, 14, {1, 1, 1}, 0.9);
    }
    // haze
    for (int i = 0; i < static_cast<int>(6 * spread); ++i) {
        radial_glow(lc, rng.range(left, right), rng.range(40, v.horizon), rng.range(150, 320),
                    rng.range(60, 130), v.accent, 0.08);
    }
    cairo_destroy(lc);
    blur(light, 2, 2);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_source_surface(cr, light, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(light);

    // The rig itself: a dark truss with lamps across the top.
    cairo_pattern_t* tr = cairo_pattern_create_linear(0, Y0 + 85, 0, Y0 + 112);
    stop(tr, 0, {0.02, 0.02, 0.04});
    stop(tr, 1, {0.08, 0.08, 0.12});
    cairo_set_source(cr, tr);
    cairo_rectangle(cr, X0, Y0 + 88, X1 - X0, 20);
    cairo_fill(cr);
    cairo_pattern_destroy(tr);
    cairo_set_line_width(cr, 1);
    set_rgb(cr, {0.35, 0.37, 0.45}, 0.6);
    for (double x = X0; x < X1; x += 16) {
        cairo_move_to(cr, x, Y0 + 89);
        cairo_line_to(cr, x + 8, Y0 + 107);
        cairo_line_to(cr, x + 16, Y0 + 89);
    }
    cairo_stroke(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (double x = X0 + 20; x < X1; x += 46) {
        radial_glow(cr, x, Y0 + 112, 7, 5, {1, 1, 0.92}, 0.9);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    // Audience in the foreground.
    if (v.crowd_front) {
        crowd_rows(cr, rng, H - 150, H + 40, 3, 26, 60, v.accent, 0.85, X0, X1);
    }
    cairo_restore(cr);

    // Vignette.
    cairo_pattern_t* vg =
        cairo_pattern_create_radial(W / 2.0, H * 0.45, 150, W / 2.0, H * 0.45, 560);
    stop(vg, 0, {0, 0, 0}, 0);
    stop(vg, 1, {0, 0, 0}, 0.6);
    cairo_set_source(cr, vg);
    cairo_paint(cr);
    cairo_pattern_destroy(vg);
}

// Fine grain so the picture reads as a photograph.
void grain(cairo_surface_t* s, std::uint64_t seed) {
    // Cairo has to finish pending drawing before the pixels are touched directly, and must be told
    // afterwards that they changed, hence the mark_dirty call at the end.
    cairo_surface_flush(s);
    Rng rng(seed);
    const int stride = cairo_image_surface_get_stride(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; ++y) {
        // The stride is in bytes and may exceed the visible width, so the row address is computed
        // before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(d + y * stride);
        for (int x = 0; x < w; ++x) {
            // One offset from -4 to 4 serves all three channels, so the grain changes brightness
            // and hardly touches the hue.
            const int n = static_cast<int>(rng.next() % 9) - 4;
            std::uint32_t v = row[x];
            // Alpha is set to opaque and the loop fills only the three lower bytes.
            std::uint32_t out = 0xFF000000u;
            for (int c = 0; c < 3; ++c) {
                int ch = static_cast<int>((v >> (8 * c)) & 255) + n;
                // Clamping stops a channel from spilling into the next one: 254 + 4 becomes 255
                // and 2 - 4 becomes 0.
                out |= static_cast<std::uint32_t>(std::clamp(ch, 0, 255)) << (8 * c);
            }
            row[x] = out;
        }
    }
    cairo_surface_mark_dirty(s);
}

View view(int n) {
    View v{};
    v.seed = 1000 + static_cast<std::uint64_t>(n);
    v.podium_scale = 1;
    v.podiums = 2;
    v.crowd_back = true;
    // Each case replaces the whole record, seed included, so a new case must list all nineteen
    // values in the order of View. Values left off the end would become zero.
    switch (n) {
        case 1:  // wide shot from the front, deep blue
            v = {hex(0x02040f),
                 hex(0x0f2a6e),
                 hex(0x2f7bff),
                 hex(0xb46bff),
                 hex(0x1a2f7a),
                 210,
                 415,
                 285,
                 330,
                 80,
                 9,
                 150,
                 true,
                 true,
                 2,
                 1.0,
                 0,
                 0,
                 11};
            break;
        case 2:  // from the left, violet and magenta
            // The stage centre lies 105 units right of the middle of the canvas, and the tilt of
            // -4 turns the picture anticlockwise.
            v = {hex(0x07020f),
                 hex(0x3a0f5e),
                 hex(0xd04bff),
                 hex(0x3f8cff),
                 hex(0x3a1a6a),
                 200,
                 520,
                 300,
                 340,
                 90,
                 7,
                 140,
                 false,
                 true,
                 2,
                 1.1,
                 -4,
                 1,
                 22};
            break;
        case 3:  // high above the stage, cyan
            // The raised horizon and the rounder stage, 160 to 390 against 80 to 330 in view 1,
            // give the impression of looking down.
            v = {hex(0x010a12),
                 hex(0x06304a),
                 hex(0x26d4ff),
                 hex(0x4f6bff),
                 hex(0x0f3a5a),
                 120,
                 415,
                 290,
                 390,
                 160,
                 6,
                 90,
                 false,
                 true,
                 2,
                 0.8,
                 0,
                 2,
                 33};
            break;
        case 4:  // close on the player's desk, gold and blue
            // The only view with a single desk, drawn at more than twice the normal scale and
            // without any audience.
            v = {hex(0x05040a),
                 hex(0x2a1c3c),
                 hex(0xffb13b),
                 hex(0x3f7bff),
                 hex(0x3a2a3a),
                 230,
                 415,
                 340,
                 300,
                 110,
                 5,
                 170,
                 false,
                 false,
                 1,
                 2.1,
                 0,
                 1,
                 44};
            break;
        case 5:  // from the back rows of the audience, blue with red
            v = {hex(0x030410),
                 hex(0x1a1f5a),
                 hex(0x3f6bff),
                 hex(0xff3b6b),
                 hex(0x1a1f4a),
                 215,
                 430,
                 300,
                 250,
                 60,
                 8,
                 130,
                 true,
                 false,
                 2,
                 0.8,
                 0,
                 0,
                 55};
            break;
        case 6:  // from the right, purple with white light
            v = {hex(0x05030f),
                 hex(0x24145a),
                 hex(0x8f6bff),
                 hex(0xe8ecff),
                 hex(0x2a1f5a),
                 205,
                 300,
                 290,
                 330,
                 85,
                 10,
                 150,
                 false,
                 true,
                 2,
                 1.0,
                 5,
                 0,
                 66};
            break;
        case 7:  // low, looking up at the rig, many beams
            v = {hex(0x010108),
                 hex(0x10205a),
                 hex(0x5fa8ff),
                 hex(0xffe08a),
                 hex(0x10204a),
                 270,
                 415,
                 230,
                 360,
                 60,
                 14,
                 210,
                 false,
                 true,
                 2,
                 0.9,
                 0,
                 1,
                 77};
            break;
        // Takes number 8 and also any number without a case of its own.
        default:  // dark tension: one spot on the stage, teal
            v = {hex(0x000207),
                 hex(0x04183a),
                 hex(0x1fe0d0),
                 hex(0x2f5bff),
                 hex(0x06203a),
                 205,
                 415,
                 285,
                 300,
                 75,
                 3,
                 140,
                 true,
                 true,
                 2,
                 1.0,
                 0,
                 0,
                 88};
            break;
    }
    return v;
}

}  // namespace

std::vector<Job> studio_jobs() {
    std::vector<Job> jobs;
    for (int n = 1; n <= 8; ++n) {
        jobs.push_back([n] {
            // The scene is painted once across the board and the studio on both sides of it;
            // the photograph and the two side pieces are cut from that one painting, so they
            // meet without a seam.
            const int side = uklad::kStudioLewo.w;
            const int board = uklad::kStudioPrawo.x;
            const int wide_w = board + 2 * side;
            cairo_surface_t* wide = new_surface(wide_w, H);
            cairo_t* cr = cairo_create(wide);
            cairo_translate(cr, side, 0);
            paint_studio(cr, view(n), -side, board + side, wide_w);
            cairo_destroy(cr);
            grain(wide, 500 + static_cast<std::uint64_t>(n));

            std::vector<Asset> out;
            cairo_surface_t* s = new_surface(W, H);
            cr = cairo_create(s);
            cairo_set_source_surface(cr, wide, -side, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
            out.push_back(picture_asset("zdjecie" + std::to_string(n), Kind::Jpeg, s, false));
            cairo_surface_destroy(s);

            // A side piece: the window's colour under the ceiling, the photograph, then the
            // logo's ceiling band and the bottom strip's band over it, as on the board.
            const int photo_y = uklad::kZdjecie.y;
            for (const auto& [name, x0] :
                 {std::pair<const char*, int>{"studio_lewo", uklad::kStudioLewo.x},
                  std::pair<const char*, int>{"studio_prawo", uklad::kStudioPrawo.x}}) {
                cairo_surface_t* p = new_surface(side, uklad::kStudioLewo.h);
                cr = cairo_create(p);
                cairo_set_source_rgb(cr, 49 / 255.0, 55 / 255.0, 79 / 255.0);
                cairo_paint(cr);
                cairo_set_source_surface(cr, wide, -(x0 + side), photo_y);
                cairo_rectangle(cr, 0, photo_y, side, H);
                cairo_fill(cr);
                cairo_translate(cr, -x0, 0);
                ceiling_band(cr, x0, x0 + side);
                floor_band(cr, x0, x0 + side, 686);
                cairo_destroy(cr);
                out.push_back(picture_asset(name + std::to_string(n), Kind::Jpeg, p, false));
                cairo_surface_destroy(p);
            }
            cairo_surface_destroy(wide);
            return out;
        });
    }
    return jobs;
}

}  // namespace gen
