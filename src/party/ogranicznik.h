// At most a few actions per second per client: a bucket of `seria` actions per client, filled
// again at `na_sekunde` actions per second.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace impreza {

class Ogranicznik {
  public:
    Ogranicznik(int na_sekunde, int seria) : na_sekunde_(na_sekunde), seria_(seria) {}
    // True when the client `kto` may act at time `teraz_ms` (and counts the action).
    bool pozwol(std::string_view kto, std::int64_t teraz_ms);

  private:
    struct Wiadro {
        double zapas = 0;
        std::int64_t kiedy = 0;
    };
    int na_sekunde_;
    int seria_;
    std::unordered_map<std::string, Wiadro> wiadra_;
};

}  // namespace impreza
