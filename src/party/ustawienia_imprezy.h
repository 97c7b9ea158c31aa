// The party's own settings, kept in "impreza.cfg" beside "conf.cfg" (which stays as it is):
// line 1 "1" or "0" for party mode at start, line 2 the audience's voting time in seconds,
// line 3 (optional) how many phones of one network address vote in a round (guests behind one
// hotspot share its address).
// line 4 (optional) the qualifying round's time limit in seconds.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/files.h"

namespace impreza {

inline constexpr int kDomyslnyPort = 8686;
inline constexpr int kDomyslnyCzasGlosowania = 20;
inline constexpr int kDomyslnieGlosujacychZAdresu = 1;
inline constexpr int kDomyslnyCzasKwalifikacji = 20;

struct UstawieniaImprezy {
    bool wlaczona = false;
    int czas_glosowania = kDomyslnyCzasGlosowania;            // seconds, 5..120
    int glosujacych_z_adresu = kDomyslnieGlosujacychZAdresu;  // 1..50
    int czas_kwalifikacji = kDomyslnyCzasKwalifikacji;        // seconds, 5..120
};

struct OdczytUstawien {
    UstawieniaImprezy ustawienia;
    std::string blad;  // in Polish; empty when the file was fine or absent
};

// A missing file gives the defaults without complaint; a damaged one gives the defaults and
// says what is wrong with it.
OdczytUstawien czytaj_ustawienia_imprezy(tk::Files& pliki, const std::filesystem::path& plik);

// The port of "--port N": a whole number from 1 to 65535, nothing else.
std::optional<int> port_z_tekstu(std::string_view tekst);

// Writes lines to a file only its owner can read (they hold a token); false when that failed.
bool zapisz_dla_wlasciciela(const std::filesystem::path& plik,
                            const std::vector<std::string>& linie);

// Writes the two join addresses, one a line, to a file only its owner can read (they hold the
// tokens); false when that failed.
bool zapisz_adresy(const std::filesystem::path& plik, const std::string& prowadzacy,
                   const std::string& publicznosc);

// The address the phones reach this computer at on the local network (the first IPv4 address
// of an interface that is up and not the loopback), or "127.0.0.1" when there is none.
std::string adres_w_sieci();

}  // namespace impreza
