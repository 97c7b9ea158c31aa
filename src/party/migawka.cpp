/*
 * Turns a Migawka into JSON text for two readers, the host's page and the audience's pages. Each
 * view is first built as an ordered list of field names paired with finished JSON values; the list
 * is then either joined into one object or compared with an earlier list to leave only what
 * differs. Inner objects and arrays are rendered to strings first and become the values of outer
 * fields. Nothing is kept between calls, so the results depend on the arguments alone.
 */
#include "party/migawka.h"

#include <algorithm>
#include <cstdio>

namespace impreza {

namespace {

// Collects fields in the order of the calls, which chain because each adding method returns the
// same object. pole() stores its value as it stands, so it must already be valid JSON; the other
// adding methods encode theirs first.
class Obiekt {
  public:
    Obiekt& pole(std::string_view nazwa, std::string wartosc_json) {
        pola_.emplace_back(std::string(nazwa), std::move(wartosc_json));
        return *this;
    }
    Obiekt& tekst(std::string_view nazwa, std::string_view t) { return pole(nazwa, json_tekst(t)); }
    Obiekt& liczba(std::string_view nazwa, long long n) { return pole(nazwa, std::to_string(n)); }
    Obiekt& tak(std::string_view nazwa, bool b) { return pole(nazwa, b ? "true" : "false"); }
    // Must be the last call of a chain: it moves the list out of the builder. The result is a
    // value, so it outlives the temporary builder it came from.
    Pola koniec() { return std::move(pola_); }

  private:
    Pola pola_;
};

// `jak` must return finished JSON for one element, as its result is not quoted or escaped here.
// {true, false} with tak_nie gives "[true,false]", and an empty range gives "[]".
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

// Part of both views. It gives only the total of votes; the count for each answer (`liczby`) is
// added by pola_prowadzacego alone, so a field put here would reach the audience too.
std::string glosowanie(const Migawka& m) {
    return obiekt(Obiekt()
                      .tak("otwarte", m.glosowanie)
                      .liczba("nr", m.glosowanie_nr)
                      .liczba("pozostalo", m.pozostalo)
                      .pole("do_wyboru", lista(m.do_wyboru, tak_nie))
                      .liczba("glosow", m.glosow)
                      .tak("wszyscy", m.wszyscy_zaglosowali)
                      .koniec());
}

// Shared by the host's and the audience's views, so whatever is added here is shown to every
// phone.
std::string kwalifikacja(const KwalifikacjaWidok& k) {
    const auto tekst = [](const std::string& t) { return json_tekst(t); };
    const auto wynik = [](const KwalifikacjaWidok::Wynik& w) {
        return obiekt(Obiekt()
                          .tekst("imie", w.imie)
                          .tak("dobrze", w.dobrze)
                          .liczba("czas_ms", w.czas_ms)
                          .koniec());
    };
    return obiekt(Obiekt()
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
                      .koniec());
}

}  // namespace

std::string json_tekst(std::string_view s) {
    std::string o = "\"";
    for (const char ch : s) {
        // Plain char may be signed; the bytes of a UTF-8 letter would then be negative, pass the
        // test for control characters below and be escaped one by one. As unsigned they are 0x80
        // or more and go through unchanged.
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

std::string obiekt(const Pola& pola) {
    std::string s = "{";
    for (const auto& [nazwa, wartosc] : pola) {
        // A length above 1 means that a field already follows the opening brace, so a comma is
        // due.
        if (s.size() > 1) {
            s += ',';
        }
        s += json_tekst(nazwa);
        s += ':';
        s += wartosc;
    }
    return s + "}";
}

// Values are compared as text, so a nested object counts as one field: when only `pozostalo`
// inside "glosowanie" changes, the whole "glosowanie" is returned. A field found only in `przed`
// is not reported, which is why the views give the same set of names every time.
Pola zmiany(const Pola& przed, const Pola& teraz) {
    Pola z;
    for (const auto& [nazwa, wartosc] : teraz) {
        const auto bylo = std::find_if(przed.begin(), przed.end(),
                                       [&](const auto& p) { return p.first == nazwa; });
        if (bylo == przed.end() || bylo->second != wartosc) {
            z.emplace_back(nazwa, wartosc);
        }
    }
    return z;
}

Pola pola_prowadzacego(const Migawka& m) {
    const auto kolo = [](const KoloStan& k) {
        return obiekt(Obiekt().tak("uzyte", k.uzyte).tak("trwa", k.trwa).koniec());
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
        .tak("dzingiel", m.dzingiel)
        .pole("glosowanie", glosowanie(m))
        .pole("liczby", lista(m.liczby, liczba))
        .pole("kwalifikacja", kwalifikacja(m.kwalifikacja))
        .pole("wieczor", lista(m.wieczor,
                               [](const GraWidok& g) {
                                   return obiekt(Obiekt()
                                                     .tekst("imie", g.imie)
                                                     .liczba("poziom", g.poziom)
                                                     .tekst("kwota", g.kwota)
                                                     .koniec());
                               }))
        .koniec();
}

Pola pola_publicznosci(const Migawka& m) {
    // The question and its answers in play only while the audience votes; empty otherwise, so
    // that a change sent to the pages carries every field the page shows.
    const auto tekst = [](const std::string& t) { return json_tekst(t); };
    std::array<std::string, 2> pytanie;
    std::array<std::string, 4> odp;
    if (m.glosowanie) {
        pytanie = m.pytanie;
        // A removed answer leaves an empty string instead of closing the gap, so the index still
        // means the letter: do_wyboru {true, false, true, false} keeps A and C at 0 and 2.
        for (int i = 0; i < 4; ++i) {
            odp[i] = m.do_wyboru[i] ? m.odpowiedzi[i] : std::string();
        }
    }
    return Obiekt()
        .pole("glosowanie", glosowanie(m))
        .pole("pytanie", lista(pytanie, tekst))
        .pole("odpowiedzi", lista(odp, tekst))
        .pole("kwalifikacja", kwalifikacja(m.kwalifikacja))
        .koniec();
}

std::string json_prowadzacego(const Migawka& m) {
    return obiekt(pola_prowadzacego(m));
}

std::string json_publicznosci(const Migawka& m) {
    return obiekt(pola_publicznosci(m));
}

}  // namespace impreza
