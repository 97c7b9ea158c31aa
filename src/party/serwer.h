// The party server: a small web server on its own thread that serves the host's and the
// audience's pages built into the program, streams the game's snapshots to them, and hands
// their actions and votes to the game's event loop. Nothing here touches the game's state: the
// game runs what the server posts and publishes what the server reads.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "party/migawka.h"
#include "party/ogranicznik.h"
#include "toolkit/clock.h"
#include "toolkit/posted.h"
#include "toolkit/published.h"

namespace httplib {
class Server;
}

namespace impreza {

// What the host's buttons do: the same as the host's keys, plus closing the audience's vote.
enum class Akcja {
    Nowa,
    Dalej,
    A,
    B,
    C,
    D,
    Telefon,
    Publicznosc,
    Fifti,
    Rezygnuj,
    KoniecGlosowania,
    Kwalifikacja  // starts the qualifying round (or another one after a round nobody won)
};
std::optional<Akcja> akcja_z_nazwy(std::string_view nazwa);
std::string_view nazwa_akcji(Akcja a);

// HTTP statuses the game answers with.
inline constexpr int kZrobione = 200;
inline constexpr int kNieTeraz = 409;

// A candidate phone's request in the qualifying round.
struct ProsbaKandydata {
    enum class Co { Stan, Dolacz, Ulozenie };
    Co co = Co::Stan;
    std::string urzadzenie;
    std::string imie;            // Dolacz: the name as typed
    std::uint32_t runda = 0;     // Ulozenie: the round it answers
    std::string kolejnosc;       // Ulozenie: the four letters in the order tapped
    std::int64_t przybycie = 0;  // when it arrived, on the server's clock (Serwer::teraz)
};
struct OdpowiedzGry {
    int status = 200;
    std::string json;
};

// The game's side; all run on the game's thread.
struct Gra {
    std::function<int(Akcja)> akcja;
    // A phone's vote in vote `nr` for answer 0..3; `podlaczone` names the phones whose audience
    // page is open now.
    std::function<int(std::uint32_t nr, const std::string& urzadzenie, int litera,
                      const std::vector<std::string>& podlaczone)>
        glos;
    std::function<OdpowiedzGry(const ProsbaKandydata&)> kandydat;
    // A phone answered ping sent at `wyslano` at `odebrano` (the server's clock).
    std::function<void(const std::string& urzadzenie, std::int64_t wyslano, std::int64_t odebrano)>
        pong;
};

struct UstawieniaSerwera {
    std::string adres = "0.0.0.0";  // all interfaces in party mode; tests use 127.0.0.1
    int port = 8686;                // 0 picks a free port
    std::string token_prowadzacego;
    std::string token_publicznosci;
    int akcji_na_sekunde = 4;  // per host client, and per phone for votes
    int seria = 4;
    int czekaj_na_gre_ms = 3000;    // the game must take an action within this time
    int najwiecej_strumieni = 256;  // open live-update streams at once
    int najwiecej_watkow = 320;
    int najwiecej_telefonow = 2000;  // device cookies handed out in one run
};

class Serwer {
  public:
    // `do_petli` posts an event into the game's loop (from any thread).
    Serwer(UstawieniaSerwera u, std::function<void(tk::PostQueue::Event)> do_petli, Gra gra);
    ~Serwer();
    Serwer(const Serwer&) = delete;
    Serwer& operator=(const Serwer&) = delete;

    // Binds the port and starts the server's thread; false (with the reason in Polish in
    // `blad`) when the port cannot be had.
    bool uruchom(std::string& blad);
    // Stops serving and waits for the server's threads; also done by the destructor.
    void zatrzymaj();
    int port() const { return port_; }
    const UstawieniaSerwera& ustawienia() const { return u_; }

    // The game's thread: the state the pages show now. Never blocks.
    void publikuj(std::shared_ptr<const Migawka> m) { migawki_.publish(std::move(m)); }

    // Phones whose audience page is open now: how many, and which.
    int podlaczone_telefony() const;
    std::vector<std::string> telefony_ze_strona() const;

    // The server's clock (ms), by which requests are stamped on arrival.
    std::int64_t teraz() const { return zegar_.now(); }
    // Sends each of these phones a ping over its page's stream at once; the phone answers
    // straight away and the game hears the round trip through Gra::pong. Any thread.
    void pinguj(const std::vector<std::string>& telefony);

  private:
    enum class Kto { Nikt, Prowadzacy, Publicznosc };
    void trasy();
    int do_gry(std::function<int()> zadanie);
    std::string urzadzenie(const std::string& ciasteczko) const;
    std::string nowe_urzadzenie();

    UstawieniaSerwera u_;
    std::function<void(tk::PostQueue::Event)> do_petli_;
    std::shared_ptr<Gra> gra_;
    std::unique_ptr<httplib::Server> http_;
    std::thread watek_;
    int port_ = 0;
    int gniazdo_ = -1;  // the listening socket, once bound
    std::atomic<bool> zatrzymany_{false};
    std::atomic<bool> nasluch_skonczony_{false};
    tk::Published<Migawka> migawki_;
    tk::SteadyClock zegar_;
    std::atomic<int> strumienie_{0};

    mutable std::mutex mutex_;  // guards what follows
    Ogranicznik ogranicznik_;
    std::unordered_set<std::string> urzadzenia_;
    std::unordered_map<std::string, int> otwarte_strony_;  // device -> open audience streams

    // Pings to send (device -> their numbers) and those sent (number -> device, when).
    struct Ping {
        std::string urzadzenie;
        std::int64_t wyslano = -1;
    };
    std::unordered_map<std::string, std::vector<std::uint32_t>> do_wyslania_;
    std::unordered_map<std::uint32_t, Ping> pingi_;
    std::uint32_t nr_pingu_ = 0;
    std::atomic<std::int64_t> pingi_do_{0};  // streams look for pings often until then
    std::optional<std::uint32_t> wez_ping(const std::string& urzadzenie);
    OdpowiedzGry do_gry_z_trescia(std::function<OdpowiedzGry()> zadanie);
};

}  // namespace impreza
