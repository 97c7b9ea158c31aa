/*
 * Checks the cipher of the base files: a fixed table that turns each covered byte into two
 * printable characters. The tests cover the table itself, the round trip, known codes that stored
 * files depend on and the different treatment of bad input in the two directions. Enciphering
 * skips what it can't represent and goes on, while deciphering stops at the first pair it doesn't
 * know.
 */
#include "questions/szyfer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// Every plain character the cipher must cover: digits, the space and punctuation, the Latin
// letters and the Polish letters (Windows-1250 bytes).
std::string pokryte_znaki() {
    // These 40 characters, the 52 Latin letters and the 18 Polish bytes make the 110 entries that
    // the table must have.
    std::string z = "0123456789 _#+-=?@!$%^&*()/\\,.\":;[]{}|<>";
    for (char c = 'a'; c <= 'z'; ++c) {
        z += c;
        z += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    z += "\xB9\xA5\xE6\xC6\xEA\xCA\xB3\xA3\xF1\xD1\xF3\xD3\x9C\x8C\xBF\xAF\x9F\x8F";
    return z;
}

TEST(Szyfer, TableCoversExactlyTheGameCharactersWithDistinctCaseInsensitiveCodes) {
    const auto tab = szyfer::tabela();
    ASSERT_EQ(tab.size(), 110u);
    std::set<unsigned char> znaki;
    // Codes go in with their letters in lower case, so two codes that differ just in case would
    // collapse into one and the size check would fail. Lookups still tell the cases apart.
    std::set<std::string> kody_bez_wielkosci;
    for (const szyfer::Wpis& w : tab) {
        znaki.insert(w.znak);
        ASSERT_EQ(std::string(w.kod).size(), 2u);
        std::string maly;
        for (char c : std::string(w.kod)) {
            // The range from 0x21 to 0x7E is printable ASCII without the space, so enciphered
            // lines contain no blanks or control characters.
            EXPECT_GE(c, 0x21);
            EXPECT_LE(c, 0x7E);
            maly += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        kody_bez_wielkosci.insert(maly);
    }
    EXPECT_EQ(kody_bez_wielkosci.size(), 110u);
    const std::string oczekiwane = pokryte_znaki();
    EXPECT_EQ(znaki, std::set<unsigned char>(oczekiwane.begin(), oczekiwane.end()));
    // Goes through all 256 byte values, so obslugiwany must agree with the table on the uncovered
    // ones as well.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(szyfer::obslugiwany(static_cast<unsigned char>(b)),
                  znaki.count(static_cast<unsigned char>(b)) == 1)
            << b;
    }
}

TEST(Szyfer, EveryCoveredCharacterComesBack) {
    const std::string linia = pokryte_znaki();
    const std::string zaszyfr = szyfer::szyfruj_linie(linia);
    ASSERT_EQ(zaszyfr.size(), 2 * linia.size());
    for (char c : zaszyfr) {
        EXPECT_TRUE(c >= 0x21 && c <= 0x7E) << static_cast<int>(c);
    }
    EXPECT_EQ(szyfer::odszyfruj(zaszyfr), linia);
}

// Files written by the game stay readable only with these very codes.
TEST(Szyfer, KnownPairs) {
    // The last pair shows that codes simply follow one another: r, - and 1 give tV, 7/ and $A.
    const std::vector<std::pair<std::string, std::string>> pary{
        {"0", "}g"}, {" ", ";)"},    {"#", "w~"},      {"a", ",V"},
        {"Z", "#@"}, {"\x8F", "?7"}, {"r-1", "tV7/$A"}};
    for (const auto& [jawny, kod] : pary) {
        EXPECT_EQ(szyfer::szyfruj_linie(jawny), kod) << jawny;
        EXPECT_EQ(szyfer::odszyfruj(kod), jawny) << kod;
    }
}

TEST(Szyfer, EncipheringDropsUncoveredCharactersAndStopsAtNul) {
    // Uncovered characters vanish and their neighbours close up: the two spaces around the dropped
    // 0x96 both remain. The NUL case passes its length of 5, because a string built from a plain
    // literal would end at the NUL before reaching the cipher.
    const std::vector<std::pair<std::string, std::string>> przypadki{
        {"it's", "its"},
        {"a\tb~c`d", "abcd"},
        {"\x84"
         "cytat\x94 \x96 \xE9",
         "cytat  "},
        {std::string("ab\0cd", 5), "ab"},
        {"", ""},
    };
    for (const auto& [wejscie, po] : przypadki) {
        EXPECT_EQ(szyfer::odszyfruj(szyfer::szyfruj_linie(wejscie)), po) << wejscie;
    }
}

TEST(Szyfer, DecipheringStopsAtFirstUnknownPairAndIgnoresOddTail) {
    const std::string ab = szyfer::szyfruj_linie("ab");
    const std::string kod_c = szyfer::szyfruj_linie("c");
    std::string zla_wielkosc = kod_c;  // its letter in the other case
    for (char& c : zla_wielkosc) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            // Flipping bit 0x20 switches an ASCII letter between upper and lower case. One changed
            // letter is enough, so the loop stops there.
            c = static_cast<char>(c ^ 0x20);
            break;
        }
    }
    // If the code of "c" had no letter, the loop would change nothing and the last case would hold
    // a valid code.
    ASSERT_NE(zla_wielkosc, kod_c);
    const std::vector<std::pair<std::string, std::string>> przypadki{
        {ab + "x", "ab"},                    // odd length: last character ignored
        {ab.substr(0, 2) + "''" + ab, "a"},  // second pair is no code
        {"''" + ab, ""},                     // first pair is no code
        {ab + zla_wielkosc + ab, "ab"},      // a code in the other letter case is no code
        {"", ""},
    };
    for (const auto& [wejscie, po] : przypadki) {
        EXPECT_EQ(szyfer::odszyfruj(wejscie), po) << wejscie;
    }
}

TEST(Szyfer, ListKeepsItsLinesAndOrder) {
    EXPECT_TRUE(szyfer::szyfruj({}).empty());
    // Empty lines must keep their place, because the base finds its counts and questions by line
    // index.
    const std::vector<std::string> linie{"", "x", ""};
    const std::vector<std::string> w = szyfer::szyfruj(linie);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0], "");
    EXPECT_EQ(w[1], szyfer::szyfruj_linie("x"));
    EXPECT_EQ(w[2], "");
}

}  // namespace

TEST(Szyfer, StoredByteOfATypedCharacter) {
    struct Case {
        char32_t znak;
        int bajt;
    };
    // The result is the Windows-1250 byte, or -1 for a character that can't be stored. '~' is
    // refused although it is ASCII, as the table lacks it. 0x110000 lies just past the last
    // Unicode code point and must not be cut down to some valid byte.
    const Case cases[] = {
        {U'a', 0x61}, {U'Z', 0x5A}, {U'7', 0x37}, {U' ', 0x20}, {U'ą', 0xB9}, {U'Ż', 0xAF},
        {U'~', -1},   {U'\t', -1},  {U'€', -1},   {U'ö', -1},   {U'漢', -1},  {0x110000, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(szyfer::bajt_do_zapisu(c.znak), c.bajt) << static_cast<unsigned>(c.znak);
    }
}
