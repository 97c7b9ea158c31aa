#include "web/limiter.h"

#include <algorithm>

namespace web {

namespace {
// Clients forgotten at once when the table grows this large (full buckets lose nothing).
constexpr std::size_t kMostClients = 4096;
}  // namespace

bool Limiter::allow(std::string_view who, std::int64_t now_ms) {
    if (buckets_.size() >= kMostClients) {
        std::erase_if(buckets_, [&](const auto& b) {
            return b.second.left + (now_ms - b.second.when) * per_second_ / 1000.0 >= burst_;
        });
    }
    auto [it, fresh] = buckets_.try_emplace(std::string(who), Bucket{double(burst_), now_ms});
    Bucket& b = it->second;
    if (!fresh) {
        const std::int64_t passed = std::max<std::int64_t>(0, now_ms - b.when);
        b.left = std::min<double>(burst_, b.left + passed * per_second_ / 1000.0);
        b.when = now_ms;
    }
    if (b.left < 1.0) {
        return false;
    }
    b.left -= 1.0;
    return true;
}

}  // namespace web
