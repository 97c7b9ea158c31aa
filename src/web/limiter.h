// At most a few requests per second per client: a bucket of `burst` requests per client,
// filled again at `per_second` requests per second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace web {

class Limiter {
  public:
    Limiter(int per_second, int burst) : per_second_(per_second), burst_(burst) {}
    // True when the client `who` may act at time `now_ms` (and counts the request).
    bool allow(std::string_view who, std::int64_t now_ms);

  private:
    struct Bucket {
        double left = 0;
        std::int64_t when = 0;
    };
    int per_second_;
    int burst_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace web
