// The real backend: an SDL2 window showing the canvas through the window's own pixel surface
// (shared memory with the X server where there is one), SDL input turned into the
// application's mouse and key events, and SDL2_mixer sound.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/application.h"
#include "toolkit/sdl/sdl_sound.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace tk {

// Milliseconds from SDL's tick counter; sleeping blocks the thread.
class RealClock : public Clock {
  public:
    std::int64_t now() const override;
    void sleep(int ms) override;
};

// There is no display to open a window on (or SDL could not start); the message says why, in
// Polish, for the player.
class DisplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct SdlOptions {
    // A 1024 x 768 window instead of the borderless full-screen desktop; the player may resize
    // it.
    bool windowed = false;
    // A window of exactly this size, to try the layout on other screens (resizable too).
    std::optional<Size> size = {};
    std::string title = {};
};

class SdlBackend : public Backend {
  public:
    // Opens the window; throws DisplayError when there is no display.
    explicit SdlBackend(const SdlOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Clock& clock() override { return clock_; }
    SoundChannel& sound() override { return *sound_; }
    TextRenderer& text() override { return *text_; }
    Size screen_size() const override { return size_; }
    std::uint64_t clock_seed() override;
    bool message_box(std::string_view title, std::string_view text) override;
    bool open_file(const std::filesystem::path& path) override;
    void set_title(std::string_view title) override;
    void set_cursor(Cursor cursor) override;
    void set_backdrop(Color color) override { backdrop_ = color; }
    // The window's own pixels when the canvas fills the window exactly.
    std::uint32_t* canvas_memory(Size size) override;
    void present(const Image& canvas, std::span<const Rect> changed) override;
    void wait_events(Application& app, std::optional<std::int64_t> timeout_ms) override;
    // Pushes one SDL user event (SDL's queue is safe to push to from any thread); further wakes
    // before the loop has seen it add nothing.
    void wake() override;

    // The pixels the window shows now, read back from its surface (for tests).
    Image read_screen();
    // How the window's pixels reach the screen (for benchmark reports).
    std::string renderer_name() const;

  private:
    struct SdlFree {
        void operator()(SDL_Window* p) const;
        void operator()(SDL_Cursor* p) const;
    };
    // Starts SDL's video on construction and stops SDL on destruction, after every other member.
    struct VideoInit {
        VideoInit();
        ~VideoInit();
        VideoInit(const VideoInit&) = delete;
        VideoInit& operator=(const VideoInit&) = delete;
    };

    // Handles one event; sets `redisplay` when the window needs its picture shown again.
    void handle(Application& app, const SDL_Event& event, bool& redisplay);
    // The window's surface, made again by SDL after the window changed size; nullptr when
    // there is none (minimised to nothing, or out of memory).
    SDL_Surface* surface();
    // Copies part of the canvas (canvas pixels) to its place on the surface; returns the
    // window area it covered.
    Rect upload(SDL_Surface* target, const Image& canvas, const Rect& r);
    // Draws the whole window again from the last canvas: the window colour around it.
    void show();
    // The surface holds the whole last canvas already.
    bool holds_last_picture(const SDL_Surface* target) const;
    // Where the canvas lies in the window: centred, the window colour around it (or cropped
    // evenly on all sides when the window is smaller).
    Rect canvas_place() const;
    // A window pointer position to the logical pixel under it.
    Point to_logical(Application& app, int x, int y) const;
    // The window changed size: the application draws at the scale that fits now.
    void window_resized(Application& app);
    // F11 and Alt+Enter: between full screen and a window, keeping everything else.
    void toggle_full_screen(Application& app);

    VideoInit video_;
    RealClock clock_;
    Size size_;
    std::unique_ptr<SDL_Window, SdlFree> window_;
    std::unique_ptr<SDL_Cursor, SdlFree> arrow_;
    std::unique_ptr<SDL_Cursor, SdlFree> hand_;
    std::optional<Cursor> cursor_;
    // The canvas shown last: the window is drawn from it again when it was covered or resized.
    const Image* last_canvas_ = nullptr;
    // The surface whose pixels are the application's canvas; SDL's own surface is not asked
    // for again while it is, as asking frees it after a resize.
    SDL_Surface* lent_ = nullptr;
    // The surface that holds the whole last canvas (nullptr: none does, draw it all again).
    SDL_Surface* shown_on_ = nullptr;
    Size shown_size_;
    Size canvas_size_;
    Color backdrop_ = colors::black;
    bool minimised_ = false;
    bool full_screen_ = false;
    bool made_full_screen_ = false;  // full screen by covering the screen, not by the desktop
    Size window_size_;               // the size to go back to when leaving full screen
    std::unique_ptr<SdlSound> sound_;
    std::unique_ptr<TextRenderer> text_;
    std::uint32_t wake_event_ = 0;
    std::atomic<bool> wake_pending_{false};
};

}  // namespace tk
