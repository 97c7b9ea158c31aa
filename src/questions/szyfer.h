// The game's text cipher: every covered character becomes a two-character code.
// Lines hold Windows-1250 bytes; enciphered lines hold only characters 0x21..0x7E.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace szyfer {

struct Wpis {
    unsigned char znak;  // plain Windows-1250 byte
    char kod[3];         // two-character code, NUL-terminated
};

// The whole 110-entry substitution table.
std::span<const Wpis> tabela();

// Enciphers each line; uncovered characters are dropped, a NUL byte ends a line.
std::vector<std::string> szyfruj(const std::vector<std::string>& linie);
// Enciphers a single line.
std::string szyfruj_linie(std::string_view linia);

// Deciphers one line; the first pair that is not a code ends the result.
std::string odszyfruj(std::string_view linia);
// True when the line deciphers whole: an even length and every pair a code. A line the game
// wrote always does; one that does not was damaged.
bool caly(std::string_view linia);

// True when the byte has a code in the table.
bool obslugiwany(unsigned char znak);
// The Windows-1250 byte stored for a character typed or written as UTF-8, or -1 when the cipher
// cannot store it (no such byte, or a byte without a code).
int bajt_do_zapisu(char32_t znak);

// Plain byte of a two-character code, or -1 when the pair is no code (case matters).
int znak_kodu(char a, char b);

}  // namespace szyfer
