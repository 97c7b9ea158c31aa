// Party mode on a headless game: the server on 127.0.0.1 with a free port, HTTP clients for the
// host and the phones, and a way to wait for them while this thread runs the game's loop.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "party/serwer.h"
#include "support/gra.h"
#include "support/http.h"

namespace wsparcie {

class Impreza {
  public:
    // `akcji_na_sekunde` also sets the burst of the limiter.
    // `sparuj`: the host's phone of the harness pairs at once (else a browser may).
    explicit Impreza(Gra& gra, int akcji_na_sekunde = 1000, int czas_glosowania = 20,
                     bool sparuj = true);
    ~Impreza();

    Gra& gra;
    std::unique_ptr<impreza::Serwer> serwer;
    std::string h;  // "/h/<host token>"
    std::string a;  // "/a/<audience token>"

    // The host's phone (127.0.0.1), paired at the start: its cookie and the header actions need.
    httplib::Client klient() const;
    std::string ciasteczko_prowadzacego;
    // Runs `zadanie` on another thread while this one runs the game's loop, as the program's
    // loop would between its handlers (at most about 10 s).
    template <class F>
    auto w_tle(F&& zadanie) {
        auto f = std::async(std::launch::async, std::forward<F>(zadanie));
        for (int i = 0;
             i < 2000 && f.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready;
             ++i) {
            petla(5);
        }
        return f.get();
    }
    // One turn of the loop: waits up to `ms` for posted events and runs them.
    void petla(int ms);
    // A host action's HTTP status (-1 when the request failed).
    int akcja(const std::string& nazwa);
    // These phones keep the audience page open (its event stream) until the server stops;
    // returns once the server counts them all (at most about 10 s).
    void otworz_strony(const std::vector<std::string>& ciasteczka);
    // Phones that opened the audience page, each from an address of its own from 127.0.0.2
    // on: their device cookies ("dk_tel=...").
    std::vector<std::string> telefony(int ile);
    // The address a phone of telefony() is at.
    std::string adres(const std::string& ciasteczko) const;
    // A phone's vote; to be sent from another thread than the loop's.
    int glos(const std::string& ciasteczko, std::uint32_t nr, char litera) const;

  private:
    std::map<std::string, std::string> adresy_;  // cookie -> address
    int nastepny_adres_ = 0;
    std::vector<Gniazdo> strony_;
};

// The loopback address of phone `i` (0, 1, ...): 127.0.0.2 to 127.0.0.250, then again.
std::string adres_telefonu(int i);

// A phone at its own loopback address, `opoznienie` ms away each way: what the game sends
// reaches it that much later, and what it sends reaches the game that much later. It answers
// every ping of the game over its page's stream, after the way there and back.
class Telefon {
  public:
    Telefon(const Impreza& imp, std::string adres, int opoznienie);
    ~Telefon();
    Telefon(const Telefon&) = delete;
    Telefon& operator=(const Telefon&) = delete;

    httplib::Client klient() const;
    httplib::Result post(const std::string& reszta, const std::string& tresc = "") const;
    const std::string& ciasteczko() const { return ciasteczko_; }
    std::string urzadzenie() const { return ciasteczko_.substr(ciasteczko_.find('=') + 1); }
    // Opens the audience page's stream until zamknij() or the server stops.
    void otworz();
    void zamknij();
    // The guest taps the fourth item `mysli` ms after `pokazano` (the question on the
    // television); the answer reaches the game `opoznienie` later. Returns the HTTP status.
    std::future<int> odpowiedz(std::chrono::steady_clock::time_point pokazano, std::uint32_t runda,
                               int mysli, std::string litery);

  private:
    void zdarzenie(const std::string& z);

    const Impreza& imp_;
    std::string adres_;
    int opoznienie_;
    std::string ciasteczko_;
    std::thread strona_;
    std::atomic<bool> koniec_{false};
    std::mutex mutex_;
    std::vector<std::future<void>> pongi_;
};

}  // namespace wsparcie
