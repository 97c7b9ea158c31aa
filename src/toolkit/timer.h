// User-interface timers: fixed interval, enabled flag, a handler run on the one thread.
#pragma once

#include <cstdint>
#include <functional>

namespace tk {

class Application;

class Timer {
  public:
    Timer(Application& app, int interval_ms);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    // Restarts the count from now, also while the timer runs.
    void set_interval(int ms);
    bool enabled() const { return enabled_; }
    // Enabling a stopped timer starts its count from now; enabling a running one changes nothing.
    void set_enabled(bool e);
    void start() { set_enabled(true); }
    void stop() { set_enabled(false); }

    std::function<void()> on_timer;

  private:
    friend class Application;
    Application& app_;
    int interval_;
    bool enabled_ = false;
    std::int64_t due_ = 0;
    std::uint64_t order_ = 0;  // creation order breaks ties between timers due at once
};

}  // namespace tk
