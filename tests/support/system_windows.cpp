#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <cstdlib>

#include "support/system.h"

namespace wsparcie {

// Named pipes live in their own namespace, never in a folder.
bool zrob_potok(const std::filesystem::path&) {
    return false;
}

// A symbolic link is a reparse point, which the files service must refuse whatever it points
// to (here a file of its own folder); making one may need rights a test does not have.
bool zrob_urzadzenie(const std::filesystem::path& p) {
    const std::filesystem::path cel = p.parent_path() / "cel_linku";
    HANDLE h = CreateFileW(cel.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
    }
    if (CreateSymbolicLinkW(p.c_str(), cel.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ==
        0) {
        return false;
    }
    // Wine makes a link that does not show as a reparse point and leads nowhere: not the case
    // to test.
    const DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

void ustaw_zmienna(const char* nazwa, const char* wartosc) {
    ::_putenv_s(nazwa, wartosc);
}

}  // namespace wsparcie

namespace wsparcie {

bool cp1250_systemu(unsigned char bajt, std::string& utf8, bool& przypisany) {
    const char in = static_cast<char>(bajt);
    wchar_t w[4] = {};
    const int n = MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, w, 4);
    // The system maps the unassigned bytes to the control character of the same number (or a
    // private one) instead of refusing them.
    przypisany = n > 0 && !(w[0] >= 0xE000 && w[0] <= 0xF8FF) &&
                 !(bajt >= 0x80 && bajt <= 0x9F && w[0] == bajt);
    char out[8] = {};
    const int m =
        przypisany ? WideCharToMultiByte(CP_UTF8, 0, w, n, out, sizeof out, nullptr, nullptr) : 0;
    utf8.assign(out, static_cast<std::size_t>(m));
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
    static const bool gotowe = [] {
        WSADATA d;
        return WSAStartup(MAKEWORD(2, 2), &d) == 0;
    }();
    if (!gotowe) {
        return -1;
    }
    const SOCKET s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) {
        return -1;
    }
    const DWORD dwie = 2000;
    ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&dwie), sizeof dwie);
    const sockaddr_in z = adres(skad, 0);
    const sockaddr_in do_ = adres("127.0.0.1", port);
    if (::bind(s, reinterpret_cast<const sockaddr*>(&z), sizeof z) != 0 ||
        ::connect(s, reinterpret_cast<const sockaddr*>(&do_), sizeof do_) != 0) {
        ::closesocket(s);
        return -1;
    }
    return static_cast<int>(s);
}

void zamknij(int fd) {
    ::closesocket(static_cast<SOCKET>(fd));
}

long wyslij(int fd, const char* bajty, std::size_t ile) {
    return ::send(static_cast<SOCKET>(fd), bajty, static_cast<int>(ile), 0);
}

long czytaj(int fd, char* bajty, std::size_t ile) {
    return ::recv(static_cast<SOCKET>(fd), bajty, static_cast<int>(ile), 0);
}

bool czekaj(int fd, int ms) {
    WSAPOLLFD p{static_cast<SOCKET>(fd), POLLIN, 0};
    return ::WSAPoll(&p, 1, ms) > 0;
}

}  // namespace wsparcie::tcp
