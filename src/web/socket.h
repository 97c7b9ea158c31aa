// What the server needs of the platform's sockets beyond the HTTP library.
#pragma once

#include <string>

struct sockaddr;

namespace web::socket {

// The address of a peer as text: "192.168.1.20", "::1"; empty when it is neither IPv4 nor IPv6.
std::string address_text(const sockaddr* a);
// Writes the socket address of `text` (IPv4 or IPv6 numbers) and `port` into `out` (at least
// 128 bytes); false when `text` is no address. `v6` tells which it is.
bool fill_address(const std::string& text, int port, void* out, bool& v6);
void close(int fd);
// Ends a connection from any thread: the server's loop sees it closed at its next turn.
void cut(int fd);
// Data sent and not acknowledged for `ms` ends the connection: a phone gone from the network
// without a word is noticed by the next heartbeat.
void give_up_after(int fd, int ms);

}  // namespace web::socket
