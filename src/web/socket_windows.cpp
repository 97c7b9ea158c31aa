// The server's sockets on Windows (Winsock). The library holds its listening port alone there
// (SO_EXCLUSIVEADDRUSE), so a second game is told the port is taken.
#include "socket_system.h"  // web/<system>/
#include "web/socket.h"

namespace web::socket {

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
