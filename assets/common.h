// Shared pieces of the asset generator: the asset record, encoders, drawing helpers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gen {

enum class Kind { Png, Jpeg, Bitmap, Wave };

// A finished asset: its resource name, kind, file bytes and, for pictures, the pixels
// (premultiplied ARGB32 rows as Cairo keeps them) for the contact sheet.
struct Asset {
    std::string name;
    Kind kind = Kind::Png;
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

using Job = std::function<std::vector<Asset>()>;

// ---- encoders (encode.cpp) ----
// PNG from a Cairo image surface; with alpha the file holds straight (un-premultiplied) RGBA,
// without it plain RGB.
std::vector<std::uint8_t> encode_png(cairo_surface_t* s, bool alpha, int level = 9);
std::vector<std::uint8_t> encode_jpeg(cairo_surface_t* s, int quality);
std::vector<std::uint8_t> encode_bmp(cairo_surface_t* s);
// Mono IMA ADPCM WAVE at the given rate; samples in -1..1.
std::vector<std::uint8_t> encode_wav_adpcm(const std::vector<float>& samples, int rate);
// The largest sample count not above `wanted` that fills whole 4-byte groups of ADPCM data
// exactly (so the decoded sound has exactly that many samples).
std::size_t adpcm_sample_count(std::size_t wanted);

// Turns a surface into an asset of the given kind.
Asset picture_asset(const std::string& name, Kind kind, cairo_surface_t* s, bool alpha);

// ---- fonts and drawing helpers (draw.cpp) ----
void load_fonts(const std::string& font_dir);
enum class Face { Bold, Regular };
void set_font(cairo_t* cr, Face face, double size);

struct Rgb {
    double r, g, b;
};
Rgb hex(std::uint32_t v);
Rgb mix(Rgb a, Rgb b, double t);
void set_rgb(cairo_t* cr, Rgb c, double a = 1.0);
void stop(cairo_pattern_t* p, double off, Rgb c, double a = 1.0);

// Puts a text path with its visual vertical centre at cy; align: 0 left at x, 1 centred on x,
// 2 right at x.
void text_path_at(cairo_t* cr, const std::string& s, double x, double cy, int align);
void text_at(cairo_t* cr, const std::string& s, double x, double cy, int align, Rgb c,
             double a = 1.0);
// Text with a soft glow of the given colour behind it.
void glow_text(cairo_t* cr, const std::string& s, double x, double cy, int align, Rgb glow,
               double strength, double radius);

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// A quiz lozenge: a long hexagon with pointed ends.
void lozenge(cairo_t* cr, double x0, double y0, double x1, double y1);

// Deterministic random numbers.
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uni(); }
};

// Surface helpers. Pictures are painted in layout pixels; the paint scale (per thread, 1 by
// default) makes every new surface that many times denser, for sharp copies on dense screens.
void set_paint_scale(int scale);
int paint_scale();
cairo_surface_t* new_surface(int w, int h);
// Box blur of a surface in place (premultiplied, all four channels), radius in layout pixels.
void blur(cairo_surface_t* s, int radius, int passes = 3);

// ---- the asset lists ----
std::vector<Job> picture_jobs();
std::vector<Job> sound_jobs();

}  // namespace gen
