// The real backend without a screen: SDL's offscreen video and dummy audio drivers.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <stdlib.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/sdl/sdl_backend.h"

namespace {

class SdlBackendTest : public testing::Test {
  protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(SdlBackendTest, WithoutADisplayTheConstructorSaysSo) {
    SDL_setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_THROW(tk::SdlBackend({.windowed = true}), tk::DisplayError);
}

TEST_F(SdlBackendTest, ShowsTheCanvasAndUploadsOnlyChangedAreas) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{320, 200}});
    ASSERT_EQ(backend.screen_size(), (tk::Size{320, 200}));

    tk::Image canvas(320, 200, 0xFF102030u);
    canvas.fill({5, 7, 11, 13}, 0xFFABCDEFu);
    const std::vector<tk::Rect> everything{{0, 0, 320, 200}};
    // The first present reports the whole canvas, which gives the screen a known state. The
    // partial present below is judged against it.
    backend.present(canvas, everything);
    EXPECT_EQ(backend.read_screen().pixels, canvas.pixels);

    // A changed area off the left edge, and a change outside every reported area that must
    // not reach the screen.
    const tk::Rect area{300, 150, 20, 50};
    canvas.fill(area, 0xFF00FF00u);
    canvas.at(0, 0) = 0xFFFFFFFFu;
    const std::vector<tk::Rect> changed{area};
    backend.present(canvas, changed);
    const tk::Image shown = backend.read_screen();
    // The canvas is white at (0, 0) by now, but no reported area covers that pixel, so the screen
    // keeps the first colour. (300, 150) and (319, 199) are the first and last pixels of the area,
    // as 300 + 20 - 1 = 319 and 150 + 50 - 1 = 199. (299, 150) is one column outside it, and (10,
    // 10) lies in the rectangle drawn before the first present.
    EXPECT_EQ(shown.at(0, 0), 0xFF102030u);
    EXPECT_EQ(shown.at(300, 150), 0xFF00FF00u);
    EXPECT_EQ(shown.at(319, 199), 0xFF00FF00u);
    EXPECT_EQ(shown.at(299, 150), 0xFF102030u);
    EXPECT_EQ(shown.at(10, 10), 0xFFABCDEFu);
}

TEST_F(SdlBackendTest, ACanvasSmallerThanTheWindowIsCentredInTheWindowColour) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{320, 200}});
    backend.set_backdrop({10, 20, 30});
    const tk::Image canvas(100, 50, 0xFFFFFFFFu);
    // Areas are in canvas coordinates: this one starts at (0, 0) although the canvas lands in the
    // middle of the window.
    const std::vector<tk::Rect> everything{{0, 0, 100, 50}};
    backend.present(canvas, everything);
    const tk::Image shown = backend.read_screen();
    ASSERT_EQ(shown.width, 320);
    // The canvas starts at (320 - 100) / 2 = 110 and (200 - 50) / 2 = 75, so it covers x 110 to
    // 209 and y 75 to 124. The probes are two opposite corners, one pixel beyond each side, and
    // two corners of the window.
    for (const auto& [x, y, inside] : std::vector<std::tuple<int, int, bool>>{{110, 75, true},
                                                                              {209, 124, true},
                                                                              {109, 75, false},
                                                                              {210, 124, false},
                                                                              {150, 74, false},
                                                                              {150, 125, false},
                                                                              {0, 0, false},
                                                                              {319, 199, false}}) {
        // The backdrop {10, 20, 30} is 0A, 14, 1E in hexadecimal, below a full alpha byte.
        EXPECT_EQ(shown.at(x, y), inside ? 0xFFFFFFFFu : 0xFF0A141Eu) << x << "," << y;
    }
}

// A canvas that fills the window is the window's own memory; after the window changes size
// (which frees that memory) the application draws into the new one, at the new scale.
TEST_F(SdlBackendTest, TheCanvasIsTheWindowsMemoryAndMovesWithAResize) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{200, 150}});
    // The design size equals the window size, so the first picture is drawn at scale 1 and the
    // square covers 50 to 69 both ways.
    tk::Application app(backend, nullptr, tk::Scaling{.automatic = true, .design = {200, 150}});
    tk::Form& form = app.create_main_form("form", {10, 20, 30});
    auto& square = form.add<tk::Picture>("square");
    square.set_bounds({50, 50, 20, 20});
    square.set_image(tk::Image(20, 20, 0xFFFFFFFFu));
    app.start();
    EXPECT_TRUE(app.canvas().borrowed());
    tk::Image shown = backend.read_screen();
    EXPECT_EQ(shown.at(60, 60), 0xFFFFFFFFu);
    EXPECT_EQ(shown.at(10, 10), 0xFF0A141Eu);

    // The backend's one window.
    SDL_Window* window = nullptr;
    // The test does not know which id SDL gave the window, so it tries them in turn. SDL returns
    // null for an id without a window, and the assert below catches a search that found none.
    for (Uint32 id = 1; window == nullptr && id < 100; ++id) {
        window = SDL_GetWindowFromID(id);
    }
    ASSERT_NE(window, nullptr);
    // The repeated 400x300 checks a pass in which the size stays the same. 500x300 has another
    // shape: the height allows only 300 / 150 = 2, so the board stays 400 wide with a band of 50
    // on each side.
    for (const tk::Size size : {tk::Size{400, 300}, tk::Size{400, 300}, tk::Size{500, 300}}) {
        SDL_SetWindowSize(window, size.width, size.height);
        // The resize has to be taken from SDL's queue before anything is composed, or the picture
        // would still be for the old size. The timeout of 0 keeps the call from waiting for more
        // input.
        backend.wait_events(app, 0);
        app.settle();
        backend.present(app.canvas(), app.compose());
        shown = backend.read_screen();
        ASSERT_EQ(shown.width, size.width);
        // Twice the size: the square at twice its place, the window colour around the board.
        const int left = (size.width - 400) / 2;
        // At twice the scale the square covers 100 to 139, so 120 is inside it. In the 500 wide
        // window left is 50 and the probe moves to x = 170.
        EXPECT_EQ(shown.at(left + 120, 120), 0xFFFFFFFFu) << size.width;
        EXPECT_EQ(shown.at(left + 20, 20), 0xFF0A141Eu) << size.width;
        // With bands at the sides the canvas no longer fills the window, so it cannot be the
        // window's own memory.
        EXPECT_EQ(app.canvas().borrowed(), size.width == 400) << size.width;
    }
}

TEST_F(SdlBackendTest, TurnsSdlEventsIntoKeysClicksAndQuit) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{200, 100}});
    tk::Application app(backend);
    tk::Form& form = app.create_main_form("form", tk::colors::black);
    std::vector<char32_t> keys;
    form.key_preview = true;
    form.on_key_press = [&](char32_t k) {
        keys.push_back(k);
        return true;
    };
    auto& button = form.add<tk::Picture>("button");
    button.set_bounds({10, 10, 20, 20});
    std::vector<int> pressed;
    int clicks = 0;
    button.on_mouse_down = [&](int b) { pressed.push_back(b); };
    button.on_click = [&] { ++clicks; };

    // ASSERT_EQ needs a function that returns void, and a failure leaves only this lambda, not the
    // test. SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
    // negative number on error.
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    auto key = [&](SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
    };
    auto text = [&](const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // At most one byte less than the array is copied. The event was zeroed above, so the last
        // byte stays a terminator even for a text that is too long.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        push(e);
    };
    auto mouse = [&](Uint32 type, Uint8 b, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = b;
        e.button.x = x;
        e.button.y = y;
        push(e);
    };

    // Opening the window can leave events of its own. Pumping brings them into the queue and
    // flushing drops them, so the wait below sees the pushed ones.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    key(SDLK_SPACE);    // Space arrives as text below, once
    text("\xC5\xBC ");  // "ż "
    key(SDLK_RETURN);
    key(SDLK_KP_ENTER);
    key(SDLK_ESCAPE);
    key(SDLK_BACKSPACE);
    key(SDLK_a);  // letters come only as text
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 15, 15);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 15, 15);
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 15, 15);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 15, 15);
    backend.wait_events(app, 0);

    // The bytes C5 BC are U+017C. The space follows once, from the text event, both Enter keys
    // give 13, and the key event for the letter adds nothing.
    EXPECT_EQ(keys, (std::vector<char32_t>{0x17C, 32, 13, 13, 27, 8}));
    // 1 and 3 are SDL's numbers for the left and right buttons. Both report a press, but only the
    // left one makes a click.
    EXPECT_EQ(pressed, (std::vector<int>{1, 3}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(app.terminated());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    backend.wait_events(app, std::nullopt);
    EXPECT_TRUE(app.terminated());
}

// A file dropped on the window reaches the main form by its UTF-8 path, except while a modal
// layer (a message box) is open.
TEST_F(SdlBackendTest, AFileDroppedOnTheWindowReachesTheMainForm) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{200, 100}});
    tk::Application app(backend);
    tk::Form& form = app.create_main_form("form", tk::colors::black);
    std::vector<std::filesystem::path> dropped;
    form.on_file_drop = [&](const std::filesystem::path& p) { dropped.push_back(p); };
    auto drop = [](const char* path) {
        SDL_Event e{};
        e.type = SDL_DROPFILE;
        e.drop.file = SDL_strdup(path);  // SDL's own memory, which the backend frees
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    drop("/tmp/Pytania \xC5\xBC\xC3\xB3\xC5\x82w.csv");  // "żółw"
    backend.wait_events(app, 0);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(tk::path_utf8(dropped[0].filename()), "Pytania \xC5\xBC\xC3\xB3\xC5\x82w.csv");

    auto layer = std::make_unique<tk::Form>(app, "box", tk::Rect{0, 0, 50, 50}, tk::colors::white);
    tk::Form& box = app.add_layer(std::move(layer));
    drop("/tmp/inny.tsv");
    backend.wait_events(app, 0);
    EXPECT_EQ(dropped.size(), 1u);
    app.remove_layer(box);
}

// The toolkit's own message box on the real backend: drawn in the window, answered by a key
// SDL delivers; SIGTERM and closing the window end its wait.
TEST_F(SdlBackendTest, TheMessageBoxIsDrawnInTheWindowAndEndsByKeyOrSignal) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{640, 480}});
    tk::Application app(backend);
    app.create_main_form("form", {49, 55, 79});
    app.start();
    // The colour at the window's centre before the box opens, kept to show later that the box was
    // drawn over it.
    const std::uint32_t behind = backend.read_screen().at(320, 240);

    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    // The answer must be queued before the call, because message_box does not return until it has
    // one and this thread could not push a key meanwhile.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    app.message_box("Tytuł", "Zażółć gęślą jaźń „cytat”");
    EXPECT_FALSE(app.terminated());
    // The last picture shown is the box over the screen.
    EXPECT_NE(backend.read_screen().at(320, 240), behind);
    EXPECT_EQ(app.find("message_ok"), nullptr);

    // Both endings leave their application terminated, so each gets a new one on the same backend.
    for (bool signal : {true, false}) {
        tk::Application other(backend);
        other.create_main_form("form", {49, 55, 79});
        other.start();
        if (signal) {
            // raise returns after the handler has run, so the signal arrives before the box starts
            // to wait and must still end that wait. Without a handler SIGTERM would end the test
            // program here.
            ASSERT_EQ(std::raise(SIGTERM), 0);
        } else {
            SDL_Event close{};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            ASSERT_EQ(SDL_PushEvent(&close), 1);
        }
        other.message_box("Tytuł", "Tekst");
        EXPECT_TRUE(other.terminated()) << signal;
        // Events left over from this pass could end the next box for the wrong reason.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// A minimal 8-bit mono PCM WAVE of `samples` samples of silence.
std::vector<char> silent_wave(std::uint32_t samples) {
    std::vector<char> w;
    // The 44 bytes are 12 for RIFF and WAVE, 8 + 16 for the format chunk and 8 for the head of the
    // data chunk.
    w.reserve(44 + samples);
    auto text = [&](const char* s) { w.insert(w.end(), s, s + 4); };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            w.push_back(static_cast<char>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<char>(v));
        w.push_back(static_cast<char>(v >> 8));
    };
    text("RIFF");
    // The RIFF size leaves out its own 8 byte head: 44 - 8 = 36, plus the samples.
    u32(36 + samples);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(22050);
    // Bytes per second: 22050 samples of one channel and one byte each, hence the same number
    // again.
    u32(22050);
    u16(1);
    u16(8);
    text("data");
    u32(samples);
    // 8-bit PCM is unsigned, so silence is the middle value 0x80, not zero.
    w.insert(w.end(), samples, static_cast<char>(0x80));
    return w;
}

TEST_F(SdlBackendTest, AnEventPostedFromAnotherThreadEndsAWaitWithoutTimers) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{64, 64}});
    tk::Application app(backend);
    int ran = 0;
    // No timer runs, so the loop waits for input without a limit: only the wake ends it.
    std::thread other([&] {
        for (int i = 0; i < 3; ++i) {
            app.post([&] { ++ran; });
        }
        // Posted rather than called, so it takes its place in the queue behind the three
        // increments.
        app.post([&] { app.terminate(); });
    });
    app.run();
    // The thread uses app and ran by reference, and destroying a thread that was not joined would
    // end the program.
    other.join();
    EXPECT_EQ(ran, 3);
}

TEST_F(SdlBackendTest, SoundStopsThePreviousOneAndSurvivesMissingSounds) {
    tk::SdlBackend backend({.windowed = true, .size = tk::Size{64, 64}});
    auto& sound = static_cast<tk::SdlSound&>(backend.sound());
    ASSERT_TRUE(sound.open());

    // Five seconds of sound, so that it is still playing when the channel is asked and cannot have
    // ended by itself.
    const std::vector<char> bytes = silent_wave(22050 * 5);
    int loads = 0;
    const tk::WaveLoader wave = [&]() -> std::optional<std::string> {
        ++loads;
        return std::string(bytes.data(), bytes.size());
    };
    const tk::WaveLoader missing = [&]() -> std::optional<std::string> {
        ++loads;
        return std::nullopt;
    };
    sound.play_file("a.wav", wave, true);
    EXPECT_EQ(Mix_Playing(0), 1);
    // Neither a missing file nor a missing built-in sound plays anything (this test program
    // has no built-in sounds), and the one that played is stopped.
    sound.play_file("missing.wav", missing, false);
    EXPECT_EQ(Mix_Playing(0), 0);
    sound.play_file("a.wav", wave, false);
    EXPECT_EQ(Mix_Playing(0), 1);
    sound.play_resource("no_such_sound", true);
    EXPECT_EQ(Mix_Playing(0), 0);
    sound.play_file("missing.wav", missing, false);
    // Four play_file calls with two names make two loads: the failed load of the missing file is
    // remembered as well.
    EXPECT_EQ(loads, 2);  // each file loaded once
}

}  // namespace
