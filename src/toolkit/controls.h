// Controls of a form: pictures, labels, the one-line edit field and the 32-bit image area.
// Each has a name, bounds relative to its parent, visibility, an enabled state and a cursor;
// children are drawn over their parent, siblings in creation order.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/image.h"
#include "toolkit/text.h"

namespace tk {

class Application;
class Form;

class ScaledImages;

// What a control draws with: the canvas in physical pixels, the scale between the layout and
// the canvas, sharp copies of pictures at that scale, and the text renderer.
struct PaintContext {
    Image& canvas;
    TextRenderer& text;
    Scale scale;
    ScaledImages& images;
};

class Control {
  public:
    Control(Control* parent, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Creates a child owned by this control; it is drawn over the children made before it.
    template <class T, class... Args>
    T& add(std::string name, Args&&... args) {
        auto child = std::make_unique<T>(this, std::move(name), std::forward<Args>(args)...);
        T& ref = *child;
        children_.push_back(std::move(child));
        ref.invalidate();
        return ref;
    }

    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
    Form* form();
    const Form* form() const;

    const Rect& bounds() const { return bounds_; }
    void set_bounds(const Rect& r);
    void set_position(Point p) { set_bounds({p.x, p.y, bounds_.w, bounds_.h}); }
    void move_by(int dx, int dy) { set_position({bounds_.x + dx, bounds_.y + dy}); }
    int left() const { return bounds_.x; }
    int top() const { return bounds_.y; }
    int width() const { return bounds_.w; }
    int height() const { return bounds_.h; }
    void set_left(int x) { set_position({x, bounds_.y}); }
    void set_top(int y) { set_position({bounds_.x, y}); }
    // Position and rectangle on the canvas.
    Rect screen_rect() const;

    bool visible() const { return visible_; }
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    // Visible itself and every parent visible (forms included).
    bool showing() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }

    Cursor cursor() const { return cursor_; }
    void set_cursor(Cursor c) { cursor_ = c; }

    // Event handlers; an event that reaches a control without its handler does nothing.
    std::function<void()> on_click;
    std::function<void(Point)> on_mouse_move;  // point relative to the control
    std::function<void(int)> on_mouse_down;    // mouse button number (1 left, 2 middle, 3 right)

    // Marks the control's area for drawing again.
    void invalidate();
    // Marks a part of it (relative to the control) for drawing again.
    void invalidate(const Rect& part);

    // Depth-first lookup of a descendant by exact name (this control included).
    Control* find(std::string_view name);

    // Draws the control itself (not its children) into `area`, its rectangle on the canvas in
    // physical pixels, inside `clip` (physical too).
    virtual void paint(PaintContext& ctx, const Rect& area, const Rect& clip);
    // The part of `area` that paint() covers with opaque pixels whatever lies below (physical
    // pixels); nothing by default. The compositor skips what lies under it.
    virtual Rect opaque_area(PaintContext& ctx, const Rect& area);

  protected:
    virtual Application* application();

  private:
    Control* parent_;
    std::string name_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    Cursor cursor_ = Cursor::Arrow;
    std::vector<std::unique_ptr<Control>> children_;
};

// Shows an image or nothing ("cleared"), at its top-left corner, clipped to its bounds.
class Picture : public Control {
  public:
    using Control::Control;
    void set_image(std::shared_ptr<const Image> image);
    void set_image(Image image) { set_image(std::make_shared<const Image>(std::move(image))); }
    void clear() { set_image(std::shared_ptr<const Image>{}); }
    bool has_image() const { return image_ != nullptr; }
    const std::shared_ptr<const Image>& image() const { return image_; }
    void paint(PaintContext& ctx, const Rect& area, const Rect& clip) override;
    Rect opaque_area(PaintContext& ctx, const Rect& area) override;

  private:
    std::shared_ptr<const Image> image_;
};

enum class Align { Left, Center };

// A caption on a transparent background: left aligned, centred in its width, or sized to its
// text (autosize).
class Label : public Control {
  public:
    using Control::Control;
    const std::string& caption() const { return caption_; }
    void set_caption(std::string utf8);
    const Font& font() const { return font_; }
    void set_font(const Font& f);
    Color color() const { return color_; }
    void set_color(Color c);
    Align align() const { return align_; }
    void set_align(Align a);
    bool autosize() const { return autosize_; }
    void set_autosize(bool a);
    // Sets font, colour, alignment and autosize at once (for building layouts).
    void setup(const Font& f, Color c, Align a, bool autosize);
    void paint(PaintContext& ctx, const Rect& area, const Rect& clip) override;

  private:
    void changed();

    std::string caption_;
    Font font_;
    Color color_ = colors::black;
    Align align_ = Align::Left;
    bool autosize_ = false;
    std::optional<Image> rendered_;
    double rendered_scale_ = 1.0;
};

// One line of text typed by the player: maximum length in characters, read-only, colours,
// a caret while focused, Backspace.
class Edit : public Control {
  public:
    using Control::Control;
    const std::string& text() const { return text_; }
    void set_text(std::string utf8);
    int max_length() const { return max_length_; }
    void set_max_length(int n) { max_length_ = n; }
    bool read_only() const { return read_only_; }
    void set_read_only(bool r) { read_only_ = r; }
    void set_colors(Color background, Color foreground);
    void set_font(const Font& f);
    // Handler run for every key before the field's own typing; returning true swallows it.
    std::function<bool(char32_t)> on_key_press;
    // The key handling of the field: handler, then typing, Backspace; other control keys ignored.
    void key(char32_t k);
    void paint(PaintContext& ctx, const Rect& area, const Rect& clip) override;

  private:
    std::string text_;
    int max_length_ = 0;  // 0: no limit
    bool read_only_ = false;
    Color background_ = colors::white;
    Color foreground_ = colors::black;
    Font font_;
};

// Makes a picture opaque over a background: pixel (x, y) of `over` lies over pixel
// (x + dx, y + dy) of `under`. The result goes to `out`, whose memory may be reused (each
// frame of an animation replaces the last one of the same size). Each pixel of the result
// depends only on the two pixels at its place, so a part of a picture may be blended alone.
using BlendFunction = void (*)(const Image& over, const Image& under, int dx, int dy, Image& out);

// The 32-bit picture area shown 1:1 from its top-left corner; the game draws into its bitmap.
// The bitmap may be given as a blend of a picture over a background that runs only when the
// area is drawn or read, so that frames replaced before anyone sees them cost nothing. On a
// denser screen the blend runs again on sharp copies of both pictures, at the screen's pixels.
class Image32 : public Control {
  public:
    using Control::Control;
    const Image& bitmap() const;
    void set_bitmap(Image bitmap);
    // `under` has its top-left corner (dx, dy) layout pixels up and left of this area's.
    // `passing`: a frame of an animation, shown for one tick; on a scaled screen it is made
    // from the layout-size picture instead of a sharp copy.
    void set_blend(std::shared_ptr<const Image> over, std::shared_ptr<const Image> under, int dx,
                   int dy, BlendFunction blend, bool passing = false);
    void paint(PaintContext& ctx, const Rect& area, const Rect& clip) override;
    Rect opaque_area(PaintContext& ctx, const Rect& area) override;

  private:
    // What the area shows at the context's scale (made on first use and kept).
    const Image& shown(PaintContext& ctx, const Rect& area);
    // Blends the parts of physical_ that the frames since it was made changed; false when it
    // has to be made whole.
    bool refresh(PaintContext& ctx);

    struct Blend {
        std::shared_ptr<const Image> over;
        std::shared_ptr<const Image> under;
        int dx = 0;
        int dy = 0;
        BlendFunction function = nullptr;
        bool passing = false;
    };
    mutable Image bitmap_;
    mutable std::optional<Blend> pending_;  // the logical bitmap is still to be blended
    std::optional<Blend> blend_;            // what the area shows, when it is a blend
    Image physical_;                        // the bitmap or the blend at the screen's pixels
    double physical_scale_ = 0;             // 0: not made yet
    Rect made_at_;                          // where the area was when physical_ was made
    // Parts of physical_ (layout pixels of the area) in which the pictures blended since it
    // was made differ from the pictures it was made of: each frame of an animation changes
    // only these, and only these are blended and drawn again.
    std::vector<Rect> stale_;
    Image part_over_;                         // a part of the picture at the screen's scale
    std::vector<std::uint32_t> part_memory_;  // the same blended
    std::vector<std::uint32_t> scratch_;      // the resampling's own
};

// A window: the main form fills the screen, the side form is a layer centred above it.
class Form : public Control {
  public:
    Form(Application& app, std::string name, Rect screen_rect, Color background);
    Application& app() { return app_; }

    const std::string& title() const { return title_; }
    void set_title(std::string t) { title_ = std::move(t); }
    Color background() const { return background_; }

    // Key preview: the form's handler sees every key first; returning true swallows it.
    bool key_preview = false;
    std::function<bool(char32_t)> on_key_press;
    std::function<void()> on_show;
    std::function<void()> on_close;
    // A file dropped on the window (the main form only).
    std::function<void(const std::filesystem::path&)> on_file_drop;
    // While this returns true and the form is visible and focused, a press on another form does
    // not take the keyboard focus away (a field that waits for its text keeps it).
    std::function<bool()> keeps_focus;

    // Showing a visible form only raises it and gives it the focus; a hidden one runs on_show.
    void show_form();
    // Hides the form and runs on_close, also when it was hidden already.
    void close();

    Edit* focused_edit = nullptr;

    void paint(PaintContext& ctx, const Rect& area, const Rect& clip) override;
    Rect opaque_area(PaintContext& ctx, const Rect& area) override;

  protected:
    Application* application() override { return &app_; }

  private:
    Application& app_;
    std::string title_;
    Color background_;
};

}  // namespace tk
