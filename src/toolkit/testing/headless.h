// The headless backend: a virtual clock, recorded sounds, message boxes and opened files, and a
// player that clicks, points and types through the same dispatch as the real window.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/application.h"

namespace tk::testing {

struct SoundRecord {
    std::int64_t time = 0;
    std::string source;  // resource name or file path
    bool file = false;
    bool loop = false;
    bool accepted = true;  // a file that loaded (otherwise the default sound plays)
};

class RecordingSound : public SoundChannel {
  public:
    explicit RecordingSound(const Clock& clock) : clock_(clock) {}
    void play_resource(std::string_view name, bool loop) override {
        played.push_back({clock_.now(), std::string(name), false, loop});
    }
    void set_volume(int percent) override { volume = percent; }
    std::vector<SoundRecord> played;
    int volume = 100;
    // Which files load; every one that its loader gives bytes for, unless a test says otherwise.
    std::function<bool(const std::filesystem::path&)> loads = [](const auto&) { return true; };
    int reads = 0;  // files read, each once

  protected:
    bool start_file(std::string_view key, const WaveLoader& load, bool loop) override {
        auto it = loaded_.find(std::string(key));
        if (it == loaded_.end()) {
            it = loaded_.emplace(std::string(key), load().has_value()).first;
            ++reads;
        }
        const bool accepted = it->second && loads(std::filesystem::path(key));
        played.push_back({clock_.now(), std::string(key), true, loop, accepted});
        return accepted;
    }

  private:
    const Clock& clock_;
    std::map<std::string, bool> loaded_;
};

struct MessageRecord {
    std::int64_t time = 0;
    std::string title;
    std::string text;
};

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(Size screen = {1024, 768}, std::uint64_t seed = 12345)
        : screen_(screen), seed_(seed), sound_(clock_) {}

    Clock& clock() override { return clock_; }
    VirtualClock& virtual_clock() { return clock_; }
    SoundChannel& sound() override { return sound_; }
    // The same SDL2_ttf letters as the window, so tests read the pixels a player sees.
    TextRenderer& text() override;
    RecordingSound& recorded_sound() { return sound_; }
    Size screen_size() const override { return screen_; }
    std::uint64_t clock_seed() override { return seed_; }
    bool message_box(std::string_view title, std::string_view text) override {
        messages.push_back({clock_.now(), std::string(title), std::string(text)});
        if (on_message) {
            on_message();
        }
        return !show_boxes;
    }
    bool open_file(const std::filesystem::path& path) override {
        opened.push_back(path);
        return open_result;
    }
    void set_title(std::string_view t) override { title = std::string(t); }
    void set_cursor(Cursor c) override { cursor = c; }
    void present(const Image&, std::span<const Rect> changed) override {
        ++frames;
        last_changed.assign(changed.begin(), changed.end());
    }
    // Stands for the player while the loop waits: runs `on_wait`, which acts through the
    // dispatch. Waiting with nothing to do would never end, so that is an error.
    void wait_events(Application& app, std::optional<std::int64_t> timeout_ms) override;

    std::vector<MessageRecord> messages;
    // False: every message box is recorded and counts as answered at once. True: the toolkit's
    // box opens (still recorded) and stays until `on_wait` answers it.
    bool show_boxes = false;
    // Runs as each box opens, to look at what lies under it.
    std::function<void()> on_message;
    std::function<void(Application&)> on_wait;
    // Timeouts of every wait, in order (empty: waiting for input alone).
    std::vector<std::optional<std::int64_t>> waits;
    std::vector<std::filesystem::path> opened;
    bool open_result = true;
    std::string title;
    Cursor cursor = Cursor::Arrow;
    int frames = 0;
    std::vector<Rect> last_changed;

  private:
    Size screen_;
    std::uint64_t seed_;
    VirtualClock clock_;
    RecordingSound sound_;
    std::unique_ptr<TextRenderer> text_;
};

// Acts as a player would: through the mouse and key dispatch, with time moved on by hand.
class Player {
  public:
    Player(Application& app, HeadlessBackend& backend) : app_(app), backend_(backend) {}

    std::int64_t now() const { return backend_.virtual_clock().now(); }
    // Runs the events other threads posted so far, as the loop would between its handlers.
    std::size_t run_posted() {
        const std::size_t n = app_.run_posted();
        app_.settle();
        return n;
    }
    // Moves virtual time on, firing every timer at its due time.
    void advance(std::int64_t ms);
    // Composes what changed, as the screen would show it now.
    const Image& frame() {
        app_.compose();
        return app_.canvas();
    }
    // Clicks the control by name at a point where it is the topmost control; when it is hidden,
    // disabled or covered, clicks its centre (which then reaches whatever lies there).
    // Returns true when the press and release reached the named control.
    bool click(std::string_view name);
    bool press(std::string_view name, int button = 1);
    void click_at(Point p);
    // Moves the pointer onto the control (as above) or to a point.
    bool move_to(std::string_view name);
    void move_to(Point p) { app_.mouse_move(p); }
    void key(char32_t k) {
        app_.key_char(k);
        app_.settle();
    }
    // Types UTF-8 text key by key.
    void type(std::string_view utf8);

    Control& get(std::string_view name);
    template <class T>
    T& as(std::string_view name) {
        return dynamic_cast<T&>(get(name));
    }

  private:
    // A point inside the control where the dispatch finds it, or its centre.
    Point aim(Control& c, bool& reachable);

    Application& app_;
    HeadlessBackend& backend_;
};

}  // namespace tk::testing
