#include "questions/baza.h"

#include <limits>

#include "questions/szyfer.h"
#include "toolkit/decimal.h"

namespace baza {

namespace {

// The largest possible index, so an ordinary comparison with the number of lines rejects it.
constexpr std::size_t kBrak = std::numeric_limits<std::size_t>::max();

// The characters a header entry may hold: the free line 0 also "r", "-" and the space.
bool w_podzbiorze(std::size_t wpis, int znak) {
    if (znak >= '0' && znak <= '9') {
        return true;
    }
    return wpis == 0 && (znak == 'r' || znak == '-' || znak == ' ');
}

std::string tekst_bledu(std::string_view przyczyna) {
    return "Nie można odczytać pliku z pytaniami „pytania.pdm”: " + std::string(przyczyna);
}

}  // namespace

void przytnij_linie(std::vector<std::string>& linie) {
    for (std::string& l : linie) {
        if (l.size() > kDlugoscLinii) {
            l.resize(kDlugoscLinii);
        }
    }
}

std::optional<int> liczba(std::string_view tekst) {
    const tk::Decimal d =
        tk::parse_decimal(tekst, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!d.fits()) {
        return std::nullopt;
    }
    return static_cast<int>(d.value);
}

// Entries 0 and 1 are free lines and entry k from 2 on is the count of level k - 1. On an error
// `blad` is set and the entries read so far stay in `pytanka`.
Naglowek wczytaj2(const std::vector<std::string>& zaszyfr) {
    Naglowek n;
    n.pytanka.assign(kWpisyNaglowka, std::string());
    if (zaszyfr.empty()) {
        n.blad = tekst_bledu("plik jest pusty.");
        return n;
    }
    // One working buffer for all the lines: once it holds a pair that is no code it can never
    // equal a code again, so everything after that pair stays undeciphered.
    bool zablokowany = false;
    std::array<bool, kWpisyNaglowka> poza_plikiem{};
    unsigned long long linia = 0;  // p(k); wide enough for any sum of int counts
    for (std::size_t k = 0; k < kWpisyNaglowka; ++k) {
        if (k >= 3) {
            const int poziom = static_cast<int>(k) - 2;  // the level whose count is entry k-1
            // The previous entry is checked only now, when its value is needed to find the next
            // line. `poza_plikiem` tells a file that ended too early from a count that is damaged.
            const std::optional<int> c = liczba(n.pytanka[k - 1]);
            if (!c && poza_plikiem[k - 1]) {
                n.blad = tekst_bledu("plik jest za krótki, nie ma w nim liczby pytań poziomu " +
                                     std::to_string(poziom) + ".");
                return n;
            }
            if (!c) {
                n.blad = tekst_bledu("liczba pytań poziomu " + std::to_string(poziom) +
                                     " nie jest liczbą (nagłówek pliku jest uszkodzony).");
                return n;
            }
            if (*c <= 0) {
                n.blad = tekst_bledu("poziom " + std::to_string(poziom) +
                                     " nie ma ani jednego pytania.");
                return n;
            }
            linia += static_cast<unsigned long long>(*c) + 1;
        } else {
            linia = k;
        }
        if (linia >= zaszyfr.size()) {
            // No error yet: the entry stays empty, and the check of that count reports the short
            // file.
            poza_plikiem[k] = true;
            continue;
        }
        if (zablokowany) {
            continue;
        }
        const std::string& zrodlo = zaszyfr[static_cast<std::size_t>(linia)];
        std::string& wpis = n.pytanka[k];
        // Two characters make one code; an odd one at the end is ignored.
        for (std::size_t i = 0; i + 1 < zrodlo.size(); i += 2) {
            const int z = szyfer::znak_kodu(zrodlo[i], zrodlo[i + 1]);
            if (z < 0 || !w_podzbiorze(k, z)) {
                // Characters deciphered before the bad pair stay in the entry; later entries stay
                // empty.
                zablokowany = true;
                break;
            }
            wpis.push_back(static_cast<char>(z));
        }
    }
    // The last count has no following round to check it, so the same tests are repeated here.
    const std::optional<int> ostatnia = liczba(n.pytanka[kWpisyNaglowka - 1]);
    if (!ostatnia && poza_plikiem[kWpisyNaglowka - 1]) {
        n.blad = tekst_bledu("plik jest za krótki, nie ma w nim liczby pytań poziomu 12.");
        return n;
    }
    if (!ostatnia) {
        n.blad = tekst_bledu(
            "liczba pytań poziomu 12 nie jest liczbą (nagłówek pliku jest "
            "uszkodzony).");
        return n;
    }
    if (*ostatnia <= 0) {
        n.blad = tekst_bledu("poziom 12 nie ma ani jednego pytania.");
        return n;
    }
    // The last question of level 12 is on line p(13) + c(12).
    if (linia + static_cast<unsigned long long>(*ostatnia) >= zaszyfr.size()) {
        n.blad = tekst_bledu("plik jest za krótki, brakuje w nim pytań poziomu 12.");
        return n;
    }
    return n;
}

// Checks only that the entries are numbers; that they are positive is checked in `wczytaj2`.
std::optional<std::array<int, kPoziomy>> liczba_pytan(const std::vector<std::string>& pytanka) {
    if (pytanka.size() < kWpisyNaglowka) {
        return std::nullopt;
    }
    std::array<int, kPoziomy> wynik{};
    for (int l = 0; l < kPoziomy; ++l) {
        const std::optional<int> c = liczba(pytanka[static_cast<std::size_t>(l) + 2]);
        if (!c) {
            return std::nullopt;
        }
        wynik[static_cast<std::size_t>(l)] = *c;
    }
    return wynik;
}

namespace {

// S(L-1) + L + 1 + przesuniecie, or kBrak when that lies before the start.
std::size_t linia_w_bloku(const std::array<int, kPoziomy>& liczby, int poziom,
                          long long przesuniecie) {
    if (poziom < 1 || poziom > kPoziomy) {
        return kBrak;
    }
    long long suma = 0;
    for (int l = 0; l < poziom - 1; ++l) {
        suma += liczby[static_cast<std::size_t>(l)];
    }
    const long long wynik = suma + poziom + 1 + przesuniecie;
    return wynik < 0 ? kBrak : static_cast<std::size_t>(wynik);
}

}  // namespace

std::size_t linia_pytania(const std::array<int, kPoziomy>& liczby, int poziom, int numer) {
    if (numer < 0) {
        return kBrak;
    }
    return linia_w_bloku(liczby, poziom, 1LL + numer);
}

std::size_t linia_liczby(const std::array<int, kPoziomy>& liczby, int poziom) {
    return linia_w_bloku(liczby, poziom, 0);
}

}  // namespace baza
