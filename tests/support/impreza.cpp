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
    strona_gry.sparowano = [this] { gra.f1().publikuj_migawke(); };
    serwer = std::make_unique<impreza::Serwer>(
        su, [this](tk::PostQueue::Event e) { gra.app().post(std::move(e)); }, strona_gry);
    std::string blad;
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
    ciasteczko_prowadzacego = strona.substr(0, strona.find(';'));
}

std::string adres_telefonu(int i) {
    return "127.0.0." + std::to_string(2 + i % 249);
}

Impreza::~Impreza() {
    serwer->zatrzymaj();  // closes the pages' streams
    strony_.clear();
    gra.app().on_settled = nullptr;
}

void Impreza::otworz_strony(const std::vector<std::string>& ciasteczka) {
    const int oczekiwane = serwer->podlaczone_telefony() + static_cast<int>(ciasteczka.size());
    w_tle([&] {
        for (const std::string& c : ciasteczka) {
            Gniazdo g(adres(c), serwer->port());
            g.wyslij(zadanie("GET", a + "/zdarzenia", serwer->port(), {{"Cookie", c}}));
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
    const httplib::Result r = w_tle([&] { return klient().Post(h + "/akcja/" + nazwa); });
    return r ? r->status : -1;
}

std::vector<std::string> Impreza::telefony(int ile) {
    std::vector<std::string> c;
    for (int i = 0; i < ile; ++i) {
        const std::string skad = adres_telefonu(nastepny_adres_++);
        const std::string s = zapytaj(skad, serwer->port(), zadanie("GET", a + "/", serwer->port()))
                                  .naglowek("Set-Cookie");
        c.push_back(s.substr(0, s.find(';')));
        adresy_[c.back()] = skad;
    }
    return c;
}

std::string Impreza::adres(const std::string& ciasteczko) const {
    const auto it = adresy_.find(ciasteczko);
    return it == adresy_.end() ? "127.0.0.1" : it->second;
}

int Impreza::glos(const std::string& ciasteczko, std::uint32_t nr, char litera) const {
    return zapytaj(adres(ciasteczko), serwer->port(),
                   zadanie("POST", a + "/glos/" + std::to_string(nr) + "/" + litera, serwer->port(),
                           {{"Cookie", ciasteczko}, {"X-Dukatowo", "1"}}))
        .status;
}

}  // namespace wsparcie
