// The message box: a panel with a title, wrapped text and an OK button, drawn by the compositor
// as a modal layer over every form. While it is open the event loop keeps drawing and reading
// input, but only the box gets the input and no timer fires.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/geometry.h"
#include "toolkit/image.h"
#include "toolkit/text.h"

namespace tk {

class Application;

// How the box looks. The toolkit draws a plain box with the defaults; the program hands in its
// own colours and button pictures at start.
struct MessageBoxStyle {
    Color panel_top{236, 236, 236};  // the panel is a vertical gradient between these two
    Color panel_bottom{210, 210, 210};
    Color frame{96, 96, 96};  // outer frame line
    Color inner_frame{160, 160, 160};
    Color title_color = colors::black;
    Color text_color = colors::black;
    Color rule{96, 96, 96};             // the line under the title
    std::uint32_t shade = 0x60000000u;  // 0xAARRGGBB laid over the screen behind (alpha 0: none)
    Font title_font{true, false, 16};
    Font text_font{false, false, 14};
    // The OK button: normal, pointed at and pressed. Empty pictures get a plain drawn button.
    std::shared_ptr<const Image> ok_normal;
    std::shared_ptr<const Image> ok_pointed;
    std::shared_ptr<const Image> ok_pressed;
    int min_width = 320;  // of the panel
    int max_width = 600;
};

// Splits UTF-8 text into lines no wider than `width` as `measure` finds them: at the text's own
// line ends ("\n", "\r\n"), else between words; a word wider than the line is cut between
// letters. Spaces where a line is broken are dropped; nothing else is.
std::vector<std::string> wrap_text(std::string_view utf8, int width,
                                   const std::function<int(std::string_view)>& measure);

// One open box: a full-screen layer form (the shade) holding the panel. It is added on top of
// the forms when made and removed when destroyed. Control names: "message_box" (the layer),
// "message_panel", "message_title_N", "message_line_N" (N from 1), "message_ok".
class MessageBox {
  public:
    MessageBox(Application& app, const MessageBoxStyle& style, std::string_view title,
               std::string_view text);
    ~MessageBox();
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    bool answered() const { return answered_; }
    Form& layer() { return *layer_; }
    const Rect& panel_rect() const { return panel_rect_; }
    // The lines shown, after wrapping.
    const std::vector<std::string>& title_lines() const { return title_lines_; }
    const std::vector<std::string>& text_lines() const { return text_lines_; }

  private:
    enum class ButtonLook { Normal, Pointed, Pressed };
    void answer() { answered_ = true; }
    void look(ButtonLook l);

    Application& app_;
    Form* focus_before_;
    Form* layer_ = nullptr;
    Picture* ok_ = nullptr;
    Rect panel_rect_;
    std::vector<std::string> title_lines_;
    std::vector<std::string> text_lines_;
    std::shared_ptr<const Image> ok_images_[3];
    bool held_ = false;  // the button was pressed and the mouse has not left it since
    bool answered_ = false;
};

}  // namespace tk
