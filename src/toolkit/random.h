// The program's one random generator.
#pragma once

#include <cstdint>
#include <random>

namespace tk {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    // A whole number uniform over 0..n-1 (0 when n < 2), without modulo bias.
    int random(int n) {
        if (n < 2) {
            return 0;
        }
        const std::uint64_t range = static_cast<std::uint64_t>(n);
        const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % range;
        std::uint64_t v = 0;
        do {
            v = engine_();
        } while (v >= limit);
        return static_cast<int>(v % range);
    }

  private:
    std::mt19937_64 engine_;
};

}  // namespace tk
