#include "edytor/serwer_edytora.h"

#include "toolkit/ascii.h"
#include "web/server.h"

namespace edytor {

namespace {

web::Options opcje() {
    web::Options o;
    o.address = "127.0.0.1";
    web::Limits& l = o.limits;
    l.connections = 64;
    l.connections_per_address = 64;
    // A check or a preview for nearly every key the author presses.
    l.requests_per_second = 100;
    l.request_burst = 300;
    l.max_body = kNajwiekszaTresc;
    l.body_deadline_ms = 60000;
    l.idle_timeout_s = 60;
    // The game opens the page through a local file, so only the page itself ("/e/TOKEN/") may
    // come from elsewhere; the editor checks the token and everything else.
    o.cross_site_allowed = [](const web::Request& r) {
        return r.path.starts_with("/e/") && r.path.size() > 4 &&
               r.path.find('/', 3) == r.path.size() - 1;
    };
    return o;
}

Zadanie zadanie(const web::Request& r) {
    Zadanie z;
    z.metoda = r.method;
    z.sciezka = r.path;
    for (const auto& [k, v] : r.arguments) {
        z.zapytanie.emplace(k, v);
    }
    for (const auto& [k, v] : r.headers) {
        std::string nazwa = k;
        for (char& c : nazwa) {
            c = tk::ascii_lower(c);
        }
        z.naglowki.emplace(std::move(nazwa), v);
    }
    z.tresc = r.body;
    z.adres = r.peer;
    return z;
}

}  // namespace

SerwerEdytora::SerwerEdytora(Edytor& edytor) : edytor_(edytor) {}

SerwerEdytora::~SerwerEdytora() = default;

bool SerwerEdytora::uruchom(std::string& blad) {
    auto s = std::make_unique<web::Server>(
        opcje(), [this](const web::Request& r, const web::Reply& odpowiedz) {
            Odpowiedz o = edytor_.obsluz(zadanie(r));
            web::Response w;
            w.status = o.status;
            w.content_type = std::move(o.typ);
            w.body = std::move(o.tresc);
            w.headers = std::move(o.naglowki);
            odpowiedz.send(std::move(w));
        });
    if (!s->start()) {
        blad = "Nie można uruchomić edytora pytań: system nie dał portu na adresie 127.0.0.1.";
        return false;
    }
    port_ = s->port();
    edytor_.ustaw_port(port_);
    serwer_ = std::move(s);
    return true;
}

std::string SerwerEdytora::adres() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/e/" + edytor_.token() + "/";
}

}  // namespace edytor
