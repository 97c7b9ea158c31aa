// The server's sockets on Windows (Winsock). The library holds its listening port alone there
// (SO_EXCLUSIVEADDRUSE), so a second game is told the port is taken.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdint>
#include <cstring>

#include "web/socket.h"

namespace web::socket {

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

void close(int fd) {
    ::closesocket(static_cast<SOCKET>(fd));
}

void cut(int fd) {
    ::shutdown(static_cast<SOCKET>(fd), SD_BOTH);
}

void give_up_after(int fd, int ms) {
    // TCP_MAXRT (not in every set of headers): how long, in whole seconds, unacknowledged
    // data may wait before the connection is given up.
    constexpr int kMaxRetransmitSeconds = 5;
    DWORD seconds = static_cast<DWORD>((ms + 999) / 1000);
    ::setsockopt(static_cast<SOCKET>(fd), IPPROTO_TCP, kMaxRetransmitSeconds,
                 reinterpret_cast<const char*>(&seconds), sizeof seconds);
}

}  // namespace web::socket
