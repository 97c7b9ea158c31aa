#include "party/migawka.h"

#include <cstdio>

namespace impreza {

namespace {

class Obiekt {
  public:
    Obiekt& pole(std::string_view nazwa, std::string_view wartosc_json) {
        s_ += s_.empty() ? "{" : ",";
        s_ += json_tekst(nazwa);
        s_ += ':';
        s_ += wartosc_json;
        return *this;
    }
    Obiekt& tekst(std::string_view nazwa, std::string_view t) { return pole(nazwa, json_tekst(t)); }
    Obiekt& liczba(std::string_view nazwa, long long n) { return pole(nazwa, std::to_string(n)); }
    Obiekt& tak(std::string_view nazwa, bool b) { return pole(nazwa, b ? "true" : "false"); }
    std::string koniec() { return s_.empty() ? "{}" : s_ + "}"; }

  private:
    std::string s_;
};

template <class T, class F>
std::string lista(const T& elementy, F&& jak) {
    std::string s = "[";
    bool pierwszy = true;
    for (const auto& e : elementy) {
        if (!pierwszy) {
            s += ',';
        }
        pierwszy = false;
        s += jak(e);
    }
    return s + "]";
}

std::string tak_nie(bool b) {
    return b ? "true" : "false";
}

std::string glosowanie(const Migawka& m) {
    return Obiekt()
        .tak("otwarte", m.glosowanie)
        .liczba("nr", m.glosowanie_nr)
        .liczba("pozostalo", m.pozostalo)
        .pole("do_wyboru", lista(m.do_wyboru, tak_nie))
        .liczba("glosow", m.glosow)
        .koniec();
}

std::string kwalifikacja(const KwalifikacjaWidok& k) {
    const auto tekst = [](const std::string& t) { return json_tekst(t); };
    const auto wynik = [](const KwalifikacjaWidok::Wynik& w) {
        return Obiekt()
            .tekst("imie", w.imie)
            .tak("dobrze", w.dobrze)
            .liczba("czas_ms", w.czas_ms)
            .koniec();
    };
    return Obiekt()
        .tak("dostepna", k.dostepna)
        .pole("kandydaci", lista(k.kandydaci, tekst))
        .liczba("etap", k.etap)
        .liczba("runda", k.runda)
        .tekst("tresc", k.tresc)
        .pole("pozycje", lista(k.pozycje, tekst))
        .liczba("pozostalo", k.pozostalo)
        .liczba("odpowiedzi", k.odpowiedzi)
        .tekst("kolejnosc", k.kolejnosc)
        .pole("wyniki", lista(k.wyniki, wynik))
        .tekst("zwyciezca", k.zwyciezca)
        .tekst("gra", k.gra)
        .koniec();
}

}  // namespace

std::string json_tekst(std::string_view s) {
    std::string o = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                o += "\\\"";
                break;
            case '\\':
                o += "\\\\";
                break;
            case '\n':
                o += "\\n";
                break;
            default:
                if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    o += buf;
                } else {
                    o += ch;
                }
        }
    }
    return o + "\"";
}

std::string json_prowadzacego(const Migawka& m) {
    const auto kolo = [](const KoloStan& k) {
        return Obiekt().tak("uzyte", k.uzyte).tak("trwa", k.trwa).koniec();
    };
    const auto tekst = [](const std::string& t) { return json_tekst(t); };
    const auto liczba = [](int n) { return std::to_string(n); };
    return Obiekt()
        .tak("klawiatura", m.prowadzacy_klawiatura)
        .tak("gra_trwa", m.gra_trwa)
        .liczba("faza", m.faza)
        .liczba("poziom", m.poziom)
        .tekst("stawka", m.stawka)
        .tekst("gwarantowana", m.gwarantowana)
        .tekst("rezygnacja", m.rezygnacja)
        .tekst("napis", m.napis)
        .tak("pytanie_widac", m.pytanie_widac)
        .pole("pytanie", lista(m.pytanie, tekst))
        .pole("odpowiedzi", lista(m.odpowiedzi, tekst))
        .pole("usuniete", lista(m.usuniete, tak_nie))
        .liczba("poprawna", m.poprawna)
        .liczba("zaznaczona", m.zaznaczona)
        .liczba("werdykt", m.werdykt)
        .pole("kola", lista(m.kola, kolo))
        .liczba("telefon_litera", m.telefon_litera)
        .tekst("telefon_fraza", m.telefon_fraza)
        .tak("wykres", m.wykres)
        .pole("procenty", lista(m.procenty, liczba))
        .tak("wykres_z_glosow", m.wykres_z_glosow)
        .pole("akcje", lista(m.akcje, tekst))
        .tak("tabela_czeka", m.tabela_czeka)
        .pole("glosowanie", glosowanie(m))
        .pole("liczby", lista(m.liczby, liczba))
        .pole("kwalifikacja", kwalifikacja(m.kwalifikacja))
        .pole("wieczor", lista(m.wieczor,
                               [](const GraWidok& g) {
                                   return Obiekt()
                                       .tekst("imie", g.imie)
                                       .liczba("poziom", g.poziom)
                                       .tekst("kwota", g.kwota)
                                       .koniec();
                               }))
        .koniec();
}

std::string json_publicznosci(const Migawka& m) {
    Obiekt o;
    o.pole("glosowanie", glosowanie(m));
    o.pole("kwalifikacja", kwalifikacja(m.kwalifikacja));
    if (m.glosowanie) {
        const auto tekst = [](const std::string& t) { return json_tekst(t); };
        std::array<std::string, 4> odp;
        for (int i = 0; i < 4; ++i) {
            odp[i] = m.do_wyboru[i] ? m.odpowiedzi[i] : std::string();
        }
        o.pole("pytanie", lista(m.pytanie, tekst)).pole("odpowiedzi", lista(odp, tekst));
    }
    return o.koniec();
}

}  // namespace impreza
