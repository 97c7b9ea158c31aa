// Timer semantics on the virtual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/testing/headless.h"

namespace {

using tk::Timer;

struct Fixture {
    tk::testing::HeadlessBackend backend;
    tk::Application app{backend};
    std::vector<std::string> log;
    std::int64_t now() { return backend.virtual_clock().now(); }
    void advance(std::int64_t ms) { app.advance_to(backend.virtual_clock(), now() + ms); }
    void note(const char* what) { log.push_back(std::string(what) + "@" + std::to_string(now())); }
};

TEST(Timer, RulesOfStartingRestartingAndTicking) {
    Fixture f;
    Timer t(f.app, 100);
    t.on_timer = [&] { f.note("t"); };

    f.advance(50);
    t.start();  // counts from now: due at 150
    f.advance(60);
    t.start();  // enabling a running timer changes nothing
    f.advance(50);
    EXPECT_EQ(f.log, (std::vector<std::string>{"t@150"}));

    f.advance(40);        // 200
    t.set_interval(100);  // restarts the count while running: due at 300, not 250
    f.advance(99);
    EXPECT_EQ(f.log.size(), 1u);
    f.advance(1);
    EXPECT_EQ(f.log.back(), "t@300");

    t.stop();
    f.advance(1000);
    EXPECT_EQ(f.log.size(), 2u);
    t.start();  // a stopped timer counts from now again
    f.advance(100);
    EXPECT_EQ(f.log.back(), "t@1400");
}

TEST(Timer, HandlersMayStopThemselvesAndStartOthersDueAtTheSameTime) {
    Fixture f;
    Timer a(f.app, 100);
    Timer b(f.app, 100);
    Timer c(f.app, 200);
    a.on_timer = [&] {
        f.note("a");
        a.stop();
        c.start();  // due at 300, together with b's third tick
    };
    b.on_timer = [&] { f.note("b"); };
    c.on_timer = [&] {
        f.note("c");
        c.stop();
    };
    b.start();
    a.start();
    f.advance(350);
    // Ties go by creation order: a (created first) before b; c created after b.
    EXPECT_EQ(f.log, (std::vector<std::string>{"a@100", "b@100", "b@200", "b@300", "c@300"}));
}

TEST(Timer, SleepInAHandlerDelaysTicksWhichThenFireOnceAndKeepTheirBeat) {
    Fixture f;
    Timer slow(f.app, 40);
    Timer beat(f.app, 100);
    slow.on_timer = [&] {
        f.note("slow");
        slow.stop();
        f.app.clock().sleep(250);  // ticks of `beat` at 100, 200 fall due meanwhile
    };
    beat.on_timer = [&] { f.note("beat"); };
    slow.start();
    beat.start();
    f.advance(40);
    // The late beat fires once, right after the sleep, then keeps its 100 ms grid.
    EXPECT_EQ(f.log, (std::vector<std::string>{"slow@40", "beat@290"}));
    f.advance(20);
    EXPECT_EQ(f.log.back(), "beat@300");
}

TEST(Timer, RealLoopPassFiresEachDueTimerOnce) {
    Fixture f;
    Timer t(f.app, 10);
    int ticks = 0;
    t.on_timer = [&] { ++ticks; };
    t.start();
    f.backend.virtual_clock().set(95);  // nine intervals late
    f.app.fire_due_timers();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(f.app.next_due(), 100);
}

TEST(Random, StaysInRangeAndReachesEveryValue) {
    tk::Random r(7);
    std::vector<int> seen(7, 0);
    for (int i = 0; i < 7000; ++i) {
        const int v = r.random(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
        ++seen[static_cast<std::size_t>(v)];
    }
    for (int n : seen) {
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }
    EXPECT_EQ(r.random(1), 0);
    EXPECT_EQ(r.random(0), 0);
}

}  // namespace
