/*
 * Translates text between Windows-1250 bytes and two-character codes through one constant table.
 * On first use the table is turned into an index with a direct lookup for each direction, and
 * later calls only read it. Enciphering skips what the table does not cover, while deciphering and
 * the wholeness check share one pair lookup, so they agree on what counts as a code.
 */
#include "questions/szyfer.h"

#include <array>

#include "toolkit/cp1250.h"

namespace szyfer {

namespace {

// Plain characters in groups: digits, space and punctuation, Latin letters, Polish letters.
constexpr std::array<Wpis, 110> kTabela{{
    {0x30, "}g"}, {0x31, "$A"}, {0x32, "XK"}, {0x33, "I!"}, {0x34, "s-"}, {0x35, "M$"},
    {0x36, "v;"}, {0x37, "Xa"}, {0x38, "er"}, {0x39, "7p"}, {0x20, ";)"}, {0x5F, "Ls"},
    {0x23, "w~"}, {0x2B, ":X"}, {0x2D, "7/"}, {0x3D, "ni"}, {0x3F, "j8"}, {0x40, "^H"},
    {0x21, "75"}, {0x24, "f>"}, {0x25, "5C"}, {0x5E, "0F"}, {0x26, "oS"}, {0x2A, "X|"},
    {0x28, "HC"}, {0x29, "0d"}, {0x2F, "Jo"}, {0x5C, "In"}, {0x2C, "I+"}, {0x2E, "a8"},
    {0x22, "zV"}, {0x3A, ".X"}, {0x3B, "ma"}, {0x5B, "e_"}, {0x5D, "V:"}, {0x7B, "N9"},
    {0x7D, "hP"}, {0x7C, ";+"}, {0x3C, ">o"}, {0x3E, "JE"}, {0x61, ",V"}, {0x62, "k/"},
    {0x63, "1c"}, {0x64, "bo"}, {0x65, "?y"}, {0x66, "yx"}, {0x67, ";U"}, {0x68, "d,"},
    {0x69, ")H"}, {0x6A, "YC"}, {0x6B, "[u"}, {0x6C, "Q$"}, {0x6D, "eH"}, {0x6E, "^z"},
    {0x6F, "Xs"}, {0x70, "D!"}, {0x71, "QS"}, {0x72, "tV"}, {0x73, "T$"}, {0x74, "S!"},
    {0x75, "aZ"}, {0x76, "w>"}, {0x77, "~5"}, {0x78, "MK"}, {0x79, "m:"}, {0x7A, "SJ"},
    {0x41, "|h"}, {0x42, "!y"}, {0x43, "*m"}, {0x44, "n/"}, {0x45, "5M"}, {0x46, "#w"},
    {0x47, "^+"}, {0x48, "77"}, {0x49, "q0"}, {0x4A, "X1"}, {0x4B, "O{"}, {0x4C, "@]"},
    {0x4D, ".J"}, {0x4E, "1#"}, {0x4F, "Eo"}, {0x50, "<G"}, {0x51, "0@"}, {0x52, "4-"},
    {0x53, "?A"}, {0x54, "z;"}, {0x55, "L."}, {0x56, "xc"}, {0x57, "pP"}, {0x58, "%D"},
    {0x59, "m{"}, {0x5A, "#@"}, {0xB9, "+r"}, {0xA5, "Qf"}, {0xE6, "t1"}, {0xC6, "|."},
    {0xEA, "rl"}, {0xCA, "{_"}, {0xB3, "jM"}, {0xA3, "7}"}, {0xF1, "_Z"}, {0xD1, "6U"},
    {0xF3, "}x"}, {0xD3, "qO"}, {0x9C, "WN"}, {0x8C, "dC"}, {0xBF, "N#"}, {0xAF, "k#"},
    {0x9F, "9["}, {0x8F, "?7"},
}};

// Both arrays store their value plus one, so the zero they start with means no entry. For the
// first entry, 0x30 with "}g", kod_znaku[48] becomes 1 and znak_pary[125 * 128 + 103] becomes 49.
struct Indeks {
    std::array<short, 256> kod_znaku{};        // plain byte -> table index + 1 (0: not covered)
    std::array<short, 128 * 128> znak_pary{};  // code pair -> plain byte + 1 (0: no code)
    Indeks() {
        for (std::size_t i = 0; i < kTabela.size(); ++i) {
            const Wpis& w = kTabela[i];
            kod_znaku[w.znak] = static_cast<short>(i + 1);
            znak_pary[static_cast<unsigned char>(w.kod[0]) * 128 +
                      static_cast<unsigned char>(w.kod[1])] = static_cast<short>(w.znak + 1);
        }
    }
};

const Indeks& indeks() {
    static const Indeks i;
    return i;
}

}  // namespace

std::span<const Wpis> tabela() {
    return kTabela;
}

bool obslugiwany(unsigned char znak) {
    return indeks().kod_znaku[znak] != 0;
}

int bajt_do_zapisu(char32_t znak) {
    const int b = tk::cp1250_byte(znak);
    // The sign is tested before the cast, since -1 would otherwise turn into byte 255.
    return b >= 0 && obslugiwany(static_cast<unsigned char>(b)) ? b : -1;
}

int znak_kodu(char a, char b) {
    const auto ua = static_cast<unsigned char>(a);
    const auto ub = static_cast<unsigned char>(b);
    // Both halves must stay below 128: a larger first one would index past the array, and a larger
    // second one could land on another pair's slot, as (0, 200) and (1, 72) both give 200.
    if (ua >= 128 || ub >= 128) {
        return -1;
    }
    return indeks().znak_pary[ua * 128 + ub] - 1;
}

std::string szyfruj_linie(std::string_view linia) {
    const Indeks& ix = indeks();
    std::string wynik;
    wynik.reserve(linia.size() * 2);
    for (char c : linia) {
        // NUL has no code, so without this stop it would merely be skipped and the text after it
        // enciphered too.
        if (c == '\0') {
            break;
        }
        const int i = ix.kod_znaku[static_cast<unsigned char>(c)];
        if (i != 0) {
            wynik.append(kTabela[static_cast<std::size_t>(i - 1)].kod, 2);
        }
    }
    return wynik;
}

std::vector<std::string> szyfruj(const std::vector<std::string>& linie) {
    std::vector<std::string> wynik;
    wynik.reserve(linie.size());
    for (const std::string& l : linie) {
        wynik.push_back(szyfruj_linie(l));
    }
    return wynik;
}

std::string odszyfruj(std::string_view linia) {
    // A pair that is no code would stay in the working buffer, and a longer buffer never
    // equals a code, so the first unknown pair ends the result.
    std::string wynik;
    wynik.reserve(linia.size() / 2);
    // Writing the bound as i + 1 keeps an empty line from underflowing the unsigned size, and a
    // lone last character is ignored: five characters give two pairs.
    for (std::size_t i = 0; i + 1 < linia.size(); i += 2) {
        const int z = znak_kodu(linia[i], linia[i + 1]);
        if (z < 0) {
            break;
        }
        wynik.push_back(static_cast<char>(z));
    }
    return wynik;
}

bool caly(std::string_view linia) {
    // An odd length is refused first, so i + 1 in the loop stays inside the line; an empty line
    // counts as whole.
    if (linia.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < linia.size(); i += 2) {
        if (znak_kodu(linia[i], linia[i + 1]) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace szyfer
