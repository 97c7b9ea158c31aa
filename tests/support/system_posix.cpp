/*
 * Gives the tests special files, an environment variable, a one-byte conversion through iconv and
 * IPv4 TCP connections, all by POSIX calls. polacz() opens a connection, and its descriptor serves
 * the other tcp functions until zamknij() closes it.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "support/system.h"

namespace wsparcie {

bool zrob_potok(const std::filesystem::path& p) {
    return ::mkfifo(p.c_str(), 0644) == 0;
}

bool zrob_urzadzenie(const std::filesystem::path& p) {
    std::error_code ec;
    // Reading /dev/zero never reaches an end, so code that takes the link for a plain file would
    // read on forever.
    std::filesystem::create_symlink("/dev/zero", p, ec);
    return !ec;
}

void ustaw_zmienna(const char* nazwa, const char* wartosc) {
    ::setenv(nazwa, wartosc, 1);
}

}  // namespace wsparcie

#include <iconv.h>

namespace wsparcie {

bool cp1250_systemu(unsigned char bajt, std::string& utf8, bool& przypisany) {
    iconv_t cd = ::iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return false;
    }
    char in = static_cast<char>(bajt);
    char out[8] = {};
    char* inp = &in;
    char* outp = out;
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    // For a byte with no character iconv fails and leaves outp at the start, so utf8 becomes
    // empty.
    przypisany = ::iconv(cd, &inp, &in_left, &outp, &out_left) != std::size_t(-1);
    utf8.assign(out, outp);
    ::iconv_close(cd);
    return true;
}

}  // namespace wsparcie

namespace wsparcie::tcp {

namespace {

sockaddr_in adres(const std::string& ip, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, ip.c_str(), &a.sin_addr);
    return a;
}

}  // namespace

int polacz(const std::string& skad, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    const timeval dwie{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &dwie, sizeof dwie);
    // Port 0 lets the system choose the local port; only the source address is fixed.
    const sockaddr_in z = adres(skad, 0);
    const sockaddr_in do_ = adres("127.0.0.1", port);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&z), sizeof z) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr*>(&do_), sizeof do_) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void zamknij(int fd) {
    ::close(fd);
}

long wyslij(int fd, const char* bajty, std::size_t ile) {
    // Without MSG_NOSIGNAL a closed peer would raise SIGPIPE and end the test process.
    return ::send(fd, bajty, ile, MSG_NOSIGNAL);
}

long czytaj(int fd, char* bajty, std::size_t ile) {
    return ::recv(fd, bajty, ile, 0);
}

bool czekaj(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    // A hang-up also makes poll() return above zero; czytaj() then tells it from data.
    return ::poll(&p, 1, ms) > 0;
}

}  // namespace wsparcie::tcp
