// The server's sockets on POSIX systems.
#include "socket_system.h"  // web/<system>/
#include "web/socket.h"

namespace web::socket {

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
