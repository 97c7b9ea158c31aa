// The score table "scores.dkw": ten places, each a sum index (0..12, the rungs of the prize
// ladder) and a nick, stored as twenty enciphered lines, the lowest place first. The functions
// here work on the working copy: the deciphered lines in file order, Windows-1250 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wyniki {

inline constexpr std::string_view kPlik = "scores.dkw";
// The file holds twenty short lines; anything larger is damaged.
inline constexpr std::size_t kLimit = 64u << 10;
inline constexpr int kMiejsca = 10;
inline constexpr int kLinie = 2 * kMiejsca;

// Lines of place 1..10: its sum index, and the nick on the line after it.
inline constexpr int linia_sumy(int miejsce) {
    return 2 * (kMiejsca - miejsce);
}

// Deciphers every line of the file; a nick longer than 20 characters is cut to 20.
std::vector<std::string> odszyfruj(const std::vector<std::string>& zaszyfrowane);

// What is wrong with the file's lines as read, in Polish words that follow the file's name
// ("jest uszkodzony: wiersz 19 nie daje się odczytać"); empty when it is a sound table. A line
// that does not decipher whole was damaged: a changed byte would otherwise cut a sum or a nick
// short without a word.
std::string usterka(const std::vector<std::string>& zaszyfrowane);

// An empty table ("---" on every place, all sums 0), the plain lines of a fresh file.
std::vector<std::string> pusta_tabela();

// What is wrong with a working copy, as a Polish message naming the file; empty when it has
// twenty lines and every sum line holds a decimal index 0..12. Every function below expects a
// copy that passed this check.
std::string sprawdz(const std::vector<std::string>& kopia);
// The same for the file's lines as read (see usterka), as a message naming the file.
std::string blad_pliku(const std::vector<std::string>& zaszyfrowane);

int suma(const std::vector<std::string>& kopia, int miejsce);
const std::string& nick(const std::vector<std::string>& kopia, int miejsce);

// The result of sum index `s` may enter the table: not lower than place 10 and not zero.
bool kwalifikuje(const std::vector<std::string>& kopia, int s);

// The place 1..10 a result takes: right below the lowest place with a strictly greater sum,
// above every equal one; 0 when it is lower than place 10.
int miejsce_dla(const std::vector<std::string>& kopia, int s);

// Puts sum `s` and `nick` at `miejsce`; places from there down move one lower and the last one
// drops out. Lines after the table are kept.
void poukladaj(std::vector<std::string>& kopia, int miejsce, int s, const std::string& nick);

// Stores a result: inserts it at its place when it has one (the copy is unchanged otherwise).
void ogarnij(std::vector<std::string>& kopia, int s, const std::string& nick);

// A nick typed as UTF-8, as it is stored: Windows-1250, only the characters the cipher covers,
// at most 20 of them.
std::string nick_do_pliku(std::string_view utf8);

// Messages about the file.
// `powod` says why, in Polish (tk::system_reason).
std::string blad_odczytu(bool brak_pliku, const std::string& powod);
std::string blad_zapisu(const std::string& powod);

}  // namespace wyniki
