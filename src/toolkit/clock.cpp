/*
 * Reads the standard library's steady clock in whole milliseconds and blocks the calling thread
 * for positive sleeps, ignoring zero or less.
 */
#include "toolkit/clock.h"

#include <chrono>
#include <thread>

namespace tk {

std::int64_t SteadyClock::now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void SteadyClock::sleep(int ms) {
    if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
}

}  // namespace tk
