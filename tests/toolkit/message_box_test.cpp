// The message box: wrapping, and the real box driven through the key and mouse dispatch while
// the loop waits (headless backend with boxes shown).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/keys.h"
#include "toolkit/message_box.h"
#include "toolkit/testing/headless.h"
#include "toolkit/utf8.h"

namespace {

using tk::Point;
using tk::Rect;

// Ten pixels per character, so that widths are easy to reason about.
int ten_per_letter(std::string_view s) {
    int n = 0;
    std::size_t i = 0;
    // decode_utf8 moves i past one whole character, so characters are counted and not bytes:
    // "„źdź" is 8 bytes long but measures 40.
    while (i < s.size()) {
        tk::decode_utf8(s, i);
        ++n;
    }
    return 10 * n;
}

// A line takes words while they fit: at width 80, "Ala ma kota" would need 110, so the break comes
// after "Ala ma" (60). A word wider than the line starts on a line of its own and is cut there, as
// the ten letters of "żółwiożółw" become 5 and 5 at width 50. Repeated spaces shrink to one,
// "\r\n" ends a line just as "\n" does, and an empty text still gives one empty line.
TEST(WrapText, BreaksBetweenWordsAtOwnLineEndsAndCutsOnlyWordsTooLong) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"Krótki tekst", 200, {"Krótki tekst"}},
        {"Ala ma kota i psa", 80, {"Ala ma", "kota i", "psa"}},
        {"jeden  dwa", 200, {"jeden dwa"}},
        {"pierwsza\ndruga\r\n\ntrzecia", 200, {"pierwsza", "druga", "", "trzecia"}},
        {"„źdźbło”", 40, {"„źdź", "bło”"}},
        {"a żółwiożółw b", 50, {"a", "żółwi", "ożółw", "b"}},
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tk::wrap_text(c.text, c.width, ten_per_letter), c.lines) << c.text;
        // The width limit is checked apart from the expected lines, so a case written with too
        // long a line fails as well.
        for (const std::string& l : tk::wrap_text(c.text, c.width, ten_per_letter)) {
            EXPECT_LE(ten_per_letter(l), c.width) << l;
        }
    }
}

constexpr Rect kScreen{0, 0, 1024, 768};

// A started application with a form that records each key and click reaching it; an empty log
// therefore means that the box kept all input to itself. The members are initialised in the order
// written: app needs backend, player needs both, and main is created through app.
struct Screen {
    tk::testing::HeadlessBackend backend{{kScreen.w, kScreen.h}};
    tk::Application app{backend};
    tk::testing::Player player{app, backend};
    tk::Form& main = app.create_main_form("main", {49, 55, 79});
    std::vector<std::string> log;

    Screen() {
        backend.show_boxes = true;
        auto& under = main.add<tk::Picture>("under");
        under.set_bounds(kScreen);
        // This handler and the key handler below capture this, so a Screen has to stay at the
        // address where it was built.
        under.on_click = [this] { log.push_back("click under"); };
        main.key_preview = true;
        main.on_key_press = [this](char32_t) {
            log.push_back("key");
            return true;
        };
        // Boxes asked for before start() are put off until it runs. Starting here makes
        // message_box() open its box and wait within the call itself.
        app.start();
    }
    // Null when no box is open, which the tests use to check that the box has been removed.
    tk::Control* ok() { return app.find("message_ok"); }
};

const char* const kPolish =
    "Zażółć gęślą jaźń. ZAŻÓŁĆ GĘŚLĄ JAŹŃ. Plik „pytania.pdm” – ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ.";

// message_box() returns only once the box is answered, so the player has to act from inside
// on_wait. An act that leaves the box open makes the loop wait again, and the number of waits thus
// tells which act answered it.
TEST(MessageBox, AnsweredByEnterSpaceEscAndOkButNotBesideIt) {
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Screen&)> act;  // what the player does while the box waits
        int waits;                         // waits until the box is answered
    };
    // One word without a single place to break, so the wrapping has to cut it.
    const std::string long_text(600, 'x');
    const std::vector<Case> cases{
        {"Enter", "Krótki tekst.", [](Screen& s) { s.player.key(tk::keys::Enter); }, 1},
        {"Space", kPolish, [](Screen& s) { s.player.key(tk::keys::Space); }, 1},
        {"Esc", long_text, [](Screen& s) { s.player.key(tk::keys::Escape); }, 1},
        {"click on OK", "Tekst", [](Screen& s) { EXPECT_TRUE(s.player.click("message_ok")); }, 1},
        {"other keys, then Enter", "Tekst",
         [](Screen& s) { s.player.type(s.backend.waits.size() == 1 ? "a1-+" : "\r"); }, 2},
        {"click beside OK, on the panel and behind it, then Enter", "Tekst",
         [](Screen& s) {
             if (s.backend.waits.size() == 1) {
                 const Rect ok = s.ok()->screen_rect();
                 // Five pixels left of the button. The two clicks after it fall in opposite
                 // corners of the screen, over the picture that would log them if they got
                 // through.
                 s.player.click_at({ok.x - 5, ok.y + 5});
                 s.player.click_at({5, 5});
                 s.player.click_at({kScreen.w - 5, kScreen.h - 5});
             } else {
                 s.player.key(tk::keys::Enter);
             }
         },
         2},
        {"press on OK, release beside it, then Enter", "Tekst",
         [](Screen& s) {
             if (s.backend.waits.size() == 1) {
                 const Rect ok = s.ok()->screen_rect();
                 // Press and release are sent separately because they happen at different places:
                 // the release is 22 pixels to the left of the press, off the button, and must not
                 // count as a click.
                 s.app.mouse_button({ok.x + 2, ok.y + 2}, 1, true);
                 s.app.mouse_button({ok.x - 20, ok.y + 2}, 1, false);
             } else {
                 s.player.key(tk::keys::Enter);
             }
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh screen for each case, so that waits, messages and log start empty.
        Screen s;
        s.backend.on_wait = [&](tk::Application&) { c.act(s); };
        s.app.message_box("Dukatowo", c.text);
        EXPECT_EQ(static_cast<int>(s.backend.waits.size()), c.waits);
        // The loop waited for input alone: no timer could have woken it.
        for (const auto& w : s.backend.waits) {
            EXPECT_FALSE(w.has_value());
        }
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty log.
        EXPECT_TRUE(s.log.empty()) << s.log.front();
        EXPECT_EQ(s.ok(), nullptr) << "the box is gone";
        // Stops the test here on a wrong count, since the next line reads the first element.
        ASSERT_EQ(s.backend.messages.size(), 1u);
        EXPECT_EQ(s.backend.messages[0].text, c.text);
        // The screen is given back: keys and clicks reach the form again.
        s.player.key('x');
        s.player.click_at({5, 5});
        EXPECT_EQ(s.log, (std::vector<std::string>{"key", "click under"}));
    }
}

TEST(MessageBox, ShowsEveryWordWrappedInsideACentredPanel) {
    struct Case {
        const char* title;
        std::string text;
    };
    const std::vector<Case> cases{
        {"Dukatowo", "Krótki tekst."},
        {"Błąd nr #001!", kPolish},
        {"Tytuł „bardzo” długi, dłuższy niż się mieści w jednym wierszu okienka z komunikatem",
         std::string(kPolish) + " " + kPolish + " " + kPolish},
        {"Dukatowo", "Wiersz pierwszy\nWiersz drugi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Screen s;
        // The panel and its labels exist only while the box is open, so they are examined during
        // the wait, before Enter closes it.
        s.backend.on_wait = [&](tk::Application& app) {
            tk::Control* panel = app.find("message_panel");
            ASSERT_NE(panel, nullptr);
            const Rect p = panel->screen_rect();
            // Halving an odd size drops half a pixel, hence the tolerance of one.
            EXPECT_NEAR(p.x + p.w / 2, kScreen.w / 2, 1);
            EXPECT_NEAR(p.y + p.h / 2, kScreen.h / 2, 1);
            // A rectangle equals its intersection with another only if it lies wholly inside it.
            EXPECT_EQ(p.intersect(kScreen), p);
            std::string shown;
            std::string title;
            for (const auto& [prefix, out, font] :
                 {std::tuple{"message_line_", &shown, app.message_box_style().text_font},
                  std::tuple{"message_title_", &title, app.message_box_style().title_font}}) {
                // The labels are numbered from 1 without gaps, so the first name not found ends
                // the lines.
                for (int i = 1;; ++i) {
                    auto* l = dynamic_cast<tk::Label*>(app.find(prefix + std::to_string(i)));
                    if (l == nullptr) {
                        break;
                    }
                    // Each line lies inside the panel and is narrower than its place.
                    const Rect r = l->screen_rect();
                    EXPECT_EQ(r.intersect(p), r);
                    EXPECT_LE(app.text().measure(l->caption(), font).width, r.w) << l->caption();
                    EXPECT_TRUE(app.text().covers(l->caption(), font)) << l->caption();
                    *out += (out->empty() ? "" : " ") + l->caption();
                }
            }
            std::string words = c.text;
            // The shown lines were joined with single spaces, so a line end in the text has to
            // become a space before the two are compared.
            std::replace(words.begin(), words.end(), '\n', ' ');
            EXPECT_EQ(shown, words);
            EXPECT_EQ(title, c.title);
            s.player.key(tk::keys::Enter);
        };
        s.app.message_box(c.title, c.text);
        // The checks above run only inside a wait; this proves that they ran, and that one Enter
        // was enough.
        EXPECT_EQ(s.backend.waits.size(), 1u);
    }
}

TEST(MessageBox, ATextTallerThanTheScreenIsCutWithAnEllipsis) {
    Screen s;
    std::string many;
    // Words from "słowo0" to "słowo399", far more lines than the screen's height can take.
    for (int i = 0; i < 400; ++i) {
        many += "słowo" + std::to_string(i) + " ";
    }
    s.backend.on_wait = [&](tk::Application& app) {
        const Rect p = app.find("message_panel")->screen_rect();
        EXPECT_EQ(p.intersect(kScreen), p);
        int n = 0;
        std::string last;
        while (auto* l =
                   dynamic_cast<tk::Label*>(app.find("message_line_" + std::to_string(n + 1)))) {
            last = l->caption();
            ++n;
        }
        // The cut must leave a box full of text, not just a line or two with an ellipsis.
        EXPECT_GT(n, 10);
        EXPECT_TRUE(last.ends_with("…")) << last;
        s.player.key(tk::keys::Enter);
    };
    s.app.message_box("Dukatowo", many);
}

TEST(MessageBox, TheButtonShowsPointedAndPressedAndTheBoxIsDrawnOverTheShadedScreen) {
    Screen s;
    // A point near the corner, away from the centred panel, so it shows only what happens to the
    // screen behind.
    const std::uint32_t before = s.player.frame().at(5, 5);
    int frames_before = s.backend.frames;
    s.backend.on_wait = [&](tk::Application& app) {
        auto* ok = dynamic_cast<tk::Picture*>(s.ok());
        const auto normal = ok->image();
        const Rect r = ok->screen_rect();
        s.player.move_to("message_ok");
        const auto pointed = ok->image();
        app.mouse_button({r.x + 3, r.y + 3}, 1, true);
        const auto pressed = ok->image();
        // The button is still held down here: leaving the picture is enough to bring back its
        // normal look.
        s.player.move_to({r.x - 10, r.y});
        EXPECT_EQ(ok->image(), normal);
        // All three pairs are compared, because two differences alone would let the normal and the
        // pressed image be the same.
        EXPECT_NE(normal, pointed);
        EXPECT_NE(pointed, pressed);
        EXPECT_NE(normal, pressed);
        // Drawn before the wait: the screen behind is darkened and the panel is there.
        EXPECT_GT(s.backend.frames, frames_before);
        EXPECT_NE(app.canvas().at(5, 5), before);
        const Rect p = app.find("message_panel")->screen_rect();
        // One pixel in from the panel's left edge, halfway down, compared with the darkened
        // background.
        EXPECT_NE(app.canvas().at(p.x + 1, p.y + p.h / 2), app.canvas().at(5, 5));
        s.player.key(tk::keys::Escape);
    };
    s.app.message_box("Dukatowo", "Tekst");
    // The darkening must go away with the box.
    EXPECT_EQ(s.player.frame().at(5, 5), before);
}

TEST(MessageBox, NoTimerFiresWhileItIsOpenAndALateOneFiresOnceAfter) {
    Screen s;
    tk::Timer t(s.app, 100);
    int ticks = 0;
    t.on_timer = [&] { ++ticks; };
    t.start();
    s.backend.on_wait = [&](tk::Application&) {
        // Ten periods of the timer pass before the box is answered, so it is long overdue when
        // message_box() returns. The missed periods are not made up for: one tick follows, not
        // ten.
        s.backend.virtual_clock().set(s.backend.virtual_clock().now() + 1000);
        s.player.key(tk::keys::Enter);
    };
    s.app.message_box("Dukatowo", "Tekst");
    EXPECT_EQ(ticks, 0);
    s.app.fire_due_timers();
    EXPECT_EQ(ticks, 1);
}

TEST(MessageBox, ClosingTheWindowEndsTheWaitAndNoFurtherBoxOpens) {
    Screen s;
    // No key is pressed: terminate() alone has to end the wait and remove the box.
    s.backend.on_wait = [](tk::Application& app) { app.terminate(); };
    s.app.message_box("Dukatowo", "Pierwszy");
    EXPECT_TRUE(s.app.terminated());
    EXPECT_EQ(s.ok(), nullptr);
    // After termination the call returns without waiting and without recording a message, so both
    // counts stay at 1.
    s.app.message_box("Dukatowo", "Drugi");
    EXPECT_EQ(s.backend.waits.size(), 1u);
    EXPECT_EQ(s.backend.messages.size(), 1u);
}

TEST(MessageBox, ABoxAskedForWhileTheWindowsAreBuiltOpensAfterTheFirstPicture) {
    tk::testing::HeadlessBackend backend{{kScreen.w, kScreen.h}};
    backend.show_boxes = true;
    tk::Application app{backend};
    app.create_main_form("main", {49, 55, 79});
    // Before start() both calls return at once: the messages are recorded, but nothing is drawn or
    // waited for yet.
    app.message_box("Dukatowo", "Pierwszy");
    app.message_box("Dukatowo", "Drugi");
    EXPECT_EQ(backend.messages.size(), 2u) << "told at once";
    EXPECT_EQ(backend.frames, 0);
    std::vector<std::string> shown;
    // Called once for each box, as the second opens only after Enter has answered the first; shown
    // therefore keeps the order of the calls.
    backend.on_wait = [&](tk::Application& a) {
        EXPECT_GE(backend.frames, 1);
        shown.push_back(dynamic_cast<tk::Label*>(a.find("message_line_1"))->caption());
        a.key_char(tk::keys::Enter);
    };
    app.start();
    EXPECT_EQ(shown, (std::vector<std::string>{"Pierwszy", "Drugi"}));
}

TEST(MessageBox, WaitingWithoutAPlayerIsAnErrorNotAHang) {
    Screen s;
    // With no on_wait set nobody could answer, and the headless wait throws. The box must be
    // removed on this way out too.
    EXPECT_THROW(s.app.message_box("Dukatowo", "Tekst"), std::logic_error);
    EXPECT_EQ(s.ok(), nullptr);
}

}  // namespace
