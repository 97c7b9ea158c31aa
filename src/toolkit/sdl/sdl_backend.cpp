#include "toolkit/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "toolkit/files.h"
#include "toolkit/keys.h"
#include "toolkit/sdl/ttf_text.h"
#include "toolkit/sdl/window_manager.h"
#include "toolkit/utf8.h"

namespace tk {

namespace {

constexpr Size kWindowSize{1024, 768};

// Percent-encodes a path for a file:// address; letters, digits, "-._~" and "/" stay as they are.
std::string file_url(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec) {
        absolute = path;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    // UTF-8 with forward slashes on every system; a path with a drive ("C:/Users/...") gets the
    // third slash of "file:///C:/...".
    const std::u8string text = absolute.generic_u8string();
    std::string url = text.starts_with(u8"/") ? "file://" : "file:///";
    for (const char8_t ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/' || c == ':';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

}  // namespace

std::int64_t RealClock::now() const {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

void RealClock::sleep(int ms) {
    // A negative value cast to Uint32 would be a huge delay: -1 would sleep for 4294967295 ms.
    if (ms > 0) {
        SDL_Delay(static_cast<Uint32>(ms));
    }
}

void SdlBackend::SdlFree::operator()(SDL_Window* p) const {
    SDL_DestroyWindow(p);
}
void SdlBackend::SdlFree::operator()(SDL_Cursor* p) const {
    SDL_FreeCursor(p);
}

SdlBackend::VideoInit::VideoInit() {
    // A click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        // A constructor that throws never gets its destructor run, so SDL is stopped by hand here
        // and before the throw below.
        SDL_Quit();
        throw DisplayError("nie udało się uruchomić grafiki");
    }
    // Without a display SDL may fall back to a driver that shows nothing; a player would see a
    // program that seems to hang. Such drivers are only for tests that ask for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // The driver name may be null, which std::string must not be built from.
    const std::string name = driver != nullptr ? driver : "";
    if ((name == "offscreen" || name == "dummy" || name == "evdev") &&
        (asked == nullptr || name != asked)) {
        SDL_Quit();
        throw DisplayError("nie znaleziono ekranu; czy ustawiono DISPLAY albo WAYLAND_DISPLAY?");
    }
}

SdlBackend::VideoInit::~VideoInit() {
    SDL_Quit();
}

// The video_ member is built before this body runs, so SDL is already up here. Any throw below
// destroys the finished members, the window before video_, and so still ends in SDL_Quit(). An
// explicit size wins over `windowed`; with neither, the window covers the first display.
SdlBackend::SdlBackend(const SdlOptions& options) {
    Uint32 flags = 0;
    if (options.size) {
        size_ = *options.size;
        flags = SDL_WINDOW_RESIZABLE;
    } else if (options.windowed) {
        size_ = kWindowSize;
        flags = SDL_WINDOW_RESIZABLE;
    } else {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            throw DisplayError("nie można odczytać rozmiaru ekranu");
        }
        size_ = {mode.w, mode.h};
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
        full_screen_ = true;
    }
    // Also catches a zero or negative size passed in through the options.
    if (size_.width <= 0 || size_.height <= 0) {
        throw DisplayError("zły rozmiar ekranu");
    }
    // Left unset after a full-screen start; toggle_full_screen() tells the two cases apart by its
    // width.
    if (!full_screen_) {
        window_size_ = size_;
    }
    // The canvas is composed in memory already: the window's own pixels take it as it is, with
    // only the changed areas sent to the display, where a texture would cost a second copy of
    // the screen and a GL driver's buffers on top. Drivers without a surface of their own
    // (Wayland) keep SDL's texture-backed one. The player may override it through SDL's
    // environment variable.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "x11" || driver == "offscreen" || driver == "dummy") {
        // Has to be set before the window's surface is first made, further down.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size_.width, size_.height, flags));
    if (!window_) {
        throw DisplayError("nie udało się utworzyć okna");
    }
    // Asked for now so that a window that cannot be drawn in fails at start-up and not at the
    // first picture.
    if (SDL_GetWindowSurface(window_.get()) == nullptr) {
        throw DisplayError("nie można rysować w oknie");
    }
    canvas_size_ = size_;
    SDL_StartTextInput();
    sound_ = std::make_unique<SdlSound>();
    text_ = std::make_unique<TtfText>();
    // SDL answers with the largest Uint32 when it has no event numbers left; wake() checks for
    // that.
    wake_event_ = SDL_RegisterEvents(1);
}

// Members go in reverse order of declaration: text and sound first, then cursors and window, and
// video_ last, so SDL_Quit() runs when nothing of SDL's is in use.
SdlBackend::~SdlBackend() = default;

// One 32-bit random draw fills the upper half and another the lower; the counter is mixed in so
// that runs differ even where random_device repeats itself.
std::uint64_t SdlBackend::clock_seed() {
    std::random_device device;
    return SDL_GetPerformanceCounter() ^ (std::uint64_t{device()} << 32) ^ device();
}

bool SdlBackend::message_box(std::string_view title, std::string_view text) {
    // For people who start the game from a terminal; the box itself is the toolkit's.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    return false;
}

bool SdlBackend::open_file(const std::filesystem::path& path) {
    // True means that the system took the address, not that a program managed to show the file.
    return SDL_OpenURL(file_url(path).c_str()) == 0;
}

void SdlBackend::set_title(std::string_view title) {
    SDL_SetWindowTitle(window_.get(), std::string(title).c_str());
}

// Each system cursor is created on first use and kept. cursor_ changes only after success, so when
// creation fails the next call with the same cursor tries again.
void SdlBackend::set_cursor(Cursor cursor) {
    if (cursor_ == cursor) {
        return;
    }
    auto& slot = cursor == Cursor::Hand ? hand_ : arrow_;
    if (!slot) {
        slot.reset(SDL_CreateSystemCursor(cursor == Cursor::Hand ? SDL_SYSTEM_CURSOR_HAND
                                                                 : SDL_SYSTEM_CURSOR_ARROW));
    }
    if (slot) {
        SDL_SetCursor(slot.get());
        cursor_ = cursor;
    }
}

SDL_Surface* SdlBackend::surface() {
    return lent_ != nullptr ? lent_ : SDL_GetWindowSurface(window_.get());
}

// Lends the surface's pixels out as the canvas, or returns null when their layout differs from a
// canvas of `size`. The memory stays SDL's and must not be freed by the caller. Asking for the
// surface after a resize makes SDL free the old one, so memory lent earlier must not be used once
// this has been called.
std::uint32_t* SdlBackend::canvas_memory(Size size) {
    lent_ = nullptr;
    shown_on_ = nullptr;  // whatever the window showed is drawn again
    SDL_Surface* s = SDL_GetWindowSurface(window_.get());
    // The canvas needs rows without padding (a width of 1024 needs a pitch of exactly 4096 bytes),
    // pixels reachable without locking, and 32-bit pixels in its own channel order.
    if (s == nullptr || s->w != size.width || s->h != size.height ||
        s->pitch != size.width * static_cast<int>(sizeof(std::uint32_t)) || SDL_MUSTLOCK(s) ||
        (s->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         s->format->format != SDL_PIXELFORMAT_RGB888)) {
        return nullptr;
    }
    lent_ = s;
    return static_cast<std::uint32_t*>(s->pixels);
}

// A 1024 x 768 canvas in a 1280 x 800 window lies at (128, 16). In an 800 x 600 window it lies at
// (-112, -84), and the negative offset is what crops it evenly.
Rect SdlBackend::canvas_place() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return {(w - canvas_size_.width) / 2, (h - canvas_size_.height) / 2, canvas_size_.width,
            canvas_size_.height};
}

// In the 800 x 600 window with the canvas at (-112, -84), the window covers canvas pixels from
// (112, 84), 800 x 600 of them. A request for the whole 1024 x 768 canvas is cut to that area and
// lands at (0, 0) in the window. An empty result means that nothing was drawn and nothing needs
// sending to the display.
Rect SdlBackend::upload(SDL_Surface* target, const Image& canvas, const Rect& r) {
    const Rect place = canvas_place();
    // The part of `r` that is on the canvas and, moved to its place, inside the window.
    const Rect area =
        r.intersect({0, 0, canvas.width, canvas.height})
            .intersect(Rect{0, 0, target->w, target->h}.translated(-place.x, -place.y));
    if (area.empty()) {
        return {};
    }
    const Rect to = area.translated(place.x, place.y);
    // The area is still returned, because the display has to be told about it even though no pixel
    // is copied.
    if (canvas.data() == target->pixels) {
        return to;  // the canvas is the window's own memory
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        return {};
    }
    // The pitch is in bytes, hence the byte pointer; rows of the surface may be wider than its
    // pixels.
    auto* pixels = static_cast<std::uint8_t*>(target->pixels) +
                   static_cast<std::size_t>(to.y) * target->pitch +
                   static_cast<std::size_t>(to.x) * target->format->BytesPerPixel;
    const Uint32 format = target->format->format;
    if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
        // The canvas's own layout: rows are copied as they are.
        for (int y = 0; y < area.h; ++y) {
            std::memcpy(pixels + static_cast<std::size_t>(y) * target->pitch,
                        canvas.row(area.y + y) + area.x,
                        static_cast<std::size_t>(area.w) * sizeof(std::uint32_t));
        }
    } else {
        // The source pitch is that of the full canvas row, although only area.w pixels of each row
        // are converted.
        SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888, canvas.row(area.y) + area.x,
                          canvas.width * static_cast<int>(sizeof(std::uint32_t)), format, pixels,
                          target->pitch);
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    return to;
}

// The size is compared as well as the pointer, since a new surface may be allocated at the address
// of one that was freed.
bool SdlBackend::holds_last_picture(const SDL_Surface* target) const {
    return target == shown_on_ && shown_size_ == Size{target->w, target->h};
}

// Reads the canvas through the pointer kept by present(), so that image has to stay alive and in
// place until another one is presented.
void SdlBackend::show() {
    if (minimised_ || last_canvas_ == nullptr) {
        return;
    }
    SDL_Surface* target = surface();
    if (target == nullptr) {
        return;
    }
    // The window colour in the strips around the canvas, then the canvas.
    const Rect place = canvas_place();
    const Uint32 backdrop = SDL_MapRGB(target->format, backdrop_.r, backdrop_.g, backdrop_.b);
    const int right = place.x + place.w;
    const int bottom = place.y + place.h;
    // Top and bottom strips take the full width, the side strips only the canvas's height, so they
    // do not overlap. For the canvas at (128, 16) in a 1280 x 800 window: 1280 x 16 at the top and
    // at y 784, 128 x 768 at the left and at x 1152. When the window is smaller than the canvas
    // the sizes turn negative and the strips are skipped below.
    const std::array<SDL_Rect, 4> strips{{{0, 0, target->w, place.y},
                                          {0, bottom, target->w, target->h - bottom},
                                          {0, place.y, place.x, place.h},
                                          {right, place.y, target->w - right, place.h}}};
    for (const SDL_Rect& strip : strips) {
        if (strip.w > 0 && strip.h > 0) {
            SDL_FillRect(target, &strip, backdrop);
        }
    }
    upload(target, *last_canvas_, {0, 0, last_canvas_->width, last_canvas_->height});
    SDL_UpdateWindowSurface(window_.get());
    shown_on_ = target;
    shown_size_ = {target->w, target->h};
}

// `changed` is in canvas pixels and is trusted only when the same image, at the same size, was
// presented last and the surface still holds it; otherwise the whole window is drawn.
void SdlBackend::present(const Image& canvas, std::span<const Rect> changed) {
    // Compared before the two assignments below, which overwrite the values it looks at.
    const bool same_canvas = canvas.width == canvas_size_.width &&
                             canvas.height == canvas_size_.height && last_canvas_ == &canvas;
    last_canvas_ = &canvas;
    // canvas_place() centres by this size, so it has to be current before upload() or show() runs.
    canvas_size_ = {canvas.width, canvas.height};
    if (minimised_) {
        shown_on_ = nullptr;  // drawn whole when the window comes back
        return;
    }
    SDL_Surface* target = surface();
    if (target == nullptr) {
        return;
    }
    if (!same_canvas || !holds_last_picture(target)) {
        // A new surface (the window changed size) or a canvas of another size: all of it.
        show();
        return;
    }
    // The areas are gathered and sent in one call; those that fall outside the window are left
    // out, and with none left the display is not touched.
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    for (const Rect& r : changed) {
        const Rect to = upload(target, canvas, r);
        if (!to.empty()) {
            rects.push_back({to.x, to.y, to.w, to.h});
        }
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    }
}

Image SdlBackend::read_screen() {
    SDL_Surface* target = surface();
    if (target == nullptr) {
        throw DisplayError("nie można odczytać obrazu okna");
    }
    if (!holds_last_picture(target)) {
        // New, or skipped while minimised.
        const bool was_minimised = minimised_;
        // show() does nothing while this flag is set, so it is lifted for one drawing and then put
        // back.
        minimised_ = false;
        show();
        minimised_ = was_minimised;
    }
    Image out(target->w, target->h);
    if (SDL_ConvertPixels(target->w, target->h, target->format->format, target->pixels,
                          target->pitch, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                          target->w * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        throw DisplayError("nie można odczytać obrazu okna");
    }
    // The top byte carries no meaning in a surface without alpha, so it is set to opaque to make
    // pixels comparable.
    for (std::uint32_t& p : out.pixels) {
        p |= 0xFF000000u;
    }
    return out;
}

// Window pixels become canvas pixels first, and the application then undoes its own scale. With
// the canvas at (128, 16), the pointer at (138, 36) is passed on as (10, 20); over the strips the
// values are negative or beyond the canvas.
Point SdlBackend::to_logical(Application& app, int x, int y) const {
    const Rect place = canvas_place();
    return app.to_logical({x - place.x, y - place.y});
}

void SdlBackend::window_resized(Application& app) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    // An empty window keeps the last scale instead of asking for a canvas of no size.
    if (w > 0 && h > 0) {
        app.resize({w, h});
    }
}

void SdlBackend::toggle_full_screen(Application& app) {
    if (full_screen_) {
        if (!made_full_screen_) {
            SDL_SetWindowFullscreen(window_.get(), 0);
        }
        made_full_screen_ = false;
        SDL_SetWindowBordered(window_.get(), SDL_TRUE);
        SDL_SetWindowResizable(window_.get(), SDL_TRUE);
        // Started full screen: a window of the logical screen at its own size.
        const Size size = window_size_.width > 0 ? window_size_ : app.screen_size();
        SDL_SetWindowSize(window_.get(), size.width, size.height);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        full_screen_ = false;
    } else {
        SDL_GetWindowSize(window_.get(), &window_size_.width, &window_size_.height);
        SDL_Rect screen{};
        if (without_window_manager(window_.get()) &&
            SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &screen) == 0) {
            // Nobody would take the window full screen: it covers the screen itself, so the
            // size laid out for is the size it has.
            SDL_SetWindowBordered(window_.get(), SDL_FALSE);
            SDL_SetWindowResizable(window_.get(), SDL_FALSE);
            SDL_SetWindowPosition(window_.get(), screen.x, screen.y);
            SDL_SetWindowSize(window_.get(), screen.w, screen.h);
            made_full_screen_ = true;
        } else if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            return;
        }
        full_screen_ = true;
    }
    window_resized(app);
}

std::string SdlBackend::renderer_name() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* accel = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    // Only a hint of "0", which the constructor sets for some drivers, counts as a plain surface.
    return std::string("window surface, ") + (driver != nullptr ? driver : "?") +
           (accel != nullptr && *accel == '0' ? "" : ", texture-backed");
}

void SdlBackend::handle(Application& app, const SDL_Event& e, bool& redisplay) {
    switch (e.type) {
        case SDL_QUIT:
            app.terminate();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    app.terminate();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // Nothing is shown until the window comes back.
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimised_ = false;
                    redisplay = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redisplay = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window_resized(app);
                    redisplay = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // A texture-backed surface lost its pixels.
            redisplay = true;
            break;
        case SDL_DROPFILE:
            if (e.drop.file != nullptr) {
                const std::string path = e.drop.file;
                SDL_free(e.drop.file);
                app.file_dropped(utf8_path(path));
            }
            break;
        case SDL_MOUSEMOTION:
            app.mouse_move(to_logical(app, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            app.mouse_button(to_logical(app, e.button.x, e.button.y), e.button.button,
                             e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_TEXTINPUT:
            // Printable characters, Space included, come only as text so that the keyboard
            // layout (Polish letters) applies and nothing arrives twice.
            for (std::size_t i = 0, n = std::strlen(e.text.text); i < n;) {
                if (const auto cp = decode_utf8({e.text.text, n}, i)) {
                    app.key_char(*cp);
                }
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
                if (e.key.repeat == 0) {
                    toggle_full_screen(app);
                    redisplay = true;
                }
                break;
            }
            switch (e.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    app.key_char(keys::Enter);
                    break;
                case SDLK_ESCAPE:
                    app.key_char(keys::Escape);
                    break;
                case SDLK_BACKSPACE:
                    app.key_char(keys::Backspace);
                    break;
                default:
                    break;
            }
            break;
        default:
            // The wake-up of a posted event: the loop runs the posted events after this wait.
            if (e.type == wake_event_) {
                wake_pending_ = false;
            }
            break;
    }
}

void SdlBackend::wake() {
    // exchange() sets the flag and reports its old value in one step, so of several threads
    // calling at once just one pushes an event.
    if (wake_event_ == static_cast<std::uint32_t>(-1) || wake_pending_.exchange(true)) {
        return;
    }
    SDL_Event e{};
    e.type = wake_event_;
    // Zero means that a filter dropped the event and a negative value an error. Either way nothing
    // is queued, and a flag left set would block later wakes.
    if (SDL_PushEvent(&e) <= 0) {
        wake_pending_ = false;
    }
}

// Blocks until the first event, then drains the queue without waiting. No timeout means waiting
// without limit, and a timeout of zero only looks at what is queued.
void SdlBackend::wait_events(Application& app, std::optional<std::int64_t> timeout_ms) {
    SDL_Event event;
    int got = 0;
    if (timeout_ms) {
        // SDL takes an int, where -1 would mean waiting forever; a deadline already past, say -5,
        // becomes 0.
        const auto ms = std::clamp<std::int64_t>(*timeout_ms, 0, INT_MAX);
        got = SDL_WaitEventTimeout(&event, static_cast<int>(ms));
    } else {
        got = SDL_WaitEvent(&event);
    }
    if (!got) {
        return;
    }
    bool redisplay = false;
    handle(app, event, redisplay);
    while (SDL_PollEvent(&event)) {
        handle(app, event, redisplay);
    }
    // A burst of exposure and resize events costs one drawing, made at the final size.
    if (redisplay) {
        show();
    }
}

}  // namespace tk
