#include "screens/wyniki.h"

#include <optional>

#include "game/drabinka.h"
#include "questions/szyfer.h"
#include "toolkit/textfile.h"

namespace wyniki {

namespace {

constexpr std::size_t kDlugoscNicku = 20;

// A decimal number, optionally signed, of a sane length; nothing for any other text.
std::optional<int> liczba(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size() || t.size() - i > 9) {
        return std::nullopt;
    }
    int n = 0;
    for (std::size_t j = i; j < t.size(); ++j) {
        if (t[j] < '0' || t[j] > '9') {
            return std::nullopt;
        }
        n = n * 10 + (t[j] - '0');
    }
    return t[0] == '-' ? -n : n;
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

std::string sprawdz(const std::vector<std::string>& kopia) {
    const std::string plik = "Plik z tabelą wyników „scores.dkw” ";
    if (kopia.size() < u(kLinie)) {
        return plik + "jest za krótki (ma " + std::to_string(kopia.size()) +
               " wierszy zamiast 20). Wynik nie zostanie zapisany.";
    }
    for (int l = 0; l < kLinie; l += 2) {
        const std::optional<int> s = liczba(kopia[u(l)]);
        if (!s) {
            return plik + "jest uszkodzony: wiersz " + std::to_string(l + 1) +
                   " nie jest liczbą. Wynik nie zostanie zapisany.";
        }
        if (*s < 0 || *s >= drabinka::kSzczeble) {
            return plik + "jest uszkodzony: wiersz " + std::to_string(l + 1) +
                   " nie wskazuje żadnej kwoty. Wynik nie zostanie zapisany.";
        }
    }
    return {};
}

int suma(const std::vector<std::string>& kopia, int miejsce) {
    return liczba(kopia[u(linia_sumy(miejsce))]).value_or(0);
}

const std::string& nick(const std::vector<std::string>& kopia, int miejsce) {
    return kopia[u(linia_sumy(miejsce) + 1)];
}

bool kwalifikuje(const std::vector<std::string>& kopia, int s) {
    return s != 0 && s >= suma(kopia, kMiejsca);
}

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

std::string nick_do_pliku(std::string_view utf8) {
    std::string wynik;
    for (char c : tk::utf8_to_cp1250(utf8)) {
        if (wynik.size() < kDlugoscNicku && szyfer::obslugiwany(static_cast<unsigned char>(c))) {
            wynik.push_back(c);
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
