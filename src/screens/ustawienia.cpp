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
    o.prowadzacy = std::string(*host ? kKlawiatura : kKomputer);
    if (jest_pakiet) {
        const auto pakiet = wiersz(2);
        if (!pakiet) {
            return o;
        }
        o.pakiet = std::string(*pakiet ? kWlaczony : kWylaczony);
    } else {
        o.pakiet = std::string(kBrak);
    }
    const auto tudum = wiersz(3);
    if (!tudum) {
        return o;
    }
    o.tudum = std::string(*tudum ? kTak : kNie);
    if (sa_podpowiedzi) {
        const auto podpowiedzi = wiersz(4);
        if (!podpowiedzi) {
            return o;
        }
        o.podpowiedzi = std::string(*podpowiedzi ? kPodpowiedziWl : kPodpowiedziWyl);
    }
    return o;
}

std::vector<std::string> do_zapisu(const Stan& s) {
    auto bit = [](bool b) { return std::string(b ? "1" : "0"); };
    return {bit(s.dzwiek), bit(s.prowadzacy == kKlawiatura), bit(s.pakiet != kWylaczony),
            bit(s.tudum == kTak), bit(s.podpowiedzi != kPodpowiedziWyl)};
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
