// Time for the event loop and every timer. The game never reads the system time itself.
#pragma once

#include <cstdint>

namespace tk {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start.
    virtual std::int64_t now() const = 0;
    // Blocks the one thread for `ms` milliseconds; no handler runs meanwhile.
    virtual void sleep(int ms) = 0;
};

// Time that moves only when told to: tests run a whole game in microseconds.
class VirtualClock : public Clock {
  public:
    std::int64_t now() const override { return now_; }
    void sleep(int ms) override {
        if (ms > 0) {
            now_ += ms;
        }
    }
    void set(std::int64_t t) {
        if (t > now_) {
            now_ = t;
        }
    }

  private:
    std::int64_t now_ = 0;
};

// The machine's monotonic time, safe to read from any thread: for services that run beside the
// event loop (the network server's rate limits and waits).
class SteadyClock : public Clock {
  public:
    std::int64_t now() const override;
    void sleep(int ms) override;
};

}  // namespace tk
