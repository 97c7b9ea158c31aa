// The message box: wrapping, the panel, the button and its three looks, and the application's
// message box service that opens one and runs the event loop until it is answered.
#include "toolkit/message_box.h"

#include <algorithm>
#include <utility>

#include "toolkit/application.h"
#include "toolkit/keys.h"
#include "toolkit/utf8.h"

namespace tk {

namespace {

constexpr int kPadding = 24;      // panel edge to text, left and right
constexpr int kTop = 16;          // panel top to the title
constexpr int kRuleGap = 8;       // title to the line under it, and that line to the text
constexpr int kButtonGap = 18;    // text to the button
constexpr int kBottom = 14;       // button to the panel bottom
constexpr int kScreenMargin = 8;  // the panel keeps this far from the screen's edges
constexpr Size kButtonSize{89, 25};
constexpr std::string_view kEllipsis = "…";

// The screen behind the box, darkened by the style's shade.
class ShadeLayer : public Form {
  public:
    ShadeLayer(Application& app, Rect r, std::uint32_t shade)
        : Form(app, "message_box", r, colors::black), shade_(shade) {}

    void paint(PaintContext& ctx, const Rect&, const Rect& clip) override {
        const std::uint32_t a = shade_ >> 24;
        const Rect area = clip.intersect({0, 0, ctx.canvas.width, ctx.canvas.height});
        if (a == 0 || area.empty()) {
            return;
        }
        const std::uint32_t keep = 255 - a;
        const std::uint32_t add_r = ((shade_ >> 16) & 0xFF) * a;
        const std::uint32_t add_g = ((shade_ >> 8) & 0xFF) * a;
        const std::uint32_t add_b = (shade_ & 0xFF) * a;
        for (int y = area.y; y < area.bottom(); ++y) {
            std::uint32_t* p = ctx.canvas.row(y) + area.x;
            for (int x = 0; x < area.w; ++x) {
                const std::uint32_t d = p[x];
                const std::uint32_t r = (((d >> 16) & 0xFF) * keep + add_r + 127) / 255;
                const std::uint32_t g = (((d >> 8) & 0xFF) * keep + add_g + 127) / 255;
                const std::uint32_t b = ((d & 0xFF) * keep + add_b + 127) / 255;
                p[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
    }

    // It darkens what lies below instead of covering it.
    Rect opaque_area(PaintContext&, const Rect&) override { return {}; }

  private:
    std::uint32_t shade_;
};

std::uint8_t mix(std::uint8_t a, std::uint8_t b, int i, int n) {
    return static_cast<std::uint8_t>((a * (n - i) + b * i + n / 2) / n);
}

// The panel: a vertical gradient, a frame with a second line inside it, and the rule under the
// title at `rule_y`.
Image panel_image(const MessageBoxStyle& s, Size size, int rule_y) {
    Image img(size.width, size.height);
    const int n = std::max(1, size.height - 1);
    for (int y = 0; y < size.height; ++y) {
        const Color c{mix(s.panel_top.r, s.panel_bottom.r, y, n),
                      mix(s.panel_top.g, s.panel_bottom.g, y, n),
                      mix(s.panel_top.b, s.panel_bottom.b, y, n)};
        img.fill({0, y, size.width, 1}, c.argb());
    }
    auto frame = [&img](Rect r, Color c) {
        img.fill({r.x, r.y, r.w, 1}, c.argb());
        img.fill({r.x, r.bottom() - 1, r.w, 1}, c.argb());
        img.fill({r.x, r.y, 1, r.h}, c.argb());
        img.fill({r.right() - 1, r.y, 1, r.h}, c.argb());
    };
    frame({0, 0, size.width, size.height}, s.frame);
    frame({3, 3, size.width - 6, size.height - 6}, s.inner_frame);
    img.fill({kPadding, rule_y, size.width - 2 * kPadding, 1}, s.rule.argb());
    return img;
}

// A plain button for a style without pictures: the three looks differ in their fill.
Image plain_button(TextRenderer& text, const MessageBoxStyle& s, int look) {
    const Color fills[3] = {s.panel_top, s.inner_frame, s.frame};
    Image img(kButtonSize.width, kButtonSize.height, s.frame.argb());
    img.fill({1, 1, kButtonSize.width - 2, kButtonSize.height - 2}, fills[look].argb());
    const Image label = text.render("OK", s.title_font, look == 2 ? s.panel_top : s.text_color);
    img.draw(label,
             {(kButtonSize.width - label.width) / 2, (kButtonSize.height - label.height) / 2},
             {0, 0, img.width, img.height});
    return img;
}

// Cuts a line to `width`, ending it with an ellipsis.
std::string shorten(std::string line, int width,
                    const std::function<int(std::string_view)>& measure) {
    while (!line.empty() && measure(line + std::string(kEllipsis)) > width) {
        erase_last_utf8(line);
    }
    return line + std::string(kEllipsis);
}

// Wraps as wrap_text does, then narrows the lines as far as their number allows, so that a
// last line does not hang alone under a long one.
std::vector<std::string> wrap_balanced(std::string_view utf8, int width,
                                       const std::function<int(std::string_view)>& measure) {
    const std::size_t n = wrap_text(utf8, width, measure).size();
    if (n < 2) {
        return wrap_text(utf8, width, measure);
    }
    int lo = 1;
    int hi = width;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (wrap_text(utf8, mid, measure).size() <= n) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return wrap_text(utf8, hi, measure);
}

}  // namespace

std::vector<std::string> wrap_text(std::string_view utf8, int width,
                                   const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) {
            end = utf8.size();
        }
        std::string_view paragraph = utf8.substr(start, end - start);
        if (paragraph.ends_with('\r')) {
            paragraph.remove_suffix(1);
        }
        std::string line;
        // Adds one word to the paragraph's lines, cutting it between letters when alone it is
        // wider than a line.
        auto add_word = [&](std::string_view word) {
            const std::string joined =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (measure(joined) <= width) {
                line = joined;
                return;
            }
            if (!line.empty()) {
                out.push_back(std::move(line));
                line.clear();
            }
            std::size_t i = 0;
            while (i < word.size()) {
                const std::size_t from = i;
                decode_utf8(word, i);
                const std::string next = line + std::string(word.substr(from, i - from));
                if (!line.empty() && measure(next) > width) {
                    out.push_back(std::move(line));
                    line = std::string(word.substr(from, i - from));
                } else {
                    line = next;
                }
            }
        };
        std::size_t w = 0;
        bool any = false;
        while (w < paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', w), paragraph.size());
            if (space > w) {
                add_word(paragraph.substr(w, space - w));
                any = true;
            }
            w = space + 1;
        }
        if (any || paragraph.empty() || !line.empty()) {
            out.push_back(std::move(line));
        }
        if (end == utf8.size()) {
            break;
        }
        start = end + 1;
    }
    return out;
}

MessageBox::MessageBox(Application& app, const MessageBoxStyle& style, std::string_view title,
                       std::string_view text)
    : app_(app), focus_before_(app.focused_form()) {
    const Size screen = app.screen_size();
    TextRenderer& tr = app.text();
    const int max_width =
        std::max(2 * kPadding + 1, std::min(style.max_width, screen.width - 2 * kScreenMargin));
    const int avail = max_width - 2 * kPadding;
    auto measure_with = [&tr](const Font& f) {
        return [&tr, f](std::string_view s) { return tr.measure(s, f).width; };
    };
    const auto measure_title = measure_with(style.title_font);
    const auto measure_text = measure_with(style.text_font);
    title_lines_ = wrap_balanced(title, avail, measure_title);
    text_lines_ = wrap_balanced(text, avail, measure_text);

    int widest = 0;
    for (const auto& l : title_lines_) {
        widest = std::max(widest, measure_title(l));
    }
    for (const auto& l : text_lines_) {
        widest = std::max(widest, measure_text(l));
    }
    const int width =
        std::clamp(widest + 2 * kPadding, std::min(style.min_width, max_width), max_width);

    for (int i = 0; i < 3; ++i) {
        const std::shared_ptr<const Image>& given =
            i == 0 ? style.ok_normal : (i == 1 ? style.ok_pointed : style.ok_pressed);
        ok_images_[i] = given && !given->empty()
                            ? given
                            : std::make_shared<const Image>(plain_button(tr, style, i));
    }
    const Size button{ok_images_[0]->width, ok_images_[0]->height};

    const int title_h = tr.measure("", style.title_font).height;
    const int line_h = tr.measure("", style.text_font).height;
    const int fixed = kTop + static_cast<int>(title_lines_.size()) * title_h + 2 * kRuleGap + 1 +
                      kButtonGap + button.height + kBottom;
    // A text longer than the screen is cut, its last line shown ending with an ellipsis.
    const int fit = std::max(1, (screen.height - 2 * kScreenMargin - fixed) / std::max(1, line_h));
    if (static_cast<int>(text_lines_.size()) > fit) {
        text_lines_.resize(static_cast<std::size_t>(fit));
        text_lines_.back() = shorten(text_lines_.back(), avail, measure_text);
    }
    const int height = fixed + static_cast<int>(text_lines_.size()) * line_h;
    panel_rect_ = {(screen.width - width) / 2, (screen.height - height) / 2, width, height};

    auto layer =
        std::make_unique<ShadeLayer>(app, Rect{0, 0, screen.width, screen.height}, style.shade);
    layer_ = layer.get();
    const int rule_y = kTop + static_cast<int>(title_lines_.size()) * title_h + kRuleGap;
    Picture& panel = layer_->add<Picture>("message_panel");
    panel.set_bounds(panel_rect_);
    panel.set_image(panel_image(style, {width, height}, rule_y));

    auto add_lines = [&](const std::vector<std::string>& lines, const char* name, int y,
                         int line_height, const Font& font, Color color) {
        int n = 1;
        for (const std::string& l : lines) {
            Label& label = panel.add<Label>(std::string(name) + std::to_string(n++));
            label.set_bounds({kPadding, y, width - 2 * kPadding, line_height});
            label.setup(font, color, Align::Center, false);
            label.set_caption(l);
            y += line_height;
        }
    };
    add_lines(title_lines_, "message_title_", kTop, title_h, style.title_font, style.title_color);
    add_lines(text_lines_, "message_line_", rule_y + 1 + kRuleGap, line_h, style.text_font,
              style.text_color);

    ok_ = &panel.add<Picture>("message_ok");
    ok_->set_bounds({(width - button.width) / 2, height - kBottom - button.height, button.width,
                     button.height});
    ok_->set_image(ok_images_[0]);
    ok_->set_cursor(Cursor::Hand);
    ok_->on_click = [this] { answer(); };
    ok_->on_mouse_down = [this](int b) {
        if (b == 1) {
            held_ = true;
            look(ButtonLook::Pressed);
        }
    };
    ok_->on_mouse_move = [this](Point) { look(held_ ? ButtonLook::Pressed : ButtonLook::Pointed); };
    auto away = [this](Point) {
        held_ = false;
        look(ButtonLook::Normal);
    };
    panel.on_mouse_move = away;
    layer_->on_mouse_move = away;
    // A click beside the button, on the panel or on the screen behind, does nothing.
    layer_->key_preview = true;
    layer_->on_key_press = [this](char32_t k) {
        if (k == keys::Enter || k == keys::Escape || k == keys::Space) {
            answer();
        }
        return true;
    };
    app.add_layer(std::move(layer));
}

MessageBox::~MessageBox() {
    app_.remove_layer(*layer_);
    app_.focus(focus_before_);
}

void MessageBox::look(ButtonLook l) {
    ok_->set_image(ok_images_[static_cast<int>(l)]);
}

// ---------------------------------------------------------------------------------------------
// The service

void Application::message_box(std::string_view title, std::string_view text) {
    if (terminated_ || backend_.message_box(title, text)) {
        return;
    }
    if (!started_) {
        // The windows are still being built: the box opens once the loop has drawn them.
        waiting_boxes_.emplace_back(title, text);
        return;
    }
    MessageBox box(*this, box_style_, title, text);
    run_until([&box] { return box.answered(); });
}

void Application::show_waiting_boxes() {
    while (!waiting_boxes_.empty() && !terminated_) {
        const auto [title, text] = std::move(waiting_boxes_.front());
        waiting_boxes_.erase(waiting_boxes_.begin());
        MessageBox box(*this, box_style_, title, text);
        run_until([&box] { return box.answered(); });
    }
}

}  // namespace tk
