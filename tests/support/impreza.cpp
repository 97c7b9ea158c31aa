/*
 * Sets up a party server for a headless game and plays the host's and the guests' phones against
 * it. The server calls the game through the functions in `strona_gry` and posts events to its
 * loop, which turns only while a thread calls petla(). So w_tle() sends a request from another
 * thread while the calling thread keeps the loop going. Impreza works with cookies and raw sockets
 * and adds no delay; Telefon is a phone with a stream thread of its own and a simulated delay.
 */
#include "support/impreza.h"

#include "party/tokeny.h"

namespace wsparcie {

Impreza::Impreza(Gra& g, int akcji_na_sekunde, int czas_glosowania, bool sparuj) : gra(g) {
    impreza::UstawieniaSerwera su;
    su.adres = "127.0.0.1";
    su.port = 0;
    su.token_prowadzacego = impreza::nowy_token();
    su.token_publicznosci = impreza::nowy_token();
    su.akcji_na_sekunde = akcji_na_sekunde;
    su.seria = akcji_na_sekunde;
    impreza::Gra strona_gry;
    strona_gry.akcja = [this](impreza::Akcja x) { return gra.f1().akcja_z_telefonu(x); };
    strona_gry.glos = [this](std::uint32_t nr, const std::string& tel, int litera,
                             const std::vector<std::string>& podlaczone) {
        return gra.f1().glos_z_telefonu(nr, tel, litera, podlaczone);
    };
    strona_gry.kandydat = [this](const impreza::ProsbaKandydata& p) {
        return gra.f1().prosba_kandydata(p);
    };
    strona_gry.pong = [this](const std::string& tel, std::int64_t wyslano, std::int64_t odebrano) {
        gra.f1().pong_kandydata(tel, wyslano, odebrano);
    };
    strona_gry.sparowano = [this] { gra.f1().publikuj_migawke(); };
    serwer = std::make_unique<impreza::Serwer>(
        su, [this](tk::PostQueue::Event e) { gra.app().post(std::move(e)); }, strona_gry);
    std::string blad;
    // The port is asked for as 0, so the real one is known only after a successful start; the
    // addresses below are built from serwer->port() for that reason.
    if (!serwer->uruchom(blad)) {
        throw std::runtime_error(blad);
    }
    h = "/h/" + su.token_prowadzacego;
    a = "/a/" + su.token_publicznosci;
    const std::string adres = "http://127.0.0.1:" + std::to_string(serwer->port());
    gra.f1().wlacz_impreze(*serwer, czas_glosowania, adres + h, adres + a);
    if (!sparuj) {
        return;
    }
    // The host's phone pairs: the first to open the host's page.
    const std::string strona = w_tle([&] {
        return zapytaj("127.0.0.1", serwer->port(), zadanie("GET", h + "/", serwer->port()))
            .naglowek("Set-Cookie");
    });
    // Keeps only the name and value of the cookie: "x=1; Path=/" becomes "x=1". With no header it
    // stays empty.
    ciasteczko_prowadzacego = strona.substr(0, strona.find(';'));
}

std::string adres_telefonu(int i) {
    // i = 248 gives 2 + 248 = 250 and i = 249 gives 2 + 0 = 2, so the 250th phone shares the
    // address of the first.
    return "127.0.0." + std::to_string(2 + i % 249);
}

// The server stops first, while the members its callbacks reach through `this` still exist. The
// game is only referenced and outlives this object, so its hook is emptied at the end.
Impreza::~Impreza() {
    serwer->zatrzymaj();  // closes the pages' streams
    strony_.clear();
    gra.app().on_settled = nullptr;
}

void Impreza::otworz_strony(const std::vector<std::string>& ciasteczka) {
    // Counted before the new pages open, or they would be counted twice: with 3 phones connected
    // and 2 cookies given, the wait below is for 5.
    const int oczekiwane = serwer->podlaczone_telefony() + static_cast<int>(ciasteczka.size());
    w_tle([&] {
        for (const std::string& c : ciasteczka) {
            Gniazdo g(adres(c), serwer->port());
            g.wyslij(zadanie("GET", a + "/zdarzenia", serwer->port(), {{"Cookie", c}}));
            // The first event shows that the stream is running. The socket then moves into
            // `strony_`, because its destructor would close the page at the end of this turn.
            g.czytaj(5000,
                     [](const std::string& s) { return s.find("data: ") != std::string::npos; });
            strony_.push_back(std::move(g));
        }
        return 0;
    });
    for (int i = 0; i < 2000 && serwer->podlaczone_telefony() < oczekiwane; ++i) {
        petla(5);
    }
}

httplib::Client Impreza::klient() const {
    httplib::Client c("127.0.0.1", serwer->port());
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(5, 0);
    c.set_default_headers({{"Cookie", ciasteczko_prowadzacego}, {"X-Dukatowo", "1"}});
    return c;
}

void Impreza::petla(int ms) {
    gra.app().wait_posted(ms);
    gra.gracz().run_posted();
}

int Impreza::akcja(const std::string& nazwa) {
    // Sent from another thread, since this one has to go on running the events that the server
    // posts.
    const httplib::Result r = w_tle([&] { return klient().Post(h + "/akcja/" + nazwa); });
    return r ? r->status : -1;
}

std::vector<std::string> Impreza::telefony(int ile) {
    std::vector<std::string> c;
    for (int i = 0; i < ile; ++i) {
        // The counter goes on between calls, so a second call continues with the next addresses
        // instead of reusing the first ones.
        const std::string skad = adres_telefonu(nastepny_adres_++);
        const std::string s = zapytaj(skad, serwer->port(), zadanie("GET", a + "/", serwer->port()))
                                  .naglowek("Set-Cookie");
        c.push_back(s.substr(0, s.find(';')));
        // Remembered so that glos() and otworz_strony() send from the same address that received
        // the cookie.
        adresy_[c.back()] = skad;
    }
    return c;
}

std::string Impreza::adres(const std::string& ciasteczko) const {
    const auto it = adresy_.find(ciasteczko);
    // A cookie that did not come from telefony(), such as the host's, is sent from 127.0.0.1.
    return it == adresy_.end() ? "127.0.0.1" : it->second;
}

int Impreza::glos(const std::string& ciasteczko, std::uint32_t nr, char litera) const {
    return zapytaj(adres(ciasteczko), serwer->port(),
                   zadanie("POST", a + "/glos/" + std::to_string(nr) + "/" + litera, serwer->port(),
                           {{"Cookie", ciasteczko}, {"X-Dukatowo", "1"}}))
        .status;
}

// Fetches the page at once, on the calling thread, to get the device cookie. `imp` is kept by
// reference and must outlive the phone.
Telefon::Telefon(const Impreza& imp, std::string adres, int opoznienie)
    : imp_(imp), adres_(std::move(adres)), opoznienie_(opoznienie) {
    const httplib::Result r = klient().Get(imp_.a + "/");
    const std::string c = r ? r->get_header_value("Set-Cookie") : "";
    ciasteczko_ = c.substr(0, c.find(';'));
}

Telefon::~Telefon() {
    zamknij();
}

httplib::Client Telefon::klient() const {
    httplib::Client c("127.0.0.1", imp_.serwer->port());
    c.set_interface(adres_);
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(5, 0);
    return c;
}

// Sends without any delay; odpowiedz() and zdarzenie() sleep before they call it.
httplib::Result Telefon::post(const std::string& reszta, const std::string& tresc) const {
    return klient().Post(imp_.a + reszta, {{"Cookie", ciasteczko_}, {"X-Dukatowo", "1"}}, tresc,
                         "text/plain");
}

void Telefon::otworz() {
    strona_ = std::thread([this] {
        std::string bufor;
        klient().Get(imp_.a + "/zdarzenia", {{"Cookie", ciasteczko_}},
                     [this, &bufor](const char* d, std::size_t n) {
                         bufor.append(d, n);
                         std::size_t k;
                         // A chunk may end in the middle of an event. From "event: ping\ndata:
                         // 7\n\nev" the first event is handled and "ev" waits in the buffer for
                         // the next chunk.
                         while ((k = bufor.find("\n\n")) != std::string::npos) {
                             zdarzenie(bufor.substr(0, k));
                             bufor.erase(0, k + 2);
                         }
                         // Returning false ends the request, so zamknij() is noticed when the next
                         // chunk comes, or when the read times out after 5 s of silence.
                         return !koniec_.load();
                     });
    });
}

void Telefon::zamknij() {
    koniec_ = true;
    // The stream thread is joined first, so that no new pong can be added while the list is waited
    // for. The pong tasks never take `mutex_`, so waiting under the lock cannot block them.
    if (strona_.joinable()) {
        strona_.join();
    }
    const std::lock_guard lock(mutex_);
    for (std::future<void>& f : pongi_) {
        f.wait();
    }
    pongi_.clear();
}

std::future<int> Telefon::odpowiedz(std::chrono::steady_clock::time_point pokazano,
                                    std::uint32_t runda, int mysli, std::string litery) {
    return std::async(std::launch::async, [=, this] {
        // Sleeps to a fixed moment, so time spent before the call is not added: with `mysli` 1500
        // and a delay of 200 the answer leaves 1700 ms after `pokazano`. The task uses this phone,
        // and zamknij() does not wait for it, so the future must finish before the phone goes.
        std::this_thread::sleep_until(pokazano + std::chrono::milliseconds(mysli + opoznienie_));
        const httplib::Result r = post("/ulozenie/" + std::to_string(runda) + "/" + litery);
        return r ? r->status : -1;
    });
}

void Telefon::zdarzenie(const std::string& z) {
    constexpr std::string_view kPing = "event: ping\ndata: ";
    if (z.rfind(kPing, 0) != 0) {
        return;
    }
    const std::string nr = z.substr(kPing.size());
    const std::lock_guard lock(mutex_);
    // The wait, 400 ms for a delay of 200, runs in its own task so that the stream is read on
    // meanwhile. The future has to be kept: the destructor of one from std::async blocks until its
    // task ends.
    pongi_.push_back(std::async(std::launch::async, [this, nr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * opoznienie_));
        post("/pong/" + nr);
    }));
}

}  // namespace wsparcie
