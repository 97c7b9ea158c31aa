#include <windows.h>

#include "toolkit/published.h"

namespace tk::detail {

// WaitOnAddress: the wait ends when the word no longer holds `seen`, when it is woken, or at the
// time limit; a wake cannot be missed between the check and the wait.
void wait_word(const std::atomic<std::uint32_t>& word, std::uint32_t seen, int timeout_ms) {
    WaitOnAddress(const_cast<std::atomic<std::uint32_t>*>(&word), &seen, sizeof seen,
                  static_cast<DWORD>(timeout_ms));
}

void wake_word(std::atomic<std::uint32_t>& word) {
    WakeByAddressAll(&word);
}

}  // namespace tk::detail
