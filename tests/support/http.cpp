/*
 * Speaks HTTP/1.1 over a plain TCP socket and sends the caller's bytes exactly as given. zapytaj()
 * is the whole path: it connects, sends, reads until the server closes or the time is up, and
 * splits what came into status, headers and body. The "Connection: close" written by zadanie()
 * asks the server to end that read; without it the read may last the full limit.
 */
#include "support/http.h"

#include <algorithm>
#include <chrono>

#include "support/system.h"
#include "toolkit/ascii.h"

namespace wsparcie {

namespace {

std::int64_t teraz_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Searches a lower-case copy, whose offsets also hold in `naglowki`, for "\r\nset-cookie:" when
// asked for "Set-Cookie". The leading line break keeps a name from matching inside another name or
// a value. Of repeated headers the first one counts.
std::string Odpowiedz::naglowek(std::string_view nazwa) const {
    const std::string szukane = "\r\n" + tk::ascii_lower(nazwa) + ":";
    const std::string male = tk::ascii_lower(std::string_view(naglowki));
    const std::size_t p = male.find(szukane);
    if (p == std::string::npos) {
        return {};
    }
    std::size_t od = p + szukane.size();
    while (od < naglowki.size() && naglowki[od] == ' ') {
        ++od;
    }
    return naglowki.substr(od, naglowki.find("\r\n", od) - od);
}

Gniazdo::Gniazdo(const std::string& skad, int port) {
    fd_ = tcp::polacz(skad, port);
}

Gniazdo::~Gniazdo() {
    zamknij();
}

Gniazdo& Gniazdo::operator=(Gniazdo&& o) noexcept {
    if (this != &o) {
        zamknij();
        // The source is left with -1, so its destructor does not close the socket taken over here.
        fd_ = std::exchange(o.fd_, -1);
        koniec_ = o.koniec_;
    }
    return *this;
}

void Gniazdo::zamknij() {
    if (fd_ >= 0) {
        tcp::zamknij(fd_);
        fd_ = -1;
    }
}

bool Gniazdo::wyslij(std::string_view bajty) {
    while (fd_ >= 0 && !bajty.empty()) {
        const long n = tcp::wyslij(fd_, bajty.data(), bajty.size());
        if (n <= 0) {
            return false;
        }
        // One send may take only part of the bytes; the loop goes on with the rest.
        bajty.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
}

std::string Gniazdo::czytaj(int ms, const std::function<bool(const std::string&)>& dosc) {
    std::string s;
    const std::int64_t koniec = teraz_ms() + ms;
    // `dosc` is asked before each read, first with an empty string. Whatever was read by the
    // deadline is returned, even if `dosc` never held.
    while (fd_ >= 0 && !(dosc && dosc(s))) {
        const std::int64_t zostalo = koniec - teraz_ms();
        if (zostalo <= 0) {
            break;
        }
        if (!tcp::czekaj(fd_, static_cast<int>(zostalo))) {
            break;
        }
        char buf[16384];
        const long n = tcp::czytaj(fd_, buf, sizeof buf);
        if (n <= 0) {
            break;
        }
        s.append(buf, static_cast<std::size_t>(n));
    }
    return s;
}

bool Gniazdo::zamkniete(int ms) {
    const std::int64_t koniec = teraz_ms() + ms;
    while (fd_ >= 0 && !koniec_) {
        if (!tcp::czekaj(fd_, static_cast<int>(std::max<std::int64_t>(0, koniec - teraz_ms())))) {
            return false;
        }
        // What still arrives is thrown away; only the end of the stream or an error sets
        // `koniec_`.
        char buf[4096];
        koniec_ = tcp::czytaj(fd_, buf, sizeof buf) <= 0;
    }
    return true;
}

std::string zadanie(std::string_view metoda, std::string_view sciezka, int port,
                    const std::vector<std::pair<std::string, std::string>>& naglowki,
                    std::string_view tresc) {
    std::string s = std::string(metoda) + " " + std::string(sciezka) +
                    " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                    "\r\nConnection: close\r\n";
    for (const auto& [n, w] : naglowki) {
        s += n + ": " + w + "\r\n";
    }
    // A POST with no body still states its length, as "Content-Length: 0".
    if (!tresc.empty() || metoda == "POST") {
        s += "Content-Length: " + std::to_string(tresc.size()) + "\r\n";
    }
    return s + "\r\n" + std::string(tresc);
}

Odpowiedz rozbierz_odpowiedz(const std::string& b) {
    Odpowiedz o;
    const std::size_t koniec = b.find("\r\n\r\n");
    if (b.size() < 12 || !b.starts_with("HTTP/1.") || koniec == std::string::npos) {
        return o;
    }
    o.status = std::stoi(b.substr(9, 3));
    // Keeps the line break after the last header, which naglowek() needs to find the end of that
    // value.
    o.naglowki = b.substr(0, koniec + 2);
    o.tresc = b.substr(koniec + 4);
    return o;
}

Odpowiedz zapytaj(const std::string& skad, int port, std::string_view bajty, int ms) {
    Gniazdo g(skad, port);
    if (!g.polaczone() || !g.wyslij(bajty)) {
        return {};
    }
    return rozbierz_odpowiedz(g.czytaj(ms));
}

}  // namespace wsparcie
