/*
 * Keeps one token bucket per client: the table is pruned first, then the client's bucket is found
 * or made, refilled for the time passed, and charged one action.
 */
#include "party/ogranicznik.h"

#include <algorithm>

namespace impreza {

namespace {
// Clients forgotten at once when the table grows this large (full buckets lose nothing).
constexpr std::size_t kNajwiecejKlientow = 4096;
}  // namespace

bool Ogranicznik::pozwol(std::string_view kto, std::int64_t teraz_ms) {
    if (wiadra_.size() >= kNajwiecejKlientow) {
        std::erase_if(wiadra_, [&](const auto& w) {
            return w.second.zapas + (teraz_ms - w.second.kiedy) * na_sekunde_ / 1000.0 >= seria_;
        });
    }
    auto [it, nowy] = wiadra_.try_emplace(std::string(kto), Wiadro{double(seria_), teraz_ms});
    Wiadro& w = it->second;
    if (!nowy) {
        // At 4 actions per second, 250 ms bring back one action; a clock reading that goes
        // backwards brings back nothing.
        const std::int64_t uplynelo = std::max<std::int64_t>(0, teraz_ms - w.kiedy);
        w.zapas = std::min<double>(seria_, w.zapas + uplynelo * na_sekunde_ / 1000.0);
        w.kiedy = teraz_ms;
    }
    if (w.zapas < 1.0) {
        return false;
    }
    w.zapas -= 1.0;
    return true;
}

}  // namespace impreza
