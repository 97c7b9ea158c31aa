// The application: forms, the event loop, timers, clock, sound, message boxes, random numbers,
// and the compositor that turns the forms into one 32-bit canvas.
//
// Errors. The toolkit throws where it cannot give what was asked and only its caller knows
// what to tell the player: FileError (a file missing, unreadable or not written; a failed write
// leaves the old file whole), ImageError (a damaged picture), DisplayError (no window can be
// opened). The game's rules, plain functions, do not throw on bad data: they return what went
// wrong as a value (an empty optional, a variant holding the error, a message) and are
// [[nodiscard]], as is every game operation whose result says whether it worked. The forms
// catch the toolkit's exceptions in the handler that started the operation, show one Polish
// message box for one failure and leave the game where it can go on; nothing is thrown out of
// a handler into the event loop. An exception that reaches main() is a fault of the program:
// it is printed on stderr and the program ends with status 1.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/clock.h"
#include "toolkit/controls.h"
#include "toolkit/files.h"
#include "toolkit/geometry.h"
#include "toolkit/image.h"
#include "toolkit/message_box.h"
#include "toolkit/posted.h"
#include "toolkit/random.h"
#include "toolkit/scaled_images.h"
#include "toolkit/sound.h"
#include "toolkit/text.h"
#include "toolkit/timer.h"

namespace tk {

class Application;

// How the layout's logical pixels meet the screen's physical ones.
struct Scaling {
    // The largest factor at which `design` fits the screen, never below kMinimum; otherwise
    // `factor` as given.
    bool automatic = false;
    double factor = 1.0;
    Size design{1024, 768};

    static constexpr double kMinimum = 0.5;
    // The factor for a screen of this many physical pixels.
    double factor_for(Size screen) const;
};

// What a platform gives the application: the real SDL one, or the headless one for tests.
class Backend {
  public:
    virtual ~Backend() = default;
    virtual Clock& clock() = 0;
    virtual SoundChannel& sound() = 0;
    virtual TextRenderer& text() = 0;
    // The screen (or window) in physical pixels.
    virtual Size screen_size() const = 0;
    // A seed for the random generator, taken from the clock once at start.
    virtual std::uint64_t clock_seed() = 0;
    // Told of every message box before it opens. Returns true when the backend has answered it
    // itself (the headless one records it); false opens the toolkit's box.
    virtual bool message_box(std::string_view title, std::string_view text) = 0;
    // Opens a local file in the desktop's browser; false when that failed.
    virtual bool open_file(const std::filesystem::path& path) = 0;
    virtual void set_title(std::string_view) {}
    virtual void set_cursor(Cursor) {}
    // The colour shown around the canvas when the window is larger than it.
    virtual void set_backdrop(Color) {}
    // Memory for a canvas of `size` physical pixels, row after row, that the window shows as it
    // is (the window's own pixels, so nothing is copied to show it); nullptr when the
    // application keeps a canvas of its own. The memory stays valid until the next call, which
    // the application makes at start and in every resize().
    virtual std::uint32_t* canvas_memory(Size) { return nullptr; }
    // Shows the canvas (physical pixels); only `changed` differs from what was shown before.
    virtual void present(const Image& canvas, std::span<const Rect> changed) = 0;
    // Waits for input (at most `timeout_ms`, forever when empty) and hands every event to the
    // application's input functions.
    virtual void wait_events(Application& app, std::optional<std::int64_t> timeout_ms) = 0;
    // Any thread: an event was posted, so a wait for input in progress must end now.
    virtual void wake() {}
};

class Application {
  public:
    // `files` is the files service; without one, the files of the working directory.
    explicit Application(Backend& backend, std::unique_ptr<Files> files = nullptr,
                         const Scaling& scaling = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Backend& backend() { return backend_; }
    Clock& clock() { return backend_.clock(); }
    SoundChannel& sound() { return backend_.sound(); }
    Random& random() { return random_; }
    Files& files() { return *files_; }
    // Plays a WAVE file through the files service: read and checked once, the default sound
    // when it cannot be used.
    void play_file(const std::filesystem::path& path, bool loop);
    TextRenderer& text() { return backend_.text(); }
    // The logical screen the layout lives on: the physical one divided by the scale.
    Size screen_size() const { return logical_size_; }
    Scale scale() const { return scale_; }
    // True when the picture is scaled to fill the screen (not drawn at a fixed scale).
    bool fills_screen() const { return scaling_.automatic; }
    // The text's size in logical pixels, large enough to hold it as drawn at the screen's scale.
    Size measure_text(std::string_view utf8, const Font& font);
    // Where the sharp copies of built-in pictures come from.
    void set_sharp_source(SharpSource source) { images_.set_source(std::move(source)); }
    // The window now has `physical` pixels: the same logical screen is drawn at the largest
    // scale that fits (not below the minimum, cropped then), nothing is laid out again. The
    // canvas becomes the logical screen times the new scale.
    void resize(Size physical);
    // A physical pixel of the canvas to the logical pixel it shows.
    Point to_logical(Point physical) const { return scale_.to_logical(physical); }

    void set_title(std::string title);
    const std::string& title() const { return title_; }
    // Seeds the random generator from the clock.
    void randomize() { random_.seed(backend_.clock_seed()); }
    // Shows the message box and returns when it is answered (OK, Enter, Space or Esc) or the
    // program ends. Meanwhile the loop draws and reads input, only the box gets it, and no timer
    // fires. A box asked for before start() opens once start() has drawn the first picture;
    // the caller goes on at once then.
    void message_box(std::string_view title, std::string_view text);
    void set_message_box_style(MessageBoxStyle style) { box_style_ = std::move(style); }
    const MessageBoxStyle& message_box_style() const { return box_style_; }
    bool open_file(const std::filesystem::path& path) { return backend_.open_file(path); }

    // The main form fills the screen; a side form of `size` is centred on it. The first form
    // created is the main form.
    Form& create_main_form(std::string name, Color background);
    Form& create_side_form(std::string name, Size size, Color background);
    Form* main_form() { return forms_.empty() ? nullptr : forms_.front().get(); }
    Form* focused_form() { return focused_; }
    void focus(Form* f) { focused_ = f; }

    // The windows are built: draws the first picture, then shows the message boxes asked for
    // meanwhile. run() begins with it.
    void start();
    // Runs until terminate(): fires due timers, draws what changed, waits for input.
    void run();
    void terminate() { terminated_ = true; }
    bool terminated() const { return terminated_; }

    // A form laid over all others (a modal layer); it takes the keyboard focus and any press
    // under way is forgotten. Removing it destroys it and redraws what it covered.
    Form& add_layer(std::unique_ptr<Form> layer);
    void remove_layer(Form& layer);

    // Input from the backend (and from tests).
    void mouse_move(Point p);
    void mouse_button(Point p, int button, bool down);
    void key_char(char32_t key);
    // A file dropped on the window goes to the main form, unless a modal layer (a message box)
    // is open: then it is ignored, like any input the box does not take.
    void file_dropped(const std::filesystem::path& path);

    // Events from other threads. post() may be called from any thread; the event runs on the
    // loop's thread like any input handler. run_posted() runs what has been posted so far and
    // returns how many ran; wait_posted() waits at most `ms` for something to be posted (tests
    // that drive the loop by hand use these two).
    void post(PostQueue::Event event);
    std::size_t run_posted();
    bool wait_posted(int ms) { return posted_.wait(ms); }

    // Called after each round of handlers, before drawing: the place to look at the state the
    // handlers left (tests call settle() after driving the loop by hand).
    std::function<void()> on_settled;
    void settle() {
        if (on_settled) {
            on_settled();
        }
    }

    // Timers.
    void fire_due_timers();
    std::optional<std::int64_t> next_due() const;
    // For a virtual clock: moves time to `t`, firing every timer at its due time in order.
    void advance_to(VirtualClock& clock, std::int64_t t);

    // Drawing.
    void invalidate(const Rect& r);  // logical pixels
    // Composes every area that changed into the canvas and returns those areas, in the
    // canvas's physical pixels.
    std::vector<Rect> compose();
    const Image& canvas() const { return canvas_; }
    // The cursor of the topmost visible control under the pointer.
    Cursor cursor_at(Point p);

    // Lookup for tests: the topmost visible enabled control at a point, or by name.
    Control* control_at(Point p);
    Control* find(std::string_view name);

  private:
    friend class Timer;
    friend class Form;
    void add_timer(Timer* t);
    // The enabled timer due first by `limit` (ties: created first), leaving out `skip`.
    Timer* earliest_due(std::int64_t limit, std::span<const Timer* const> skip) const;
    void fire(Timer& t);
    void remove_timer(Timer* t);
    void form_shown(Form* f);
    void form_hidden(Form* f);
    Form* form_at(Point p);
    // Draws what changed and waits for input, without timers, until `done` or terminate().
    void run_until(const std::function<bool()>& done);
    void present_changes();
    void show_waiting_boxes();
    // The canvas at `size`, in the window's memory where the backend lends it.
    void make_canvas(Size size);
    // A translucent picture already blended over what lies below it (`area`: its rectangle on
    // the canvas), or nothing when that is not kept (yet).
    struct Flattened {
        struct Part {
            const Control* control;
            Rect area;
            std::weak_ptr<const Image> held;  // a picture's image, to see that it still lives
            const Image* image;
            std::uint32_t color;  // the form's colour
        };
        std::vector<Part> parts;  // what was blended, from the bottom up
        Rect rect;                // where on the canvas
        Image image;
        std::uint64_t used = 0;  // the frame that drew it last
    };
    const Flattened* flattened(PaintContext& ctx, Control& c, const Rect& area);

    Backend& backend_;
    PostQueue posted_;
    Scaling scaling_;
    Scale scale_;
    Size logical_size_;
    // The screen the logical screen was made for and its scale: coming back to it (full screen
    // again after a window) draws exactly as at start.
    Size start_physical_;
    Scale start_scale_;
    ScaledImages images_;
    Random random_;
    std::unique_ptr<Files> files_;
    std::string title_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* focused_ = nullptr;
    std::size_t ordinary_forms_ = 0;  // the main and the side form; layers come after them
    std::vector<Timer*> timers_;
    std::uint64_t timer_count_ = 0;
    bool terminated_ = false;
    bool started_ = false;
    MessageBoxStyle box_style_;
    std::vector<std::pair<std::string, std::string>> waiting_boxes_;
    Image canvas_;
    std::unordered_map<const Control*, Flattened> flattened_;
    std::uint64_t composed_ = 0;  // frames composed
    std::vector<Rect> dirty_;
    Control* pressed_ = nullptr;
    Point pointer_;
};

}  // namespace tk
