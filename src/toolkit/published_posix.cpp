#include "toolkit/published.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

namespace tk::detail {

// The futex of Linux: the wait ends when the word no longer holds `seen` (checked atomically
// by the kernel, so no wake can be missed), when it is woken, or at the time limit.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));

void wait_word(const std::atomic<std::uint32_t>& word, std::uint32_t seen, int timeout_ms) {
    const timespec limit{timeout_ms / 1000, static_cast<long>(timeout_ms % 1000) * 1000000L};
    syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, seen,
            &limit, nullptr, 0);
}

void wake_word(std::atomic<std::uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, INT_MAX,
            nullptr, nullptr, 0);
}

}  // namespace tk::detail
