/*
 * Keeps a timer registered with its application from construction to destruction, and counts its
 * due time from the application's clock whenever it is enabled or its interval changes.
 */
#include "toolkit/timer.h"

#include "toolkit/application.h"

namespace tk {

Timer::Timer(Application& app, int interval_ms) : app_(app), interval_(interval_ms) {
    app_.add_timer(this);
}

Timer::~Timer() {
    app_.remove_timer(this);
}

void Timer::set_interval(int ms) {
    interval_ = ms;
    if (enabled_) {
        due_ = app_.clock().now() + interval_;
    }
}

void Timer::set_enabled(bool e) {
    if (e == enabled_) {
        return;
    }
    enabled_ = e;
    if (enabled_) {
        due_ = app_.clock().now() + interval_;
    }
}

}  // namespace tk
