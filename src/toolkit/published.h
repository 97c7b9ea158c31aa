// A value one thread publishes and other threads read: the publisher swaps in a new immutable
// value and wakes the readers without taking any lock; readers take the latest value and may
// wait, with a time limit, for the next one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace tk {

namespace detail {
// Waits while `word` holds `seen`, at most `timeout_ms`; wakes every waiter on `word`.
void wait_word(const std::atomic<std::uint32_t>& word, std::uint32_t seen, int timeout_ms);
void wake_word(std::atomic<std::uint32_t>& word);
}  // namespace detail

template <class T>
class Published {
  public:
    // The publisher's thread. Never blocks.
    void publish(std::shared_ptr<const T> value) {
        value_.store(std::move(value));
        version_.fetch_add(1);
        detail::wake_word(version_);
    }
    // Wakes every reader for good (the service that reads is stopping).
    void close() {
        closed_ = true;
        version_.fetch_add(1);
        detail::wake_word(version_);
    }

    // Any thread.
    std::shared_ptr<const T> get() const { return value_.load(); }
    std::uint32_t version() const { return version_.load(); }
    bool closed() const { return closed_.load(); }
    // Waits until a value newer than `seen` is published, close() is called or `timeout_ms`
    // passed; returns the version now.
    std::uint32_t wait_newer(std::uint32_t seen, int timeout_ms) const {
        if (version_.load() == seen && !closed_) {
            detail::wait_word(version_, seen, timeout_ms);
        }
        return version_.load();
    }

  private:
    std::atomic<std::shared_ptr<const T>> value_;
    std::atomic<std::uint32_t> version_{0};
    std::atomic<bool> closed_{false};
};

}  // namespace tk
