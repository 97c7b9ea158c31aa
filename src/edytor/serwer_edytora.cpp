#include "edytor/serwer_edytora.h"

#include <microhttpd.h>

#include <array>
#include <cctype>
#include <cstring>
#include <memory>

#include "web/socket.h"

namespace edytor {

namespace {

// One request while its body arrives.
struct Stan {
    Zadanie z;
    bool za_duze = false;
};

MHD_Result zbierz(void* cel, MHD_ValueKind, const char* klucz, const char* wartosc) {
    auto* mapa = static_cast<std::map<std::string, std::string>*>(cel);
    std::string k = klucz != nullptr ? klucz : "";
    mapa->emplace(std::move(k), wartosc != nullptr ? wartosc : "");
    return MHD_YES;
}

MHD_Result zbierz_naglowek(void* cel, MHD_ValueKind, const char* klucz, const char* wartosc) {
    auto* mapa = static_cast<std::map<std::string, std::string>*>(cel);
    std::string k = klucz != nullptr ? klucz : "";
    for (char& c : k) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    mapa->emplace(std::move(k), wartosc != nullptr ? wartosc : "");
    return MHD_YES;
}

MHD_Result wyslij(MHD_Connection* c, const Odpowiedz& o) {
    MHD_Response* r = MHD_create_response_from_buffer(
        o.tresc.size(), const_cast<char*>(o.tresc.data()), MHD_RESPMEM_MUST_COPY);
    if (r == nullptr) {
        return MHD_NO;
    }
    MHD_add_response_header(r, "Content-Type", o.typ.c_str());
    for (const auto& [k, v] : o.naglowki) {
        MHD_add_response_header(r, k.c_str(), v.c_str());
    }
    const MHD_Result wynik = MHD_queue_response(c, static_cast<unsigned>(o.status), r);
    MHD_destroy_response(r);
    return wynik;
}

std::string adres_klienta(MHD_Connection* c) {
    const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (i == nullptr || i->client_addr == nullptr) {
        return {};
    }
    return web::socket::address_text(i->client_addr);
}

MHD_Result obsluga(void* cls, MHD_Connection* c, const char* url, const char* metoda, const char*,
                   const char* dane, size_t* rozmiar, void** stan) {
    auto& edytor = *static_cast<Edytor*>(cls);
    if (*stan == nullptr) {
        auto s = std::make_unique<Stan>();
        s->z.metoda = metoda;
        s->z.sciezka = url;
        // A body announced as too large is refused before a byte of it is read.
        const char* dlugosc =
            MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_CONTENT_LENGTH);
        s->za_duze = dlugosc != nullptr && std::strtoull(dlugosc, nullptr, 10) > kNajwiekszaTresc;
        *stan = s.release();
        return MHD_YES;
    }
    auto& s = *static_cast<Stan*>(*stan);
    if (*rozmiar != 0) {
        if (!s.za_duze && s.z.tresc.size() + *rozmiar <= kNajwiekszaTresc) {
            s.z.tresc.append(dane, *rozmiar);
        } else {
            s.za_duze = true;
            s.z.tresc.clear();
        }
        *rozmiar = 0;
        return MHD_YES;
    }
    if (s.za_duze) {
        Odpowiedz o;
        o.status = 413;
        o.tresc =
            "{\"blad\":\"Plik jest za duży: edytor przyjmuje pliki do 8 MB (to kilkadziesiąt "
            "tysięcy pytań). Nic nie zostało zmienione.\"}";
        o.naglowki.emplace_back("Connection", "close");
        return wyslij(c, o);
    }
    MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, zbierz, &s.z.zapytanie);
    MHD_get_connection_values(c, MHD_HEADER_KIND, zbierz_naglowek, &s.z.naglowki);
    s.z.adres = adres_klienta(c);
    return wyslij(c, edytor.obsluz(s.z));
}

void koniec(void*, MHD_Connection*, void** stan, MHD_RequestTerminationCode) {
    // Made by release() above; its life ends with the request.
    std::unique_ptr<Stan>(static_cast<Stan*>(*stan)).reset();
    *stan = nullptr;
}

}  // namespace

void SerwerEdytora::Zatrzymaj::operator()(MHD_Daemon* d) const {
    MHD_stop_daemon(d);
}

SerwerEdytora::SerwerEdytora(Edytor& edytor) : edytor_(edytor) {}

SerwerEdytora::~SerwerEdytora() = default;

bool SerwerEdytora::uruchom(std::string& blad) {
    // 127.0.0.1 with a port the system picks.
    alignas(8) std::array<unsigned char, 128> a{};
    bool v6 = false;
    web::socket::fill_address("127.0.0.1", 0, a.data(), v6);
    MHD_Daemon* d = MHD_start_daemon(
        MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO | MHD_USE_ERROR_LOG, 0, nullptr, nullptr,
        &obsluga, &edytor_, MHD_OPTION_SOCK_ADDR, reinterpret_cast<const sockaddr*>(a.data()),
        MHD_OPTION_NOTIFY_COMPLETED, &koniec, nullptr, MHD_OPTION_CONNECTION_LIMIT, 64u,
        MHD_OPTION_CONNECTION_TIMEOUT, 60u, MHD_OPTION_END);
    if (d == nullptr) {
        blad = "Nie można uruchomić edytora pytań: system nie dał portu na adresie 127.0.0.1.";
        return false;
    }
    daemon_.reset(d);
    const MHD_DaemonInfo* i = MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT);
    port_ = i != nullptr ? i->port : 0;
    edytor_.ustaw_port(port_);
    return true;
}

std::string SerwerEdytora::adres() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/e/" + edytor_.token() + "/";
}

}  // namespace edytor
