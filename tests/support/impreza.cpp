#include "support/impreza.h"

#include "party/tokeny.h"

namespace wsparcie {

Impreza::Impreza(Gra& g, int akcji_na_sekunde, int czas_glosowania) : gra(g) {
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
}

Impreza::~Impreza() {
    koniec_stron_ = true;
    serwer->zatrzymaj();  // closes the pages' streams
    for (std::thread& t : strony_) {
        t.join();
    }
    gra.app().on_settled = nullptr;
}

void Impreza::otworz_strony(const std::vector<std::string>& ciasteczka) {
    const int oczekiwane = serwer->podlaczone_telefony() + static_cast<int>(ciasteczka.size());
    for (const std::string& c : ciasteczka) {
        strony_.emplace_back([this, c] {
            klient().Get(a + "/zdarzenia", {{"Cookie", c}},
                         [this](const char*, std::size_t) { return !koniec_stron_.load(); });
        });
    }
    for (int i = 0; i < 2000 && serwer->podlaczone_telefony() < oczekiwane; ++i) {
        petla(5);
    }
}

httplib::Client Impreza::klient() const {
    httplib::Client c("127.0.0.1", serwer->port());
    c.set_connection_timeout(2, 0);
    c.set_read_timeout(5, 0);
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

std::vector<std::string> Impreza::telefony(int ile) const {
    std::vector<std::string> c;
    for (int i = 0; i < ile; ++i) {
        const httplib::Result r = klient().Get(a + "/");
        const std::string s = r ? r->get_header_value("Set-Cookie") : "";
        c.push_back(s.substr(0, s.find(';')));
    }
    return c;
}

int Impreza::glos(const std::string& ciasteczko, std::uint32_t nr, char litera) const {
    const httplib::Result r = klient().Post(a + "/glos/" + std::to_string(nr) + "/" + litera,
                                            {{"Cookie", ciasteczko}}, "", "text/plain");
    return r ? r->status : -1;
}

}  // namespace wsparcie
