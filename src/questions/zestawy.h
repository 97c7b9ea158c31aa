// Question sets in the player's folder. The default set is the game's own base ("pytania.pdm",
// memory "q.dkw"); every other set is a folder "zestawy/NAZWA" holding its source and its built
// base under a version number, the number itself in the file "wersja", and its own memory of
// asked questions "q.dkw". A save writes the new version's source and base beside the old
// ones and then replaces "wersja": that one atomic write makes both current at once, so a
// crash leaves the old pair or the new one, never a mix. The chosen set's name is kept in
// "zestaw.cfg".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/files.h"

namespace zestawy {

inline constexpr std::string_view kFolder = "zestawy";
inline constexpr std::string_view kPlikWyboru = "zestaw.cfg";
inline constexpr std::string_view kDomyslny = "Podstawowy";
inline constexpr std::size_t kNajdluzszaNazwa = 40;  // characters
inline constexpr std::size_t kLimitZrodla = 8u << 20;

// Why a name cannot be a set's name (Polish, UTF-8); nothing when it can. A name is the name of
// a folder on Linux and on Windows alike: letters (Polish ones too), digits, spaces and
// "-_.,()!", no dot or space at its ends, no name Windows keeps for devices.
std::optional<std::string> blad_nazwy(std::string_view nazwa);
// Names are compared as Windows compares file names: without regard to letter case.
bool ta_sama_nazwa(std::string_view a, std::string_view b);
bool domyslny(std::string_view nazwa);

// Where a set's files are now.
struct Pliki {
    std::filesystem::path baza;    // may not be there: a set without a playable base
    std::filesystem::path pamiec;  // memory of asked questions
    std::filesystem::path zrodlo;  // empty for the default set
    int wersja = 0;                // 0 for the default set
};
// Nothing when there is no such set.
std::optional<Pliki> pliki(tk::Files& files, std::string_view nazwa);

struct Opis {
    std::string nazwa;
    bool domyslny = false;
    int wersja = 0;
    std::optional<int> pytan;  // the questions of its base; nothing when it has none to play
};
// Every set, the default one first, then by name.
std::vector<Opis> lista(tk::Files& files);
// The opis of one set; nothing when there is none.
std::optional<Opis> opis(tk::Files& files, std::string_view nazwa);

// The chosen set: the name in "zestaw.cfg" when that set is there, the default set otherwise.
std::string wybrany(tk::Files& files);
// Throws tk::FileError when the choice cannot be written.
void wybierz(tk::Files& files, std::string_view nazwa);

// A set's source lines (UTF-8, tab-separated) and the enciphered lines of its base; an empty
// base when the source cannot be played yet.
struct Tresc {
    std::vector<std::string> zrodlo;
    std::vector<std::string> baza;
};
// The source of a set as stored (the default set has none: nothing).
std::optional<std::vector<std::string>> zrodlo(tk::Files& files, std::string_view nazwa);

// Saves a new version of a set made from version `wersja` (0: a new set, which must not exist
// yet) and returns the new version, or a Polish message when nothing was saved: the name is
// wrong, the set is the default one, another writer saved it meanwhile (the version differs),
// or a file could not be written.
std::variant<int, std::string> zapisz(tk::Files& files, std::string_view nazwa, const Tresc& tresc,
                                      int wersja);
// Renames or deletes a set (never the default one); a Polish message when nothing was done.
// The choice follows a renamed set; a deleted chosen set leaves the default one chosen.
std::optional<std::string> zmien_nazwe(tk::Files& files, std::string_view z, std::string_view na);
std::optional<std::string> usun(tk::Files& files, std::string_view nazwa);
// Makes a set's memory of asked questions playable (the default set's is checked at start with
// the score table): a missing one is started afresh; a damaged one is put aside beside it as
// "q.dkw.uszkodzony" (".2", ".3", ... when an older one is there) and started afresh. Returns
// the Polish message that says so, naming the set and the folder; nothing when the file was
// whole or missing, or could not be read at all (then it is left as it is and reported when the
// game reads it).
std::optional<std::string> napraw_pamiec(tk::Files& files, std::string_view nazwa);

// Removes from every set's folder what a crash left there: temporary files of its writes and
// the source and base of versions older than the current one. The current version, the memory
// and anything else in the folder stay. A folder without a version is left alone: there is no
// telling what in it is current. For the game's start; a save does the same in its own set,
// but leaves the memory's temporary files, as a game may be writing the memory meanwhile.
void sprzatnij_wszystkie(tk::Files& files);

// A free name made from `podstawa`: itself, or with " 2", " 3", ... after it.
std::string wolna_nazwa(tk::Files& files, std::string_view podstawa);

}  // namespace zestawy
