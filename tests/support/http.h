// A bare HTTP client over one TCP connection to the game on 127.0.0.1, from any loopback
// address (127.0.0.2, 127.0.0.3, ...), so that a test can be many phones, or a guest who sends
// whatever bytes he likes, as slowly as he likes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wsparcie {

struct Odpowiedz {
    int status = -1;  // -1: no answer
    std::string naglowki;
    std::string tresc;
    // The value of a header of the answer; empty when there is none.
    std::string naglowek(std::string_view nazwa) const;
};

class Gniazdo {
  public:
    // Connects from `skad` to 127.0.0.1:`port` (at most 2 s).
    Gniazdo(const std::string& skad, int port);
    ~Gniazdo();
    Gniazdo(Gniazdo&& o) noexcept : fd_(std::exchange(o.fd_, -1)), koniec_(o.koniec_) {}
    Gniazdo& operator=(Gniazdo&& o) noexcept;
    Gniazdo(const Gniazdo&) = delete;
    Gniazdo& operator=(const Gniazdo&) = delete;

    bool polaczone() const { return fd_ >= 0; }
    bool wyslij(std::string_view bajty);
    // Reads for at most `ms`, until `dosc` holds for what was read or the server closes.
    std::string czytaj(int ms, const std::function<bool(const std::string&)>& dosc = {});
    // The server has closed the connection (or cut it) within `ms`.
    bool zamkniete(int ms);
    void zamknij();

  private:
    int fd_ = -1;
    bool koniec_ = false;  // the server has closed it
};

// A request of HTTP/1.1 with this Host, closing the connection after the answer.
std::string zadanie(std::string_view metoda, std::string_view sciezka, int port,
                    const std::vector<std::pair<std::string, std::string>>& naglowki = {},
                    std::string_view tresc = {});
// Sends `bajty` from `skad` and reads the whole answer (at most `ms`).
Odpowiedz zapytaj(const std::string& skad, int port, std::string_view bajty, int ms = 5000);
Odpowiedz rozbierz_odpowiedz(const std::string& bajty);

}  // namespace wsparcie
