// Small value types shared by the toolkit: points, sizes, rectangles, colours.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tk {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Rect translated(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    Rect intersect(const Rect& o) const {
        const int l = std::max(x, o.x);
        const int t = std::max(y, o.y);
        const int r = std::min(right(), o.right());
        const int b = std::min(bottom(), o.bottom());
        return (r > l && b > t) ? Rect{l, t, r - l, b - t} : Rect{};
    }
    Rect unite(const Rect& o) const {
        if (empty()) {
            return o;
        }
        if (o.empty()) {
            return *this;
        }
        const int l = std::min(x, o.x);
        const int t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// An opaque 24-bit colour as the game names them (RGB 0..255).
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    // Packed as 0xAARRGGBB with full alpha, the canvas pixel format.
    std::uint32_t argb() const {
        return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color black{0, 0, 0};
inline constexpr Color white{255, 255, 255};
inline constexpr Color silver{192, 192, 192};
inline constexpr Color gray{128, 128, 128};
inline constexpr Color maroon{128, 0, 0};
inline constexpr Color red{255, 0, 0};
inline constexpr Color lime{0, 255, 0};
}  // namespace colors

enum class Cursor { Arrow, Hand };

// The factor between the layout's logical pixels and the screen's physical ones. A logical edge
// lands on the nearest physical edge, so neighbouring controls share their physical edge and
// nothing overlaps or leaves a gap at any factor.
struct Scale {
    double factor = 1.0;

    bool identity() const { return factor == 1.0; }
    int to_physical(int v) const {
        return identity() ? v : static_cast<int>(std::floor(v * factor + 0.5));
    }
    Rect to_physical(const Rect& r) const {
        const int l = to_physical(r.x);
        const int t = to_physical(r.y);
        return {l, t, to_physical(r.right()) - l, to_physical(r.bottom()) - t};
    }
    // The logical pixel a physical pixel belongs to: the last logical edge at or before it. A
    // control's first and last physical pixels both map back into the control.
    int to_logical(int p) const {
        if (identity()) {
            return p;
        }
        int v = static_cast<int>(std::floor((p + 0.5) / factor));
        while (to_physical(v + 1) <= p) {
            ++v;
        }
        while (to_physical(v) > p) {
            --v;
        }
        return v;
    }
    Point to_logical(Point p) const { return {to_logical(p.x), to_logical(p.y)}; }
    friend bool operator==(const Scale&, const Scale&) = default;
};

}  // namespace tk
