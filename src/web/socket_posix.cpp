#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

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
    ::close(fd);
}

void cut(int fd) {
    ::shutdown(fd, SHUT_RDWR);
}

void give_up_after(int fd, int ms) {
    unsigned int t = static_cast<unsigned int>(ms);
    ::setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &t, sizeof t);
}

}  // namespace web::socket
