/*
 * Holds the score table as a list of lines, a sum line and a nick line for each place, and works
 * out where a new result goes. Sums are indexes of the ladder's rungs, not amounts of money.
 * usterka checks the enciphered lines and odszyfruj decodes them into a working copy, which the
 * functions for single places then read or change. Those functions index and parse without
 * testing, so the copy must have passed the check first.
 */
#include "screens/wyniki.h"

#include <optional>

#include "game/drabinka.h"
#include "questions/szyfer.h"
#include "toolkit/decimal.h"
#include "toolkit/utf8.h"

namespace wyniki {

namespace {

// Counted in bytes; nick_do_pliku writes one byte per character, so cutting there splits no
// character.
constexpr std::size_t kDlugoscNicku = 20;

// The sum index of a sum line: one of the ladder's rungs.
tk::Decimal indeks(const std::string& linia) {
    return tk::parse_decimal(linia, 0, drabinka::kSzczeble - 1);
}

std::size_t u(int i) {
    return static_cast<std::size_t>(i);
}

}  // namespace

std::vector<std::string> odszyfruj(const std::vector<std::string>& zaszyfrowane) {
    std::vector<std::string> kopia;
    kopia.reserve(zaszyfrowane.size());
    for (const std::string& l : zaszyfrowane) {
        kopia.push_back(szyfer::odszyfruj(l));
    }
    // The nick lines of the table (the sum comes first, the nick on the line after it).
    for (std::size_t i = 1; i < kopia.size() && i < u(kLinie); i += 2) {
        if (kopia[i].size() > kDlugoscNicku) {
            kopia[i].resize(kDlugoscNicku);
        }
    }
    return kopia;
}

namespace {

constexpr std::string_view kNazwa = "Plik z tabelą wyników „scores.dkw” ";
constexpr std::string_view kBezZapisu = ". Wynik nie zostanie zapisany.";

// What is wrong with a working copy, the words after the file's name.
std::string usterka_kopii(const std::vector<std::string>& kopia) {
    if (kopia.size() < u(kLinie)) {
        return "jest za krótki (ma " + std::to_string(kopia.size()) + " wierszy zamiast 20)";
    }
    // Runs after the length test because it indexes up to kLinie. Lines beyond the table are
    // accepted, and only sum lines are examined, as a nick may be any text.
    for (int l = 0; l < kLinie; l += 2) {
        const tk::Decimal s = indeks(kopia[u(l)]);
        if (s.kind == tk::Decimal::Kind::NotNumber) {
            return "jest uszkodzony: wiersz " + std::to_string(l + 1) + " nie jest liczbą";
        }
        if (!s.fits()) {
            return "jest uszkodzony: wiersz " + std::to_string(l + 1) +
                   " nie wskazuje żadnej kwoty";
        }
    }
    return {};
}

}  // namespace

// Every line is tested with szyfer::caly before decoding, extra ones included, and the first fault
// found is the one reported. An empty result means the table can be used.
std::string usterka(const std::vector<std::string>& zaszyfrowane) {
    for (std::size_t i = 0; i < zaszyfrowane.size(); ++i) {
        if (!szyfer::caly(zaszyfrowane[i])) {
            return "jest uszkodzony: wiersz " + std::to_string(i + 1) + " nie daje się odczytać";
        }
    }
    return usterka_kopii(odszyfruj(zaszyfrowane));
}

std::string sprawdz(const std::vector<std::string>& kopia) {
    const std::string w = usterka_kopii(kopia);
    return w.empty() ? w : std::string(kNazwa) + w + std::string(kBezZapisu);
}

std::string blad_pliku(const std::vector<std::string>& zaszyfrowane) {
    const std::string w = usterka(zaszyfrowane);
    return w.empty() ? w : std::string(kNazwa) + w + std::string(kBezZapisu);
}

// Sum 0 is a valid rung index, so this table passes sprawdz, and any result above 0 qualifies for
// it.
std::vector<std::string> pusta_tabela() {
    std::vector<std::string> linie;
    for (int p = 0; p < kMiejsca; ++p) {
        linie.push_back("0");
        linie.push_back("---");
    }
    return linie;
}

int suma(const std::vector<std::string>& kopia, int miejsce) {
    return static_cast<int>(indeks(kopia[u(linia_sumy(miejsce))]).value);
}

const std::string& nick(const std::vector<std::string>& kopia, int miejsce) {
    return kopia[u(linia_sumy(miejsce) + 1)];
}

// A tie with the last place qualifies; index 0 does not, even in an empty table.
bool kwalifikuje(const std::vector<std::string>& kopia, int s) {
    return s != 0 && s >= suma(kopia, kMiejsca);
}

// Climbs from the last place while `s` is not below the next better sum, so a tie puts the new
// result ahead of the older one. With 2, 5, 5, 9 on places 10 to 7, s = 5 gets place 8. The sums
// must be in order; 0 is ruled out by kwalifikuje, not here.
int miejsce_dla(const std::vector<std::string>& kopia, int s) {
    if (s < suma(kopia, kMiejsca)) {
        return 0;
    }
    for (int p = kMiejsca; p > 1; --p) {
        if (s < suma(kopia, p - 1)) {
            return p;
        }
    }
    return 1;
}

void poukladaj(std::vector<std::string>& kopia, int miejsce, int s, const std::string& nick) {
    const int l = linia_sumy(miejsce);
    for (int i = 0; i < l; ++i) {
        kopia[u(i)] = kopia[u(i + 2)];
    }
    kopia[u(l)] = std::to_string(s);
    kopia[u(l + 1)] = nick;
}

void ogarnij(std::vector<std::string>& kopia, int s, const std::string& nick) {
    if (const int p = miejsce_dla(kopia, s); p != 0) {
        poukladaj(kopia, p, s, nick);
    }
}

// Characters without a byte in the file's alphabet and broken UTF-8 are left out and do not count
// towards the limit. The result can be empty.
std::string nick_do_pliku(std::string_view utf8) {
    std::string wynik;
    for (std::size_t i = 0; i < utf8.size() && wynik.size() < kDlugoscNicku;) {
        if (const auto znak = tk::decode_utf8(utf8, i)) {
            if (const int b = szyfer::bajt_do_zapisu(*znak); b >= 0) {
                wynik.push_back(static_cast<char>(b));
            }
        }
    }
    return wynik;
}

std::string blad_odczytu(bool brak_pliku, const std::string& powod) {
    return brak_pliku ? "Nie znaleziono pliku z tabelą wyników „scores.dkw” w folderze gry. "
                        "Wynik nie zostanie zapisany."
                      : "Nie można odczytać pliku z tabelą wyników „scores.dkw” (" + powod +
                            "). Wynik nie zostanie zapisany.";
}

std::string blad_zapisu(const std::string& powod) {
    return "Nie można zapisać pliku z tabelą wyników „scores.dkw” (" + powod +
           "). Poprzednia tabela w pliku zostaje bez zmian.";
}

}  // namespace wyniki
