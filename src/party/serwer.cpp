#include "party/serwer.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <vector>

#include "party/strony.h"
#include "party/tokeny.h"

namespace impreza {

namespace {

constexpr std::array<std::string_view, 12> kNazwyAkcji{"nowa",
                                                       "dalej",
                                                       "A",
                                                       "B",
                                                       "C",
                                                       "D",
                                                       "telefon",
                                                       "publicznosc",
                                                       "fifti",
                                                       "rezygnuj",
                                                       "koniec_glosowania",
                                                       "kwalifikacja"};

constexpr std::size_t kNajwiekszaTresc = 1024;  // bytes of a request body
constexpr int kPodtrzymanieMs = 15000;          // a comment line keeps an idle stream open
constexpr std::string_view kCiasteczko = "dk_tel=";
constexpr int kKolejkaPolaczen = 512;
constexpr int kPingiPrzez = 1000;  // ms after the last call of pinguj that streams look for pings
constexpr int kCzestoMs = 20;      // how often a stream looks for a ping meanwhile

// Threads started as connections need them, up to a limit: an idle party keeps only a few, and
// every open live-update stream holds one.
class Watki : public httplib::TaskQueue {
  public:
    explicit Watki(std::size_t najwiecej) : najwiecej_(najwiecej) {}
    ~Watki() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        {
            const std::lock_guard lock(mutex_);
            zadania_.push_back(std::move(fn));
            if (zadania_.size() > wolne_ && watki_.size() < najwiecej_) {
                watki_.emplace_back([this] { pracuj(); });
            }
        }
        jest_praca_.notify_one();
    }

    void shutdown() override {
        {
            const std::lock_guard lock(mutex_);
            koniec_ = true;
        }
        jest_praca_.notify_all();
        for (std::thread& t : watki_) {
            if (t.joinable()) {
                t.join();
            }
        }
    }

  private:
    void pracuj() {
        for (;;) {
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                ++wolne_;
                jest_praca_.wait(lock, [&] { return koniec_ || !zadania_.empty(); });
                --wolne_;
                if (zadania_.empty()) {
                    return;
                }
                fn = std::move(zadania_.front());
                zadania_.pop_front();
            }
            fn();
        }
    }

    std::size_t najwiecej_;
    std::mutex mutex_;
    std::condition_variable jest_praca_;
    std::deque<std::function<void()>> zadania_;
    std::vector<std::thread> watki_;
    std::size_t wolne_ = 0;
    bool koniec_ = false;
};

// The path after the token: "/h/<token>/reszta" gives the kind, the token and "reszta".
struct Sciezka {
    char rodzaj = 0;  // 'h' host, 'a' audience
    std::string_view token;
    std::string_view reszta;
};

std::optional<Sciezka> rozbierz(std::string_view p) {
    if (p.size() < 4 || p[0] != '/' || (p[1] != 'h' && p[1] != 'a') || p[2] != '/') {
        return std::nullopt;
    }
    Sciezka s;
    s.rodzaj = p[1];
    p.remove_prefix(3);
    const std::size_t ukosnik = p.find('/');
    s.token = p.substr(0, ukosnik);
    s.reszta = ukosnik == std::string_view::npos ? std::string_view() : p.substr(ukosnik + 1);
    return s;
}

void naglowki_strony(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
                   "connect-src 'self'; img-src data:; base-uri 'none'; form-action 'none'; "
                   "frame-ancestors 'none'");
}

void tresc(httplib::Response& res, int status, std::string body = {},
           const char* typ = "application/json; charset=utf-8") {
    res.status = status;
    naglowki_strony(res);
    if (!body.empty()) {
        res.set_content(std::move(body), typ);
    }
}

}  // namespace

std::optional<Akcja> akcja_z_nazwy(std::string_view nazwa) {
    for (std::size_t i = 0; i < kNazwyAkcji.size(); ++i) {
        if (kNazwyAkcji[i] == nazwa) {
            return static_cast<Akcja>(i);
        }
    }
    return std::nullopt;
}

std::string_view nazwa_akcji(Akcja a) {
    return kNazwyAkcji[static_cast<std::size_t>(a)];
}

Serwer::Serwer(UstawieniaSerwera u, std::function<void(tk::PostQueue::Event)> do_petli, Gra gra)
    : u_(std::move(u)),
      do_petli_(std::move(do_petli)),
      gra_(std::make_shared<Gra>(std::move(gra))),
      http_(std::make_unique<httplib::Server>()),
      ogranicznik_(u_.akcji_na_sekunde, u_.seria) {
    migawki_.publish(std::make_shared<const Migawka>());
    trasy();
}

Serwer::~Serwer() {
    zatrzymaj();
}

bool Serwer::uruchom(std::string& blad) {
    const int port = u_.port == 0 ? http_->bind_to_any_port(u_.adres)
                                  : (http_->bind_to_port(u_.adres, u_.port) ? u_.port : -1);
    if (port < 0) {
        blad = "Nie można uruchomić trybu imprezy: port " + std::to_string(u_.port) +
               " jest zajęty albo niedostępny (wybierz inny opcją --port).";
        return false;
    }
    port_ = port;
    // The library listens with a queue of 5 waiting connections; a room of phones voting in
    // the same second would overflow it and wait a second or more for TCP to try again.
    if (gniazdo_ >= 0) {
        ::listen(gniazdo_, kKolejkaPolaczen);
    }
    watek_ = std::thread([this] {
        http_->listen_after_bind();
        nasluch_skonczony_ = true;
    });
    return true;
}

void Serwer::zatrzymaj() {
    if (zatrzymany_.exchange(true)) {
        return;
    }
    migawki_.close();
    // The library's stop() does nothing before its loop has started: a game closed at once
    // after starting must wait for that, or its server would never stop.
    for (int i = 0; i < 5000 && watek_.joinable() && !http_->is_running() && !nasluch_skonczony_;
         ++i) {
        zegar_.sleep(1);
    }
    http_->stop();
    if (watek_.joinable()) {
        watek_.join();
    }
}

int Serwer::podlaczone_telefony() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(otwarte_strony_.size());
}

std::vector<std::string> Serwer::telefony_ze_strona() const {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> id;
    id.reserve(otwarte_strony_.size());
    for (const auto& [tel, strony] : otwarte_strony_) {
        id.push_back(tel);
    }
    return id;
}

int Serwer::do_gry(std::function<int()> zadanie) {
    return do_gry_z_trescia([zadanie = std::move(zadanie)] {
               return OdpowiedzGry{zadanie(), {}};
           })
        .status;
}

OdpowiedzGry Serwer::do_gry_z_trescia(std::function<OdpowiedzGry()> zadanie) {
    auto obietnica = std::make_shared<std::promise<OdpowiedzGry>>();
    std::future<OdpowiedzGry> wynik = obietnica->get_future();
    do_petli_([obietnica, zadanie = std::move(zadanie)] { obietnica->set_value(zadanie()); });
    // The game answers between two of its handlers; when it is held up (a message box waits
    // for OK), the phone hears so instead of waiting for ever.
    for (int czekano = 0; czekano < u_.czekaj_na_gre_ms && !zatrzymany_; czekano += 50) {
        if (wynik.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready) {
            return wynik.get();
        }
    }
    return {503, {}};
}

void Serwer::pinguj(const std::vector<std::string>& telefony) {
    const std::lock_guard lock(mutex_);
    for (const std::string& tel : telefony) {
        if (!otwarte_strony_.contains(tel)) {
            continue;
        }
        // A phone that has not answered its last pings gets no more: they would only queue.
        std::vector<std::uint32_t>& kolejka = do_wyslania_[tel];
        if (kolejka.size() < 2) {
            kolejka.push_back(++nr_pingu_);
            pingi_[nr_pingu_] = {tel, -1};
        }
    }
    // Pings long unanswered are forgotten.
    if (pingi_.size() > 4096) {
        pingi_.clear();
        do_wyslania_.clear();
    }
    pingi_do_ = zegar_.now() + kPingiPrzez;
}

std::optional<std::uint32_t> Serwer::wez_ping(const std::string& urzadzenie) {
    const std::lock_guard lock(mutex_);
    const auto it = do_wyslania_.find(urzadzenie);
    if (it == do_wyslania_.end() || it->second.empty()) {
        return std::nullopt;
    }
    const std::uint32_t nr = it->second.front();
    it->second.erase(it->second.begin());
    if (const auto p = pingi_.find(nr); p != pingi_.end()) {
        p->second.wyslano = zegar_.now();
        return nr;
    }
    return std::nullopt;
}

std::string Serwer::urzadzenie(const std::string& ciasteczka) const {
    // "a=1; dk_tel=<32 hex>; b=2": only an identifier this run handed out counts.
    std::size_t p = 0;
    while ((p = ciasteczka.find(kCiasteczko, p)) != std::string::npos) {
        if (p == 0 || ciasteczka[p - 1] == ' ' || ciasteczka[p - 1] == ';') {
            const std::string id = ciasteczka.substr(p + kCiasteczko.size(), 32);
            const std::lock_guard lock(mutex_);
            if (urzadzenia_.contains(id)) {
                return id;
            }
        }
        p += kCiasteczko.size();
    }
    return {};
}

std::string Serwer::nowe_urzadzenie() {
    std::string id = nowy_token();
    const std::lock_guard lock(mutex_);
    if (static_cast<int>(urzadzenia_.size()) >= u_.najwiecej_telefonow) {
        return {};
    }
    urzadzenia_.insert(id);
    return id;
}

void Serwer::trasy() {
    httplib::Server& s = *http_;
    s.new_task_queue = [n = static_cast<std::size_t>(u_.najwiecej_watkow)] {
        // The server takes ownership of the queue it is given.
        return std::make_unique<Watki>(n).release();
    };
    // The library's default also sets SO_REUSEPORT, with which a second game would share the
    // port with the first instead of being told it is taken.
    s.set_socket_options([this](socket_t sock) {
        int tak = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &tak, sizeof tak);
        gniazdo_ = sock;
    });
    s.set_payload_max_length(kNajwiekszaTresc);
    s.set_keep_alive_max_count(100);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    // Nothing is logged: the addresses hold the tokens.

    // Every request must name a kind and carry its token; anything else gets 403 and nothing
    // more, before any route or body is looked at.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        const std::optional<Sciezka> p = rozbierz(req.path);
        const std::string& wlasciwy =
            p && p->rodzaj == 'h' ? u_.token_prowadzacego : u_.token_publicznosci;
        if (!p || !token_zgodny(p->token, wlasciwy)) {
            res.status = 403;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
    });

    s.Get("/h/[0-9a-f]{32}/?", [](const httplib::Request&, httplib::Response& res) {
        tresc(res, 200, std::string(strona_prowadzacego()), "text/html; charset=utf-8");
    });
    s.Get("/a/[0-9a-f]{32}/?", [this](const httplib::Request& req, httplib::Response& res) {
        if (urzadzenie(req.get_header_value("Cookie")).empty()) {
            const std::string id = nowe_urzadzenie();
            if (!id.empty()) {
                res.set_header("Set-Cookie", std::string(kCiasteczko) + id +
                                                 "; Path=/; HttpOnly; SameSite=Strict");
            }
        }
        tresc(res, 200, std::string(strona_publicznosci()), "text/html; charset=utf-8");
    });
    s.Get("/h/[0-9a-f]{32}/stan", [this](const httplib::Request&, httplib::Response& res) {
        tresc(res, 200, json_prowadzacego(*migawki_.get()));
    });
    s.Get("/a/[0-9a-f]{32}/stan", [this](const httplib::Request&, httplib::Response& res) {
        tresc(res, 200, json_publicznosci(*migawki_.get()));
    });

    // Live updates: the whole view again after every change, as Server-Sent Events.
    const auto strumien = [this](bool prowadzacy) {
        return [this, prowadzacy](const httplib::Request& req, httplib::Response& res) {
            if (strumienie_.fetch_add(1) >= u_.najwiecej_strumieni) {
                strumienie_.fetch_sub(1);
                tresc(res, 503);
                return;
            }
            std::string tel =
                prowadzacy ? std::string() : urzadzenie(req.get_header_value("Cookie"));
            if (!tel.empty()) {
                const std::lock_guard lock(mutex_);
                otwarte_strony_[tel] += 1;
            }
            naglowki_strony(res);
            auto widziana = std::make_shared<std::optional<std::uint32_t>>();
            auto zapisano = std::make_shared<std::int64_t>(zegar_.now());
            res.set_chunked_content_provider(
                "text/event-stream",
                [this, prowadzacy, widziana, zapisano, tel](std::size_t, httplib::DataSink& sink) {
                    if (migawki_.closed()) {
                        sink.done();
                        return true;
                    }
                    // A ping goes out before anything else: the time it takes is the distance.
                    if (!tel.empty()) {
                        if (const std::optional<std::uint32_t> nr = wez_ping(tel)) {
                            *zapisano = zegar_.now();
                            const std::string ping =
                                "event: ping\ndata: " + std::to_string(*nr) + "\n\n";
                            return sink.write(ping.data(), ping.size());
                        }
                    }
                    const std::uint32_t wersja = migawki_.version();
                    if (*widziana == wersja) {
                        const bool pingi = !tel.empty() && zegar_.now() < pingi_do_;
                        if (migawki_.wait_newer(wersja, pingi ? kCzestoMs : kPodtrzymanieMs) ==
                                wersja &&
                            zegar_.now() - *zapisano >= kPodtrzymanieMs) {
                            *zapisano = zegar_.now();
                            return sink.write(": \n\n", 4);
                        }
                        return true;
                    }
                    *widziana = wersja;
                    *zapisano = zegar_.now();
                    const std::shared_ptr<const Migawka> m = migawki_.get();
                    const std::string dane =
                        "data: " + (prowadzacy ? json_prowadzacego(*m) : json_publicznosci(*m)) +
                        "\n\n";
                    return sink.write(dane.data(), dane.size());
                },
                [this, tel](bool) {
                    strumienie_.fetch_sub(1);
                    if (!tel.empty()) {
                        const std::lock_guard lock(mutex_);
                        if (--otwarte_strony_[tel] <= 0) {
                            otwarte_strony_.erase(tel);
                        }
                    }
                });
        };
    };
    s.Get("/h/[0-9a-f]{32}/zdarzenia", strumien(true));
    s.Get("/a/[0-9a-f]{32}/zdarzenia", strumien(false));

    s.Post("/h/[0-9a-f]{32}/akcja/([a-z_A-D]{1,20})",
           [this](const httplib::Request& req, httplib::Response& res) {
               const std::optional<Akcja> a = akcja_z_nazwy(req.matches[1].str());
               if (!a) {
                   tresc(res, 404);
                   return;
               }
               {
                   const std::lock_guard lock(mutex_);
                   if (!ogranicznik_.pozwol("h" + req.remote_addr, zegar_.now())) {
                       res.set_header("Retry-After", "1");
                       tresc(res, 429);
                       return;
                   }
               }
               const auto gra = gra_;
               tresc(res, do_gry([gra, a] { return gra->akcja(*a); }));
           });
    // The qualifying round: a phone joins by name, tells its state, answers a round, and
    // answers the game's pings.
    const auto kandydat = [this](const httplib::Request& req, httplib::Response& res,
                                 ProsbaKandydata p) {
        p.przybycie = zegar_.now();
        p.urzadzenie = urzadzenie(req.get_header_value("Cookie"));
        if (p.urzadzenie.empty()) {
            tresc(res, 400);
            return;
        }
        if (p.co != ProsbaKandydata::Co::Stan) {
            const std::lock_guard lock(mutex_);
            if (!ogranicznik_.pozwol("a" + p.urzadzenie, zegar_.now())) {
                res.set_header("Retry-After", "1");
                tresc(res, 429);
                return;
            }
        }
        const auto gra = gra_;
        OdpowiedzGry o = do_gry_z_trescia([gra, p = std::move(p)] { return gra->kandydat(p); });
        tresc(res, o.status, std::move(o.json));
    };
    s.Get("/a/[0-9a-f]{32}/kandydat",
          [kandydat](const httplib::Request& req, httplib::Response& res) {
              kandydat(req, res, {});
          });
    s.Post("/a/[0-9a-f]{32}/kandydat",
           [kandydat](const httplib::Request& req, httplib::Response& res) {
               ProsbaKandydata p;
               p.co = ProsbaKandydata::Co::Dolacz;
               p.imie = req.body;
               kandydat(req, res, std::move(p));
           });
    s.Post("/a/[0-9a-f]{32}/ulozenie/([0-9]{1,9})/([A-D]{4})",
           [kandydat](const httplib::Request& req, httplib::Response& res) {
               ProsbaKandydata p;
               p.co = ProsbaKandydata::Co::Ulozenie;
               p.runda = static_cast<std::uint32_t>(std::stoul(req.matches[1].str()));
               p.kolejnosc = req.matches[2].str();
               kandydat(req, res, std::move(p));
           });
    s.Post("/a/[0-9a-f]{32}/pong/([0-9]{1,10})",
           [this](const httplib::Request& req, httplib::Response& res) {
               const std::int64_t odebrano = zegar_.now();
               const std::string tel = urzadzenie(req.get_header_value("Cookie"));
               const auto nr = static_cast<std::uint32_t>(std::stoull(req.matches[1].str()));
               Ping p;
               {
                   const std::lock_guard lock(mutex_);
                   const auto it = pingi_.find(nr);
                   if (it == pingi_.end() || tel.empty() || it->second.urzadzenie != tel ||
                       it->second.wyslano < 0) {
                       tresc(res, 404);
                       return;
                   }
                   p = it->second;
                   pingi_.erase(it);
               }
               const auto gra = gra_;
               do_petli_([gra, p, odebrano] { gra->pong(p.urzadzenie, p.wyslano, odebrano); });
               tresc(res, 204);
           });
    s.Post("/a/[0-9a-f]{32}/glos/([0-9]{1,9})/([A-D])",
           [this](const httplib::Request& req, httplib::Response& res) {
               const std::string tel = urzadzenie(req.get_header_value("Cookie"));
               if (tel.empty()) {
                   tresc(res, 400);
                   return;
               }
               {
                   const std::lock_guard lock(mutex_);
                   if (!ogranicznik_.pozwol("a" + tel, zegar_.now())) {
                       res.set_header("Retry-After", "1");
                       tresc(res, 429);
                       return;
                   }
               }
               const auto nr = static_cast<std::uint32_t>(std::stoul(req.matches[1].str()));
               const int litera = req.matches[2].str()[0] - 'A';
               std::vector<std::string> podlaczone = telefony_ze_strona();
               const auto gra = gra_;
               tresc(res, do_gry([gra, nr, tel, litera, podlaczone = std::move(podlaczone)] {
                         return gra->glos(nr, tel, litera, podlaczone);
                     }));
           });
}

}  // namespace impreza
