/*
 * Reads the party's settings from a small text file, and writes lines to a file only the owner may
 * read. One strict number parser with inclusive bounds serves both the settings and the port text.
 * Reading is all or nothing: the settings are filled in only once the first four lines have
 * passed, and otherwise the defaults stand. Writing tells of a file error by false alone.
 */
#include "party/ustawienia_imprezy.h"

#include <charconv>

#include "toolkit/system.h"
#include "toolkit/textfile.h"

namespace impreza {

namespace {

constexpr std::size_t kNajwiekszyPlik = 256;  // three short lines

// from_chars takes no leading space or plus sign and stops at the first character that is no
// digit, so the end of the text must be reached: "20s" and " 20" are refused, "020" is 20. A
// number too big for an int comes back as an error in ec.
std::optional<int> liczba(std::string_view t, int od, int do_) {
    int n = 0;
    const auto [koniec, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || ec != std::errc() || koniec != t.data() + t.size() || n < od || n > do_) {
        return std::nullopt;
    }
    return n;
}

}  // namespace

OdczytUstawien czytaj_ustawienia_imprezy(tk::Files& pliki, const std::filesystem::path& plik) {
    OdczytUstawien o;
    const std::string nazwa = plik.filename().string();
    std::vector<std::string> linie;
    try {
        linie = tk::read_lines(pliki, plik, kNajwiekszyPlik);
    } catch (const tk::FileError& e) {
        // The file is optional: only one that is not there at all goes without a word.
        if (e.kind() != tk::FileError::Kind::NotFound) {
            o.blad = "Nie można odczytać pliku „" + nazwa + "” (" + e.what() +
                     "); tryb imprezy ma ustawienia domyślne.";
        }
        return o;
    }
    // A missing line and a bad one both end as nullopt here, so the first two lines are required.
    // The lines "1", "30", "", "45" give party mode on, 30 seconds, one phone per address and 45
    // seconds, since an empty third line takes its default.
    const std::optional<int> tryb = linie.size() >= 1 ? liczba(linie[0], 0, 1) : std::nullopt;
    const std::optional<int> czas = linie.size() >= 2 ? liczba(linie[1], 5, 120) : std::nullopt;
    // The third and fourth lines are optional: files written before them keep working.
    const std::optional<int> z_adresu = linie.size() >= 3 && !linie[2].empty()
                                            ? liczba(linie[2], 1, 50)
                                            : std::optional<int>(kDomyslnieGlosujacychZAdresu);
    const std::optional<int> limit = linie.size() >= 4 && !linie[3].empty()
                                         ? liczba(linie[3], 5, 120)
                                         : std::optional<int>(kDomyslnyCzasKwalifikacji);
    if (!tryb || !czas || !z_adresu || !limit) {
        o.blad = "Plik „" + nazwa +
                 "” jest uszkodzony (potrzebne linie: 0 lub 1 – tryb imprezy; czas "
                 "głosowania publiczności w sekundach, od 5 do 120; jeśli są, liczba "
                 "telefonów głosujących z jednego adresu w sieci, od 1 do 50, i czas rundy "
                 "kwalifikacyjnej w sekundach, od 5 do 120); użyto ustawień domyślnych.";
        return o;
    }
    o.ustawienia.wlaczona = *tryb == 1;
    o.ustawienia.czas_glosowania = *czas;
    o.ustawienia.glosujacych_z_adresu = *z_adresu;
    o.ustawienia.czas_kwalifikacji = *limit;
    return o;
}

bool zapisz_dla_wlasciciela(const std::filesystem::path& plik,
                            const std::vector<std::string>& linie) {
    // Created unreadable to others from the start: the mask holds while the file (and its
    // temporary) is made.
    const tk::OwnerOnlyFiles tylko_wlasciciel;
    try {
        tk::write_lines(plik, linie);
    } catch (const tk::FileError&) {
        return false;
    }
    return true;
}

bool zapisz_adresy(const std::filesystem::path& plik, const std::string& prowadzacy,
                   const std::string& publicznosc) {
    return zapisz_dla_wlasciciela(plik, {prowadzacy, publicznosc});
}

// Zero is refused here, though the server's own settings take it as a request for a free port.
std::optional<int> port_z_tekstu(std::string_view tekst) {
    return liczba(tekst, 1, 65535);
}

std::string adres_w_sieci() {
    return tk::lan_address();
}

}  // namespace impreza
