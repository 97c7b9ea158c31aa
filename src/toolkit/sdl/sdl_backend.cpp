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
#include "toolkit/textfile.h"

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
    } else if (options.windowed) {
        size_ = kWindowSize;
    } else {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
            throw DisplayError("nie można odczytać rozmiaru ekranu");
        }
        size_ = {mode.w, mode.h};
        flags = SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    }
    if (size_.width <= 0 || size_.height <= 0) {
        throw DisplayError("zły rozmiar ekranu");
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
    // The canvas is the screen; should the window come out another size, SDL scales the
    // picture and maps mouse positions back to canvas pixels.
    SDL_RenderSetLogicalSize(renderer_.get(), size_.width, size_.height);
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, size_.width, size_.height));
    if (!texture_) {
        throw DisplayError("nie można rysować w oknie");
    }
    SDL_StartTextInput();
    sound_ = std::make_unique<SdlSound>();
    text_ = std::make_unique<TtfText>();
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

void SdlBackend::upload(const Image& canvas, const Rect& r) {
    const Rect area = r.intersect(
        {0, 0, std::min(canvas.width, size_.width), std::min(canvas.height, size_.height)});
    if (area.empty()) {
        return;
    }
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateTexture(texture_.get(), &rect, canvas.row(area.y) + area.x,
                      canvas.width * static_cast<int>(sizeof(std::uint32_t)));
}

void SdlBackend::show() {
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
}

void SdlBackend::present(const Image& canvas, std::span<const Rect> changed) {
    last_canvas_ = &canvas;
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
    Image out(size_.width, size_.height);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(),
                             size_.width * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        throw DisplayError("nie można odczytać obrazu okna");
    }
    return out;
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
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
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
            texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, size_.width,
                                             size_.height));
            texture_whole_ = false;
            if (texture_ && last_canvas_) {
                upload(*last_canvas_, {0, 0, last_canvas_->width, last_canvas_->height});
                texture_whole_ = true;
            }
            redisplay = true;
            break;
        case SDL_MOUSEMOTION:
            app.mouse_move({e.motion.x, e.motion.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            app.mouse_button({e.button.x, e.button.y}, e.button.button,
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
            break;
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
