// What the tests need of the system beyond the game's own toolkit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace wsparcie {

// Makes a named pipe at `p`; false where the system has no such thing in a folder.
bool zrob_potok(const std::filesystem::path& p);
// A special file standing where a file should be (a link to a device); false where it cannot.
bool zrob_urzadzenie(const std::filesystem::path& p);
// Sets a variable of the environment.
void ustaw_zmienna(const char* nazwa, const char* wartosc);

}  // namespace wsparcie

namespace wsparcie {

// What the system's own Windows-1250 converter makes of one byte: false when there is no
// converter; `przypisany` false for a byte with no character.
bool cp1250_systemu(unsigned char bajt, std::string& utf8, bool& przypisany);

}  // namespace wsparcie

// A TCP connection of the tests' HTTP client, by the system's own sockets.
namespace wsparcie::tcp {

// Connects from the address `skad` to 127.0.0.1:`port` (sending gives up after 2 s); the
// socket, or -1.
int polacz(const std::string& skad, int port);
void zamknij(int fd);
// Bytes sent or read; 0 or less when the connection is gone.
long wyslij(int fd, const char* bajty, std::size_t ile);
long czytaj(int fd, char* bajty, std::size_t ile);
// Whether something can be read (or the peer has closed) within `ms`.
bool czekaj(int fd, int ms);

}  // namespace wsparcie::tcp
