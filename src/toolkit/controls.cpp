/*
 * Holds the state of a form's controls and draws them when asked. A setter changes a field and
 * calls invalidate(), which climbs the parents to the application and hands it a rectangle in
 * logical screen pixels; nothing is drawn at that moment. Painting comes later through
 * opaque_area() and paint(), which get the control's area and a clip in physical pixels of the
 * canvas. Labels and blended pictures keep what they made for one scale and make it again when
 * their content or the scale changes, so a setter has to drop such copies as well as invalidate.
 */
#include "toolkit/controls.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/keys.h"
#include "toolkit/scaled_images.h"
#include "toolkit/utf8.h"

namespace tk {

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Control* parent, std::string name) : parent_(parent), name_(std::move(name)) {}

Control::~Control() = default;

// The question climbs to the root; nullptr means there is no application, and invalidate() and
// Label::changed() then skip their calls to it.
Application* Control::application() {
    return parent_ != nullptr ? parent_->application() : nullptr;
}

Form* Control::form() {
    Control* c = this;
    while (c->parent_ != nullptr) {
        c = c->parent_;
    }
    // Gives nullptr when the topmost control is not a form, so callers have to test the result.
    return dynamic_cast<Form*>(c);
}

const Form* Control::form() const {
    return const_cast<Control*>(this)->form();
}

// Bounds are relative to the parent, so each ancestor's corner is added: a control at (10, 5) in a
// panel at (100, 50) on a form at (200, 100) lies at (310, 155).
Rect Control::screen_rect() const {
    Rect r = bounds_;
    for (const Control* p = parent_; p != nullptr; p = p->parent_) {
        r = r.translated(p->bounds_.x, p->bounds_.y);
    }
    return r;
}

void Control::set_bounds(const Rect& r) {
    if (r == bounds_) {
        return;
    }
    // Called on both sides of the assignment because screen_rect() reads bounds_: first the place
    // being left, then the new one. Without the first call the old picture would stay on the
    // screen.
    invalidate();
    bounds_ = r;
    invalidate();
}

void Control::set_visible(bool v) {
    if (v == visible_) {
        return;
    }
    visible_ = v;
    // Needed for hiding too, since what lay beneath has to be drawn again; invalidate() does not
    // look at visible_.
    invalidate();
}

bool Control::showing() const {
    for (const Control* c = this; c != nullptr; c = c->parent_) {
        if (!c->visible_) {
            return false;
        }
    }
    return true;
}

void Control::invalidate() {
    if (Application* app = application()) {
        app->invalidate(screen_rect());
    }
}

void Control::invalidate(const Rect& part) {
    if (Application* app = application()) {
        const Rect r = screen_rect();
        // The part is given in the control's own coordinates; it is cut to the control before
        // being moved to its place on the screen.
        app->invalidate(part.intersect({0, 0, r.w, r.h}).translated(r.x, r.y));
    }
}

// Searches depth first, the control itself before its children, so of several controls with one
// name the first in that order is found.
Control* Control::find(std::string_view name) {
    if (name_ == name) {
        return this;
    }
    for (auto& c : children_) {
        if (Control* f = c->find(name)) {
            return f;
        }
    }
    return nullptr;
}

void Control::paint(PaintContext&, const Rect&, const Rect&) {}

Rect Control::opaque_area(PaintContext&, const Rect&) {
    return {};
}

// ---------------------------------------------------------------------------------------------
// Picture

void Picture::set_image(std::shared_ptr<const Image> image) {
    // Compares pointers, not pixels: an image altered in place and set again is not redrawn.
    if (image == image_) {
        return;
    }
    image_ = std::move(image);
    invalidate();
}

void Picture::paint(PaintContext& ctx, const Rect& area, const Rect& clip) {
    if (image_ && !image_->empty()) {
        ctx.canvas.draw(ctx.images.physical(image_), {area.x, area.y}, clip);
    }
}

Rect Picture::opaque_area(PaintContext& ctx, const Rect& area) {
    if (!image_ || image_->empty() || image_->has_alpha) {
        return {};
    }
    // An opaque picture stays opaque at every scale; its size is known without making it.
    const Size shown = ctx.images.physical_size(*image_);
    return area.intersect({area.x, area.y, shown.width, shown.height});
}

// ---------------------------------------------------------------------------------------------
// Label

void Label::changed() {
    // Dropped even when only the colour changed, because the colour is part of the rendered
    // picture.
    rendered_.reset();
    if (autosize_) {
        if (Application* app = application()) {
            const Size s = app->measure_text(caption_, font_);
            set_bounds({left(), top(), s.width, s.height});
        }
    }
    // set_bounds() does nothing when the rectangle stays the same, as after a change of colour, so
    // the label is invalidated here in any case.
    invalidate();
}

void Label::set_caption(std::string utf8) {
    if (utf8 == caption_) {
        return;
    }
    caption_ = std::move(utf8);
    changed();
}

void Label::set_font(const Font& f) {
    if (f == font_) {
        return;
    }
    font_ = f;
    changed();
}

void Label::set_color(Color c) {
    if (c == color_) {
        return;
    }
    color_ = c;
    changed();
}

void Label::set_align(Align a) {
    if (a == align_) {
        return;
    }
    align_ = a;
    changed();
}

void Label::set_autosize(bool a) {
    if (a == autosize_) {
        return;
    }
    autosize_ = a;
    changed();
}

void Label::setup(const Font& f, Color c, Align a, bool autosize) {
    font_ = f;
    color_ = c;
    align_ = a;
    autosize_ = autosize;
    // One call after all four fields are set, so the text is measured once and never with a mix of
    // old and new settings.
    changed();
}

void Label::paint(PaintContext& ctx, const Rect& area, const Rect& clip) {
    if (caption_.empty()) {
        return;
    }
    if (!rendered_ || rendered_scale_ != ctx.scale.factor) {
        rendered_ = ctx.text.render(caption_, font_, color_, ctx.scale.factor);
        rendered_scale_ = ctx.scale.factor;
    }
    int x = area.x;
    if (align_ == Align::Center) {
        // Text 80 wide in an area 200 wide starts 60 from its left edge; text wider than the area
        // starts to the left of it and the clip decides what shows.
        x += (area.w - rendered_->width) / 2;
    }
    ctx.canvas.draw(*rendered_, {x, area.y}, clip);
}

// ---------------------------------------------------------------------------------------------
// Edit

namespace {

// Number of code points in UTF-8 text.
int utf8_length(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        // Continuation bytes have the form 10xxxxxx and are skipped: "ż" is the bytes C5 BC and
        // counts as one.
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

}  // namespace

void Edit::set_text(std::string utf8) {
    if (utf8 == text_) {
        return;
    }
    text_ = std::move(utf8);
    invalidate();
}

void Edit::set_colors(Color background, Color foreground) {
    background_ = background;
    foreground_ = foreground;
    invalidate();
}

void Edit::set_font(const Font& f) {
    font_ = f;
    invalidate();
}

void Edit::key(char32_t k) {
    // The handler sees each key first, even in a read-only field; returning true consumes it.
    if (on_key_press && on_key_press(k)) {
        return;
    }
    if (read_only_) {
        return;
    }
    // Comes before the length test, so a full field can still be shortened.
    if (k == keys::Backspace) {
        if (!text_.empty()) {
            erase_last_utf8(text_);
            invalidate();
        }
        return;
    }
    if (k < keys::Space || k == keys::Delete) {
        return;
    }
    // The limit counts code points, not bytes; zero or less means no limit.
    if (max_length_ > 0 && utf8_length(text_) >= max_length_) {
        return;
    }
    append_utf8(text_, k);
    invalidate();
}

void Edit::paint(PaintContext& ctx, const Rect& area, const Rect& clip) {
    const Rect& r = area;
    const double s = ctx.scale.factor;
    ctx.canvas.fill(r.intersect(clip), background_.argb());
    const Size line = ctx.text.measure("", font_, s);
    const int ty = r.y + (r.h - line.height) / 2;
    // The caret stands after the last character; a text too long for the field is scrolled so
    // that its end and the caret stay in view. The margins of the layout (3 before the text, 1
    // before the caret) at the screen's scale.
    const int margin = ctx.scale.to_physical(3);
    // At least one pixel, or the caret would vanish at small scales.
    const int gap = std::max(1, ctx.scale.to_physical(1));
    const Rect inside{r.x + margin, r.y, r.w - 2 * margin, r.h};
    int text_width = 0;
    int x = inside.x;
    if (!text_.empty()) {
        Image img = ctx.text.render(text_, font_, foreground_, s);
        text_width = img.width;
        // Scrolls by just what is missing. With 100 pixels inside, text of 120 and a gap of 2, x
        // moves left by 24; the caret then starts at 98 and ends at 100, the right edge.
        x -= std::max(0, text_width + 2 * gap - inside.w);
        ctx.canvas.draw(img, {x, ty}, inside.intersect(clip));
    }
    const Form* f = form();
    if (f != nullptr && f->focused_edit == this && !read_only_) {
        const Rect caret{x + text_width + gap, ty + gap, gap, line.height - 2 * gap};
        ctx.canvas.fill(caret.intersect(r).intersect(clip), foreground_.argb());
    }
}

// ---------------------------------------------------------------------------------------------
// Image32

const Image& Image32::bitmap() const {
    // The blend at layout size waits until someone asks for it, and runs once. When only a scaled
    // picture is shown, shown() blends from blend_ and this work is not done.
    if (pending_) {
        static const Image kNone;
        const Blend& b = *pending_;
        b.function(*b.over, b.under ? *b.under : kNone, b.dx, b.dy, bitmap_);
        pending_.reset();
    }
    return bitmap_;
}

namespace {

// Rectangles a frame of an animation is drawn again in: few enough that composing each costs
// little, and not much larger than what changed.
constexpr std::size_t kMostParts = 16;
// Each changed pixel of the layout reaches about one more around it once resampled to the
// screen's scale; two leave room for the rounding of the edges.
constexpr int kPartMargin = 2;
// Parts are blended in bands of about this many pixels.
constexpr int kBandPixels = 32 * 1024;

}  // namespace

void Image32::set_bitmap(Image bitmap) {
    bitmap_ = std::move(bitmap);
    // A blend left pending would overwrite the new picture at the next bitmap() call.
    pending_.reset();
    blend_.reset();
    physical_scale_ = 0;
    stale_.clear();
    invalidate();
}

void Image32::set_blend(std::shared_ptr<const Image> over, std::shared_ptr<const Image> under,
                        int dx, int dy, BlendFunction blend, bool passing) {
    if (!over || blend == nullptr) {
        set_bitmap(Image{});
        return;
    }
    Blend next{std::move(over), std::move(under), dx, dy, blend, passing};
    // The next frame of the same animation is drawn again only where its picture differs from
    // the last one. Only frames made from the layout's pictures alone: a sharp copy may differ
    // where its picture does not.
    const bool follows = passing && blend_ && blend_->passing && physical_scale_ != 0 &&
                         blend_->under == next.under && blend_->dx == dx && blend_->dy == dy &&
                         blend_->function == blend && blend_->over->width == next.over->width &&
                         blend_->over->height == next.over->height;
    if (follows) {
        for (const Rect& r : differing_areas(*blend_->over, *next.over, kPartMargin, kMostParts)) {
            // Areas are added to those not yet drawn: if two frames arrive between paints,
            // physical_ still shows the older one and needs the differences of both.
            stale_.push_back(r);
            invalidate(r);
        }
        join_closest(stale_, kMostParts);
    } else {
        // Scale 0 matches no screen, so shown() makes the whole picture again.
        physical_scale_ = 0;
        stale_.clear();
        invalidate();
    }
    blend_ = std::move(next);
    // A copy: bitmap() uses up pending_, while blend_ stays for scaled drawing and for comparison
    // with the next frame.
    pending_ = blend_;
}

// Brings only the stale areas of physical_ up to date. It needs blend_ set and physical_ made for
// this scale and place, which shown() checks. False means the parts cannot be used and the whole
// picture has to be made.
bool Image32::refresh(PaintContext& ctx) {
    static const Image kNone;
    const Blend& b = *blend_;
    const Rect here = screen_rect();
    // Both positions are converted and then subtracted, so rounding follows the edges on the
    // canvas. At scale 1.5 with the control at 20 and dx 10, this is 30 - 15 = 15.
    const int pdx = ctx.scale.to_physical(here.x) - ctx.scale.to_physical(here.x - b.dx);
    const int pdy = ctx.scale.to_physical(here.y) - ctx.scale.to_physical(here.y - b.dy);
    const Image& under = b.under ? ctx.images.physical(b.under) : kNone;
    const Rect whole{0, 0, physical_.width, physical_.height};
    for (const Rect& r : stale_) {
        const Rect part = ctx.scale.to_physical(r).intersect(whole);
        // A band of rows at a time, so that the memory kept between frames stays small.
        const int rows = std::max(1, kBandPixels / std::max(1, part.w));
        for (int y0 = part.y; y0 < part.bottom(); y0 += rows) {
            const Rect p{part.x, y0, part.w, std::min(rows, part.bottom() - y0)};
            resample_part(*b.over, physical_.width, physical_.height, p, part_over_, scratch_);
            const std::size_t n = static_cast<std::size_t>(p.w) * p.h;
            if (part_memory_.size() < n) {
                part_memory_.resize(n);
            }
            Image out = Image::borrow(part_memory_.data(), p.w, p.h);
            b.function(part_over_, under, pdx + p.x, pdy + p.y, out);
            // The blend function may replace the output with an image of its own or change its
            // transparency; either way the rows below could not simply be copied into physical_.
            if (!out.borrowed() || out.width != p.w || out.height != p.h ||
                out.has_alpha != physical_.has_alpha) {
                return false;  // not blended in place
            }
            for (int y = 0; y < p.h; ++y) {
                std::copy(out.row(y), out.row(y) + p.w, physical_.row(p.y + y) + p.x);
            }
        }
    }
    stale_.clear();
    return true;
}

const Image& Image32::shown(PaintContext& ctx, const Rect& area) {
    if (ctx.scale.identity()) {
        return bitmap();
    }
    // The place counts as well as the scale, because the background's offset depends on where the
    // control stands.
    if (physical_scale_ == ctx.scale.factor && made_at_ == screen_rect()) {
        if (stale_.empty() || refresh(ctx)) {
            return physical_;
        }
    }
    // Everything is made anew from here, so the list of single areas no longer matters.
    stale_.clear();
    made_at_ = screen_rect();
    if (!blend_) {
        physical_ = resample(bitmap(), area.w, area.h);
    } else {
        // The same blend on the sharp copies, with the background's offset measured between
        // the physical edges of the two areas.
        static const Image kNone;
        const Blend& b = *blend_;
        const Rect here = screen_rect();
        const int pdx = area.x - ctx.scale.to_physical(here.x - b.dx);
        const int pdy = area.y - ctx.scale.to_physical(here.y - b.dy);
        const Image& under = b.under ? ctx.images.physical(b.under) : kNone;
        const Image& over = b.passing ? ctx.images.passing(*b.over) : ctx.images.physical(b.over);
        b.function(over, under, pdx, pdy, physical_);
    }
    physical_scale_ = ctx.scale.factor;
    return physical_;
}

void Image32::paint(PaintContext& ctx, const Rect& area, const Rect& clip) {
    const Image& b = shown(ctx, area);
    if (!b.empty()) {
        ctx.canvas.draw(b, {area.x, area.y}, clip);
    }
}

Rect Image32::opaque_area(PaintContext& ctx, const Rect& area) {
    // Whether a blend has transparency is known only once it is made, so this may do the full
    // work; paint() then finds the picture ready.
    const Image& b = shown(ctx, area);
    return b.empty() || b.has_alpha ? Rect{} : area.intersect({area.x, area.y, b.width, b.height});
}

// ---------------------------------------------------------------------------------------------
// Form

Form::Form(Application& app, std::string name, Rect screen_rect, Color background)
    : Control(nullptr, std::move(name)), app_(app), background_(background) {
    set_bounds(screen_rect);
}

void Form::show_form() {
    // A form already visible is only focused and redrawn; on_show does not run again.
    if (visible()) {
        app_.focus(this);
        invalidate();
        return;
    }
    set_visible(true);
    app_.form_shown(this);
    if (on_show) {
        on_show();
    }
}

void Form::close() {
    if (visible()) {
        set_visible(false);
        app_.form_hidden(this);
    }
    // Runs even when the form was already hidden. The form is hidden before the handler starts, so
    // a handler that calls show_form() shows it afresh.
    if (on_close) {
        on_close();
    }
}

void Form::paint(PaintContext& ctx, const Rect& area, const Rect& clip) {
    ctx.canvas.fill(area.intersect(clip), background_.argb());
}

Rect Form::opaque_area(PaintContext&, const Rect& area) {
    // The whole area counts as opaque, whatever the background colour, matching the fill in
    // paint().
    return area;
}

}  // namespace tk
