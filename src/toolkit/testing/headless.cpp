/*
 * Plays the part of screen, user and clock for an application under test: control names become
 * screen points, points become mouse events, and the loop's waits go to a callback of the test.
 * click, press and move_to share one path, from get through aim to the mouse dispatch. click and
 * advance settle the application at the end, while press, move_to and type leave that to the
 * caller.
 */
#include "toolkit/testing/headless.h"

#include <stdexcept>

#include "toolkit/sdl/ttf_text.h"
#include "toolkit/utf8.h"

namespace tk::testing {

// Made on first use, so a test that handles no text never starts SDL2_ttf.
TextRenderer& HeadlessBackend::text() {
    if (!text_) {
        text_ = std::make_unique<TtfText>();
    }
    return *text_;
}

void HeadlessBackend::wait_events(Application& app, std::optional<std::int64_t> timeout_ms) {
    // Recorded before the check, so `waits` holds this wait even when the throw follows.
    waits.push_back(timeout_ms);
    if (!on_wait) {
        throw std::logic_error("the loop waits for input and the test gives none");
    }
    on_wait(app);
}

void Player::advance(std::int64_t ms) {
    VirtualClock& clk = backend_.virtual_clock();
    app_.advance_to(clk, clk.now() + ms);
    app_.settle();
}

Control& Player::get(std::string_view name) {
    Control* c = app_.find(name);
    if (c == nullptr) {
        throw std::out_of_range("no control named " + std::string(name));
    }
    return *c;
}

Point Player::aim(Control& c, bool& reachable) {
    const Rect r = c.screen_rect();
    const Point centre{r.x + r.w / 2, r.y + r.h / 2};
    reachable = false;
    if (app_.control_at(centre) == &c) {
        reachable = true;
        return centre;
    }
    // A hidden or disabled control is never reached; otherwise look for a part of it not
    // covered by another control.
    for (const Control* k = &c; k != nullptr; k = k->parent()) {
        if (!k->visible() || !k->enabled()) {
            return centre;
        }
    }
    // Probes every fourth pixel from the top left corner, row by row: a control 10 wide is tried
    // at offsets 0, 4 and 8.
    const int step = 4;
    for (int y = r.y; y < r.bottom(); y += step) {
        for (int x = r.x; x < r.right(); x += step) {
            if (app_.control_at({x, y}) == &c) {
                reachable = true;
                return {x, y};
            }
        }
    }
    return centre;
}

bool Player::click(std::string_view name) {
    bool reachable = false;
    const Point p = aim(get(name), reachable);
    click_at(p);
    return reachable;
}

bool Player::press(std::string_view name, int button) {
    bool reachable = false;
    const Point p = aim(get(name), reachable);
    app_.mouse_move(p);
    app_.mouse_button(p, button, true);
    app_.mouse_button(p, button, false);
    return reachable;
}

void Player::click_at(Point p) {
    app_.mouse_move(p);
    app_.mouse_button(p, 1, true);
    app_.mouse_button(p, 1, false);
    app_.settle();
}

bool Player::move_to(std::string_view name) {
    bool reachable = false;
    const Point p = aim(get(name), reachable);
    app_.mouse_move(p);
    return reachable;
}

void Player::type(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        // A malformed byte sends no key, but decode_utf8 still moves `i` on, so the loop ends.
        if (const std::optional<char32_t> cp = decode_utf8(utf8, i)) {
            app_.key_char(*cp);
        }
    }
}

}  // namespace tk::testing
