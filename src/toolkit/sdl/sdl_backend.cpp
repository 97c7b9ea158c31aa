#include "toolkit/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "toolkit/keys.h"
#include "toolkit/sdl/ttf_text.h"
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
    std::string url = "file://";
    for (const char ch : absolute.string()) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += ch;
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
    if (ms > 0) {
        SDL_Delay(static_cast<Uint32>(ms));
    }
}

void SdlBackend::SdlFree::operator()(SDL_Window* p) const {
    SDL_DestroyWindow(p);
}
void SdlBackend::SdlFree::operator()(SDL_Renderer* p) const {
    SDL_DestroyRenderer(p);
}
void SdlBackend::SdlFree::operator()(SDL_Texture* p) const {
    SDL_DestroyTexture(p);
}
void SdlBackend::SdlFree::operator()(SDL_Cursor* p) const {
    SDL_FreeCursor(p);
}

SdlBackend::VideoInit::VideoInit() {
    // A click that brings the window to the front also counts as a click in the game.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_Quit();
        throw DisplayError("nie udało się uruchomić grafiki");
    }
    // Without a display SDL may fall back to a driver that shows nothing; a player would see a
    // program that seems to hang. Such drivers are only for tests that ask for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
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
    if (size_.width <= 0 || size_.height <= 0) {
        throw DisplayError("zły rozmiar ekranu");
    }
    if (!full_screen_) {
        window_size_ = size_;
    }
    window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size_.width, size_.height, flags));
    if (!window_) {
        throw DisplayError("nie udało się utworzyć okna");
    }
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) {
        throw DisplayError("nie można rysować w oknie");
    }
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, size_.width, size_.height));
    if (!texture_) {
        throw DisplayError("nie można rysować w oknie");
    }
    texture_size_ = size_;
    SDL_StartTextInput();
    sound_ = std::make_unique<SdlSound>();
    text_ = std::make_unique<TtfText>();
    wake_event_ = SDL_RegisterEvents(1);
}

SdlBackend::~SdlBackend() = default;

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
    return SDL_OpenURL(file_url(path).c_str()) == 0;
}

void SdlBackend::set_title(std::string_view title) {
    SDL_SetWindowTitle(window_.get(), std::string(title).c_str());
}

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

bool SdlBackend::fit_texture(const Image& canvas) {
    if (texture_ && texture_size_.width == canvas.width && texture_size_.height == canvas.height) {
        return true;
    }
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, canvas.width, canvas.height));
    texture_whole_ = false;
    texture_size_ = texture_ ? Size{canvas.width, canvas.height} : Size{};
    return texture_ != nullptr;
}

void SdlBackend::upload(const Image& canvas, const Rect& r) {
    const Rect area = r.intersect({0, 0, std::min(canvas.width, texture_size_.width),
                                   std::min(canvas.height, texture_size_.height)});
    if (area.empty()) {
        return;
    }
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateTexture(texture_.get(), &rect, canvas.row(area.y) + area.x,
                      canvas.width * static_cast<int>(sizeof(std::uint32_t)));
}

Rect SdlBackend::canvas_place() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {(w - texture_size_.width) / 2, (h - texture_size_.height) / 2, texture_size_.width,
            texture_size_.height};
}

void SdlBackend::show() {
    if (minimised_ || !texture_) {
        return;
    }
    const Rect place = canvas_place();
    SDL_SetRenderDrawColor(renderer_.get(), backdrop_.r, backdrop_.g, backdrop_.b, 255);
    SDL_RenderClear(renderer_.get());
    const SDL_Rect dst{place.x, place.y, place.w, place.h};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dst);
    SDL_RenderPresent(renderer_.get());
}

void SdlBackend::present(const Image& canvas, std::span<const Rect> changed) {
    last_canvas_ = &canvas;
    if (!fit_texture(canvas)) {
        return;
    }
    if (!texture_whole_) {
        // The texture starts out undefined: the first picture goes up whole.
        upload(canvas, {0, 0, canvas.width, canvas.height});
        texture_whole_ = true;
    } else {
        if (changed.empty()) {
            return;
        }
        for (const Rect& r : changed) {
            upload(canvas, r);
        }
    }
    show();
}

Image SdlBackend::read_screen() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    Image out(w, h);
    const bool was_minimised = minimised_;
    minimised_ = false;
    show();
    minimised_ = was_minimised;
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                             w * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        throw DisplayError("nie można odczytać obrazu okna");
    }
    return out;
}

Point SdlBackend::to_logical(Application& app, int x, int y) const {
    const Rect place = canvas_place();
    return app.to_logical({x - place.x, y - place.y});
}

void SdlBackend::window_resized(Application& app) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    if (w > 0 && h > 0) {
        app.resize({w, h});
    }
}

void SdlBackend::toggle_full_screen(Application& app) {
    if (full_screen_) {
        SDL_SetWindowFullscreen(window_.get(), 0);
        SDL_SetWindowBordered(window_.get(), SDL_TRUE);
        SDL_SetWindowResizable(window_.get(), SDL_TRUE);
        // Started full screen: a window of the logical screen at its own size.
        const Size size = window_size_.width > 0 ? window_size_ : app.screen_size();
        SDL_SetWindowSize(window_.get(), size.width, size.height);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        full_screen_ = false;
    } else {
        SDL_GetWindowSize(window_.get(), &window_size_.width, &window_size_.height);
        if (SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            return;
        }
        full_screen_ = true;
    }
    window_resized(app);
}

std::string SdlBackend::renderer_name() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_.get(), &info) == 0 ? info.name : "unknown";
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
            redisplay = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The texture is gone with the device: make a new one and fill it again.
            texture_.reset();
            texture_whole_ = false;
            if (last_canvas_ && fit_texture(*last_canvas_)) {
                upload(*last_canvas_, {0, 0, last_canvas_->width, last_canvas_->height});
                texture_whole_ = true;
            }
            redisplay = true;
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
    if (wake_event_ == static_cast<std::uint32_t>(-1) || wake_pending_.exchange(true)) {
        return;
    }
    SDL_Event e{};
    e.type = wake_event_;
    if (SDL_PushEvent(&e) <= 0) {
        wake_pending_ = false;
    }
}

void SdlBackend::wait_events(Application& app, std::optional<std::int64_t> timeout_ms) {
    SDL_Event event;
    int got = 0;
    if (timeout_ms) {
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
    if (redisplay && texture_whole_) {
        show();
    }
}

}  // namespace tk
