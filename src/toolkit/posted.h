// Events handed to the event loop from other threads (a network server, for example). The loop
// runs them on its own thread, one at a time, between its other handlers, so that the code they
// call needs no lock of its own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace tk {

class PostQueue {
  public:
    using Event = std::function<void()>;

    // Any thread.
    void push(Event e);
    // The loop's thread: everything posted so far, oldest first; the queue is left empty.
    std::vector<Event> take();
    // The loop's thread: waits until something is posted or `ms` milliseconds passed; true when
    // something waits to be run.
    bool wait(int ms);
    std::size_t size() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<Event> events_;
};

}  // namespace tk
