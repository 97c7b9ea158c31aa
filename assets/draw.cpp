// Fonts and small drawing helpers on top of Cairo.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common.h"

namespace gen {

namespace {

// Wraps Cairo and FreeType in short calls from which the painters build text, shapes, colours and
// blur. load_fonts has to run before set_font, which takes its face from a table shared by the
// whole program; the text helpers measure with whatever font the context holds, so set_font comes
// before them in turn. text_path_at, rounded_rect and lozenge just add to the current path and
// leave filling or stroking to the caller. new_surface stores the thread's paint scale in the
// surface as its device scale, and blur reads it back from there.
FT_Library g_ft = nullptr;
// Indexed by the value of Face: Bold is 0 and Regular is 1, so load_fonts has to fill the slots in
// that order.
cairo_font_face_t* g_faces[2] = {nullptr, nullptr};

cairo_font_face_t* load_face(const std::string& path) {
    FT_Face face = nullptr;
    if (FT_New_Face(g_ft, path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot open font " + path);
    }
    // The Cairo face refers to the FreeType face without taking it over, so the FT_Face has to
    // stay open while the Cairo face is in use.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

void load_fonts(const std::string& font_dir) {
    if (FT_Init_FreeType(&g_ft) != 0) {
        throw std::runtime_error("cannot start FreeType");
    }
    g_faces[0] = load_face(font_dir + "/DejaVuSans-Bold.ttf");
    g_faces[1] = load_face(font_dir + "/DejaVuSans.ttf");
}

void set_font(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, g_faces[static_cast<int>(face)]);
    cairo_set_font_size(cr, size);
    // With hinting off for outlines and metrics, letters and advances scale evenly, so a text
    // keeps its layout at paint scales 1, 2 and 3.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void set_rgb(cairo_t* cr, Rgb c, double a) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void stop(cairo_pattern_t* p, double off, Rgb c, double a) {
    cairo_pattern_add_color_stop_rgba(p, off, c.r, c.g, c.b, a);
}

void text_path_at(cairo_t* cr, const std::string& s, double x, double cy, int align) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Centre on the height of capitals (about 0.73 of the size for DejaVu), so lines of
    // different letters sit at the same height.
    cairo_matrix_t m;
    cairo_get_font_matrix(cr, &m);
    // The base line goes half a capital's height below cy: at size 96 cap is about 70, so it lands
    // 35 below the centre.
    const double cap = 0.729 * m.yy;
    double left = x;
    if (align == 1) {
        left = x - e.x_advance / 2;
    } else if (align == 2) {
        left = x - e.x_advance;
    }
    cairo_move_to(cr, left, cy + cap / 2);
    cairo_text_path(cr, s.c_str());
}

void text_at(cairo_t* cr, const std::string& s, double x, double cy, int align, Rgb c, double a) {
    cairo_new_path(cr);
    text_path_at(cr, s, x, cy, align);
    set_rgb(cr, c, a);
    cairo_fill(cr);
}

void glow_text(cairo_t* cr, const std::string& s, double x, double cy, int align, Rgb glow,
               double strength, double radius) {
    cairo_save(cr);
    cairo_new_path(cr);
    text_path_at(cr, s, x, cy, align);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const int steps = 6;
    // The strokes narrow as they go: radius 3 gives widths 6, 5, 4, 3, 2, 1. They pile up next to
    // the letters and thin out towards the rim, which makes the glow soft.
    for (int i = steps; i >= 1; --i) {
        double w = radius * 2 * i / steps;
        set_rgb(cr, glow, strength / steps);
        cairo_set_line_width(cr, w);
        cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Capped at half the shorter side, so the corner arcs cannot overlap; a large r therefore
    // gives a pill.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void lozenge(cairo_t* cr, double x0, double y0, double x1, double y1) {
    const double ym = (y0 + y1) / 2;
    // A depth of half the height makes the slanted sides run at 45 degrees.
    const double d = (y1 - y0) * 0.5;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, ym);
    cairo_line_to(cr, x0 + d, y0);
    cairo_line_to(cr, x1 - d, y0);
    cairo_line_to(cr, x1, ym);
    cairo_line_to(cr, x1 - d, y1);
    cairo_line_to(cr, x0 + d, y1);
    cairo_close_path(cr);
}

namespace {
thread_local int t_paint_scale = 1;
}  // namespace

void set_paint_scale(int scale) {
    t_paint_scale = std::max(1, scale);
}

int paint_scale() {
    return t_paint_scale;
}

cairo_surface_t* new_surface(int w, int h) {
    const int k = t_paint_scale;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w * k, h * k);
    cairo_surface_set_device_scale(s, k, k);
    return s;
}

void blur(cairo_surface_t* s, int radius, int passes) {
    if (radius <= 0) {
        return;
    }
    double kx = 1;
    double ky = 1;
    cairo_surface_get_device_scale(s, &kx, &ky);
    // From layout to real pixels, rounded: radius 7 becomes 21 at paint scale 3.
    radius = static_cast<int>(radius * kx + 0.5);
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s);
    const int h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s) / 4;
    auto* px = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
    const int n = std::max(w, h);
    std::vector<std::uint32_t> line(static_cast<std::size_t>(n));
    // Blurs one row (step 1) or column (step stride) with a running sum per channel. line keeps
    // the old values because the pixels are overwritten on the way; past the ends the edge pixel
    // is repeated, so the window stays 2 * radius + 1 wide.
    auto run = [&](std::uint32_t* first, int count, int step) {
        for (int i = 0; i < count; ++i) {
            line[i] = first[static_cast<std::ptrdiff_t>(i) * step];
        }
        const int win = 2 * radius + 1;
        int sum[4] = {0, 0, 0, 0};
        auto at = [&](int i) { return line[std::clamp(i, 0, count - 1)]; };
        for (int i = -radius; i <= radius; ++i) {
            std::uint32_t v = at(i);
            for (int c = 0; c < 4; ++c) {
                sum[c] += (v >> (8 * c)) & 255;
            }
        }
        for (int i = 0; i < count; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                out |= static_cast<std::uint32_t>((sum[c] + win / 2) / win) << (8 * c);
            }
            first[static_cast<std::ptrdiff_t>(i) * step] = out;
            std::uint32_t add = at(i + radius + 1), sub = at(i - radius);
            for (int c = 0; c < 4; ++c) {
                sum[c] += static_cast<int>((add >> (8 * c)) & 255) -
                          static_cast<int>((sub >> (8 * c)) & 255);
            }
        }
    };
    // Repeated box passes come close to a Gaussian blur.
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y) {
            run(px + static_cast<std::ptrdiff_t>(y) * stride, w, 1);
        }
        for (int x = 0; x < w; ++x) {
            run(px + x, h, stride);
        }
    }
    cairo_surface_mark_dirty(s);
}

}  // namespace gen
