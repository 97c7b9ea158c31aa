#include "party/tokeny.h"

#include <array>
#include <cstdint>

#include "toolkit/system.h"

namespace impreza {

std::string nowy_token() {
    std::array<std::uint8_t, 16> bajty{};
    tk::random_bytes(bajty);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string t;
    for (std::uint8_t b : bajty) {
        t += kHex[b >> 4];
        t += kHex[b & 15];
    }
    return t;
}

bool token_zgodny(std::string_view podany, std::string_view wlasciwy) {
    // Every byte of the right token is looked at whatever the given one holds.
    unsigned roznica = podany.size() == wlasciwy.size() ? 0U : 1U;
    for (std::size_t i = 0; i < wlasciwy.size(); ++i) {
        const unsigned char p = i < podany.size() ? static_cast<unsigned char>(podany[i]) : 0;
        roznica |= p ^ static_cast<unsigned char>(wlasciwy[i]);
    }
    // An empty right token matches nothing, not even an empty given one.
    return roznica == 0 && !wlasciwy.empty();
}

}  // namespace impreza
