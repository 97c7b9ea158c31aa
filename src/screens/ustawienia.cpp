/*
 * Turns the lines of the settings file into settings and back, and supplies the switch texts and
 * the Polish error messages. odczytaj fills one optional per setting, zastosuj lays the filled
 * ones over the current settings, and do_zapisu produces the lines for the next write. No file is
 * opened here: lines come in as arguments, and lines or messages go back to the caller.
 */
#include "screens/ustawienia.h"

namespace ustawienia {

namespace {

// A file that could not be read whole is not written over with settings that were never read.
constexpr std::string_view kBezZmian =
    " Pozostałe ustawienia zostają bez zmian, a plik nie zostanie zmieniony, dopóki nie zmienisz "
    "któregoś z ustawień.";

std::string zly_wiersz(std::size_t nr, bool brak) {
    const std::string w = std::to_string(nr + 1);
    return (brak ? "Plik ustawień „conf.cfg” jest za krótki: brak wiersza " + w + "."
                 : "Plik ustawień „conf.cfg” jest uszkodzony: wiersz " + w + " nie jest liczbą.") +
           std::string(kBezZmian);
}

}  // namespace

std::string_view napis_dzwieku(bool wlaczony) {
    return wlaczony ? kOn : kOff;
}

std::string_view napis(Prowadzacy p) {
    return p == Prowadzacy::klawiatura ? kKlawiatura : kKomputer;
}

std::string_view napis(Pakiet p) {
    return p == Pakiet::wlaczony ? kWlaczony : (p == Pakiet::wylaczony ? kWylaczony : kBrak);
}

std::string_view napis_tudum(bool wlaczone) {
    return wlaczone ? kTak : kNie;
}

std::string_view napis_podpowiedzi(bool wlaczone) {
    return wlaczone ? kPodpowiedziWl : kPodpowiedziWyl;
}

// Looks at the digits without converting them, so a number of any length works and nothing can
// overflow. "-007" is on, "+0" is off, and "", "+" or "1 " give nothing.
std::optional<bool> przelacznik(std::string_view linia) {
    std::size_t i = 0;
    if (!linia.empty() && (linia[0] == '+' || linia[0] == '-')) {
        i = 1;
    }
    if (i == linia.size()) {
        return std::nullopt;
    }
    bool niezero = false;
    for (; i < linia.size(); ++i) {
        if (linia[i] < '0' || linia[i] > '9') {
            return std::nullopt;
        }
        niezero = niezero || linia[i] != '0';
    }
    return niezero;
}

Odczyt odczytaj(const std::vector<std::string>& linie, bool jest_pakiet, bool sa_podpowiedzi) {
    Odczyt o;
    // Line nr as a switch; on failure records the message and gives nothing.
    auto wiersz = [&](std::size_t nr) -> std::optional<bool> {
        if (nr >= linie.size()) {
            o.blad = zly_wiersz(nr, true);
            return std::nullopt;
        }
        const std::optional<bool> w = przelacznik(linie[nr]);
        if (!w) {
            o.blad = zly_wiersz(nr, false);
        }
        return w;
    };

    // The sound line is the one line whose other texts are no fault: they leave the sound off.
    if (linie.empty()) {
        o.blad = zly_wiersz(0, true);
        return o;
    }
    o.dzwiek = przelacznik(linie[0]).value_or(false);
    const auto host = wiersz(1);
    if (!host) {
        return o;
    }
    o.prowadzacy = *host ? Prowadzacy::klawiatura : Prowadzacy::komputer;
    if (jest_pakiet) {
        const auto pakiet = wiersz(2);
        if (!pakiet) {
            return o;
        }
        o.pakiet = *pakiet ? Pakiet::wlaczony : Pakiet::wylaczony;
    } else {
        // Set and not left empty, so that zastosuj replaces an earlier "installed" value.
        o.pakiet = Pakiet::brak;
    }
    const auto tudum = wiersz(3);
    if (!tudum) {
        return o;
    }
    o.tudum = *tudum;
    // When hints are not offered, four lines are enough and zastosuj keeps the current hint
    // setting.
    if (sa_podpowiedzi) {
        const auto podpowiedzi = wiersz(4);
        if (!podpowiedzi) {
            return o;
        }
        o.podpowiedzi = *podpowiedzi;
    }
    return o;
}

Ustawienia zastosuj(Ustawienia u, const Odczyt& o) {
    u.dzwiek = o.dzwiek.value_or(u.dzwiek);
    u.prowadzacy = o.prowadzacy.value_or(u.prowadzacy);
    u.pakiet = o.pakiet.value_or(u.pakiet);
    u.tudum = o.tudum.value_or(u.tudum);
    u.podpowiedzi = o.podpowiedzi.value_or(u.podpowiedzi);
    return u;
}

// A pack that is not installed is written as "1", so it reads as switched on once it is there. The
// default settings give "1", "0", "1", "1", "1".
std::vector<std::string> do_zapisu(const Ustawienia& u) {
    auto bit = [](bool b) { return std::string(b ? "1" : "0"); };
    return {bit(u.dzwiek), bit(u.prowadzacy == Prowadzacy::klawiatura),
            bit(u.pakiet != Pakiet::wylaczony), bit(u.tudum), bit(u.podpowiedzi)};
}

std::string blad_odczytu(const std::string& powod, bool brak_pliku) {
    return "Nie można odczytać pliku ustawień „conf.cfg” (" + powod + ")." +
           (brak_pliku ? std::string(" Ustawienia zostają bez zmian.")
                       : std::string(" Ustawienia zostają bez zmian, a plik nie zostanie "
                                     "zmieniony, dopóki nie zmienisz któregoś z ustawień."));
}

std::string blad_zapisu(const std::string& powod) {
    return "Nie można zapisać pliku ustawień „conf.cfg” (" + powod +
           "). Poprzednie ustawienia w pliku zostają bez zmian.";
}

}  // namespace ustawienia
