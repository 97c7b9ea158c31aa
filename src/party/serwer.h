// The party server: serves the host's and the audience's pages built into the program, streams
// the game's state to them, and hands their actions and votes to the game's event loop.
// Nothing here touches the game's state: the game runs what the server posts and publishes
// what the server reads. The connections are served by the web layer's own threads, and one
// more thread sends the pages what changed, at most ten times a second.
//
// One phone runs the party: the first to open the host's address pairs with it (a cookie only
// it holds), and the address alone lets no other phone in until the computer asks for a fresh
// one. Each audience phone gets one identity that it keeps across reloads, and by default one
// phone of an address votes in a round.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "party/migawka.h"
#include "toolkit/clock.h"
#include "toolkit/posted.h"
#include "toolkit/published.h"
#include "web/limiter.h"
#include "web/server.h"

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
    // A phone has paired as the host's: the television stops showing the host's code.
    std::function<void()> sparowano;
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
    int akcji_na_sekunde = 4;  // per host, and per phone for votes
    int seria = 4;
    int strumienie_publicznosci = 512;  // audience pages open at once
    int strumienie_prowadzacego = 3;    // the host's pages (a new one ends the oldest)
    int glosujacych_z_adresu = 1;       // phones of one network address that vote in a round
    web::Limits limity;
};

class Serwer {
  public:
    // `do_petli` posts an event into the game's loop (from any thread).
    Serwer(UstawieniaSerwera u, std::function<void(tk::PostQueue::Event)> do_petli, Gra gra);
    ~Serwer();
    Serwer(const Serwer&) = delete;
    Serwer& operator=(const Serwer&) = delete;

    // Binds the port and starts serving; false (with the reason in Polish in `blad`) when the
    // port cannot be had.
    bool uruchom(std::string& blad);
    // Stops serving and waits for the server's threads; also done by the destructor.
    void zatrzymaj();
    int port() const { return port_; }
    const UstawieniaSerwera& ustawienia() const { return u_; }

    // The game's thread: the state the pages show now. Never blocks.
    void publikuj(std::shared_ptr<const Migawka> m) { migawki_.publish(std::move(m)); }

    // Ends the host's pairing and makes a fresh host's code (its token), which the next phone
    // to open it pairs with; the old phone's pages are closed.
    std::string nowy_kod_prowadzacego();
    std::string token_prowadzacego() const;
    bool sparowany() const;

    // Phones whose audience page is open now: how many, and which.
    int podlaczone_telefony() const;
    std::vector<std::string> telefony_ze_strona() const;
    // Open pages' streams: the host's and the audience's.
    int strumienie_prowadzacego() const;
    int strumienie_publicznosci() const;
    // Closes every page's stream (the pages connect again by themselves).
    void rozlacz_strony();

    // The server's clock (ms), by which requests are stamped on arrival.
    std::int64_t teraz() const { return zegar_.now(); }
    // Sends each of these phones a ping over its page's stream at once; the phone answers
    // straight away and the game hears the round trip through Gra::pong. Any thread.
    void pinguj(const std::vector<std::string>& telefony);

  private:
    struct Strona {
        std::shared_ptr<web::Stream> strumien;
        bool prowadzacy = false;
        std::string telefon;
    };
    void obsluz(const web::Request& req, const web::Reply& odp);
    void prowadzacy(const web::Request& req, const web::Reply& odp, std::string_view reszta);
    void publicznosc(const web::Request& req, const web::Reply& odp, std::string_view reszta);
    void strumien(const web::Request& req, const web::Reply& odp, bool prowadzacy,
                  std::string telefon);
    void do_gry(const web::Reply& odp, std::function<int()> zadanie);
    std::string urzadzenie(const web::Request& req);
    std::string nowe_urzadzenie(const std::string& adres);
    bool prowadzacy_ma_adres(std::string_view adres) const;
    void pchaj();

    UstawieniaSerwera u_;
    std::function<void(tk::PostQueue::Event)> do_petli_;
    std::shared_ptr<Gra> gra_;
    std::unique_ptr<web::Server> http_;
    int port_ = 0;
    std::atomic<bool> zatrzymany_{false};
    tk::Published<Migawka> migawki_;
    tk::SteadyClock zegar_;
    std::thread pchacz_;

    mutable std::mutex mutex_;  // guards what follows
    std::string token_prowadzacego_;
    std::string para_;                // the paired host phone's cookie; empty: not paired
    std::string adres_prowadzacego_;  // the network address it was last seen at
    web::Limiter ogranicznik_;
    std::unordered_map<std::string, std::string> urzadzenia_;            // identity -> address
    std::unordered_map<std::string, std::deque<std::string>> z_adresu_;  // address -> identities
    std::uint32_t runda_ = 0;  // the vote the per-address voters below belong to
    std::unordered_map<std::string, std::vector<std::string>> glosujacy_;  // address -> identities
    std::unordered_map<std::string, int> otwarte_strony_;  // device -> open audience streams
    std::vector<Strona> strony_;
    Pola ostatnie_prowadzacego_;  // what the pages were last sent
    Pola ostatnie_publicznosci_;

    // Pings sent and not answered yet: number -> the phone and when it went out.
    struct Ping {
        std::string urzadzenie;
        std::int64_t wyslano = 0;
    };
    std::unordered_map<std::uint32_t, Ping> pingi_;
    std::uint32_t nr_pingu_ = 0;
    void kandydat(const web::Request& req, const web::Reply& odp, std::string_view reszta);
    // With mutex_ held: a phone past its limit of actions gets 429 (true), others go on.
    bool za_szybko(const std::string& klucz, const web::Reply& odp);
};

}  // namespace impreza
