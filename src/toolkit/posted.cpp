/*
 * Passes events between threads through one vector guarded by a mutex; take() swaps it out whole,
 * so the caller can run them without holding the lock.
 */
#include "toolkit/posted.h"

#include <chrono>

namespace tk {

void PostQueue::push(Event e) {
    {
        const std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }
    posted_.notify_all();
}

std::vector<PostQueue::Event> PostQueue::take() {
    std::vector<Event> out;
    const std::lock_guard lock(mutex_);
    out.swap(events_);
    return out;
}

bool PostQueue::wait(int ms) {
    std::unique_lock lock(mutex_);
    // Returns at once when events are already queued; a spurious wake goes back to waiting.
    return posted_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !events_.empty(); });
}

std::size_t PostQueue::size() const {
    const std::lock_guard lock(mutex_);
    return events_.size();
}

}  // namespace tk
