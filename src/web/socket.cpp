// Socket addresses to and from text, the same on every system; the system's headers come from
// web/<system>/socket_system.h.
#include "web/socket.h"

#include <cstdint>
#include <cstring>

#include "socket_system.h"  // web/<system>/

namespace web::socket {

// The buffer starts zeroed, so a family that is neither IPv4 nor IPv6 leaves it untouched and
// comes back as an empty string, the same as a null address.
std::string address_text(const sockaddr* a) {
    char text[INET6_ADDRSTRLEN] = {};
    if (a == nullptr) {
        return {};
    }
    if (a->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(a);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
    } else if (a->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
    }
    return text;
}

bool fill_address(const std::string& text, int port, void* out, bool& v6) {
    v6 = text.find(':') != std::string::npos;
    if (v6) {
        // Built as a local of the right type and copied at the end, so `out` may be plain bytes
        // and stays unwritten when the text fails to parse.
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        a.sin6_port = htons(static_cast<std::uint16_t>(port));
        if (inet_pton(AF_INET6, text.c_str(), &a.sin6_addr) != 1) {
            return false;
        }
        std::memcpy(out, &a, sizeof a);
        return true;
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (inet_pton(AF_INET, text.c_str(), &a.sin_addr) != 1) {
        return false;
    }
    std::memcpy(out, &a, sizeof a);
    return true;
}

}  // namespace web::socket
