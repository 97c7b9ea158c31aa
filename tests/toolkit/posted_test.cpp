// Events posted from other threads into the loop, and values published to other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "toolkit/application.h"
#include "toolkit/published.h"
#include "toolkit/testing/headless.h"

namespace tk {
namespace {

// Eight threads post 100 events each. Events of different threads may mix freely; only the order
// within one thread is checked.
TEST(Posted, EventsFromManyThreadsRunOnTheLoopsThreadInOrderPerThread) {
    testing::HeadlessBackend backend;
    Application app(backend);
    const std::thread::id petla = std::this_thread::get_id();
    std::vector<std::pair<int, int>> przebieg;  // touched only on the loop's thread
    std::atomic<bool> obcy_watek{false};
    std::vector<std::thread> watki;
    for (int w = 0; w < 8; ++w) {
        watki.emplace_back([&, w] {
            for (int i = 0; i < 100; ++i) {
                // w and i are copied because the event may run after the posting loop has moved
                // on.
                app.post([&, w, i] {
                    if (std::this_thread::get_id() != petla) {
                        obcy_watek = true;
                    }
                    przebieg.emplace_back(w, i);
                });
            }
        });
    }
    std::size_t uruchomione = 0;
    // The limit on rounds turns a lost event into a failed count instead of an endless loop.
    for (int proby = 0; proby < 1000 && uruchomione < 800; ++proby) {
        app.wait_posted(10);
        uruchomione += app.run_posted();
    }
    for (std::thread& t : watki) {
        t.join();
    }
    EXPECT_EQ(uruchomione, 800U);
    EXPECT_FALSE(obcy_watek);
    // Starting at -1 makes 0 the first number expected from each thread. With no gaps and 800
    // events in all, each ran exactly once.
    std::vector<int> ostatni(8, -1);
    for (auto [w, i] : przebieg) {
        EXPECT_EQ(i, ostatni[w] + 1);
        ostatni[w] = i;
    }
    EXPECT_EQ(app.run_posted(), 0U);
}

TEST(Posted, TerminateStopsTheRestOfTheBatch) {
    testing::HeadlessBackend backend;
    Application app(backend);
    int ran = 0;
    app.post([&] { ++ran; });
    app.post([&] { app.terminate(); });
    app.post([&] { ++ran; });
    // The terminating event counts as run, so the result is 2 while ran stays at 1.
    EXPECT_EQ(app.run_posted(), 2U);
    EXPECT_EQ(ran, 1);
}

TEST(Published, ReadersSeeEachNewValueAndWaitWithALimit) {
    Published<int> p;
    EXPECT_EQ(p.get(), nullptr);
    // Taken before the reader starts, so a value published before it begins to wait still counts
    // as newer.
    const std::uint32_t v0 = p.version();
    EXPECT_EQ(p.wait_newer(v0, 20), v0);  // nothing new: the wait ends at its limit
    std::promise<int> seen;
    std::thread reader([&] {
        const std::uint32_t v = p.wait_newer(v0, 5000);
        // -1 stands for a wait that ended without a new value.
        seen.set_value(v != v0 && p.get() ? *p.get() : -1);
    });
    p.publish(std::make_shared<const int>(42));
    // The promise keeps its value, so the reader may set it before the future is fetched.
    auto f = seen.get_future();
    ASSERT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(f.get(), 42);
    reader.join();

    // close() may come before or after this wait begins; join() needs it to end either way.
    std::thread closing([&] { p.wait_newer(p.version(), 60000); });
    p.close();
    closing.join();  // close() wakes a reader that would otherwise wait a minute
    EXPECT_TRUE(p.closed());
}

}  // namespace
}  // namespace tk
