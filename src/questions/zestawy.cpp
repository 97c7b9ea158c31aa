/*
 * Manages question sets stored as folders, resolving a name to files anew on each call instead of
 * caching anything. A name is matched to a folder on the disk without regard to letter case, and
 * the number in that folder's version file then selects the source and base. Saving writes the
 * numbered files first and the version file last, then clears older versions. Renaming and
 * deleting pass through folders whose names begin with a dot, which the name check refuses, so
 * listing and lookup skip them.
 */
#include "questions/zestawy.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "questions/baza.h"
#include "questions/pamiec.h"
#include "toolkit/textfile.h"
#include "toolkit/utf8.h"

namespace zestawy {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPlikWersji = "wersja";
// UTF-8 text with two bytes to a letter, so it has to be decoded and not searched byte by byte.
constexpr std::string_view kPolskie = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
constexpr std::string_view kZnaki = " -_.,()!";

// Lower-case letters, Polish ones too, as Windows folds file names.
std::string male(std::string_view s) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 9> kPary{{{U'Ą', U'ą'},
                                                                         {U'Ć', U'ć'},
                                                                         {U'Ę', U'ę'},
                                                                         {U'Ł', U'ł'},
                                                                         {U'Ń', U'ń'},
                                                                         {U'Ó', U'ó'},
                                                                         {U'Ś', U'ś'},
                                                                         {U'Ź', U'ź'},
                                                                         {U'Ż', U'ż'}}};
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        // The loop has no step of its own: decode_utf8 moves i, and must do so on malformed input
        // too. Malformed input folds to the replacement character, so different damaged names can
        // compare equal; na_dysku therefore also runs blad_nazwy on the folder it matched.
        const std::optional<char32_t> cp = tk::decode_utf8(s, i);
        char32_t c = cp.value_or(tk::kReplacementCharacter);
        if (c >= U'A' && c <= U'Z') {
            c += U'a' - U'A';
        }
        // Once folded, c is a small letter and matches no capital in the table, so the remaining
        // passes leave it alone.
        for (const auto& [duza, mala] : kPary) {
            c = c == duza ? mala : c;
        }
        tk::append_utf8(out, c);
    }
    return out;
}

bool polska_litera(char32_t c) {
    std::size_t i = 0;
    while (i < kPolskie.size()) {
        if (tk::decode_utf8(kPolskie, i) == c) {
            return true;
        }
    }
    return false;
}

// Does not check the name. Callers pass one that blad_nazwy accepted, which rules out separators
// and ".." and so keeps the path directly inside kFolder.
fs::path folder(std::string_view nazwa) {
    return fs::path(kFolder) / tk::utf8_path(nazwa);
}

std::string cudzyslow(std::string_view s) {
    return "„" + std::string(s) + "”";
}

// The folder name of a set as it is on the disk (letter case may differ from `nazwa`).
std::optional<std::string> na_dysku(tk::Files& files, std::string_view nazwa) {
    // The first match wins, which matters on a file system that can hold two names differing only
    // in case. Returning the folder's own spelling makes paths built from it work there as well.
    for (const std::string& f : files.folders(kFolder)) {
        if (ta_sama_nazwa(f, nazwa) && !blad_nazwy(f)) {
            return f;
        }
    }
    return std::nullopt;
}

// The version a set's folder names; nothing when there is none (a save a crash cut short) or
// when it cannot be read, and then `blad` says why.
std::optional<int> wersja_w(tk::Files& files, const fs::path& f, std::string* blad = nullptr) {
    try {
        const auto linie = tk::read_lines(files, f / kPlikWersji, 64);
        if (!linie.empty()) {
            // Zero is refused because it already has a meaning elsewhere: the default set in Pliki
            // and a new set in zapisz.
            if (const auto n = baza::liczba(linie[0]); n && *n > 0) {
                return n;
            }
        }
    } catch (const tk::FileError& e) {
        // A missing version file is an ordinary state and leaves `blad` untouched; other failures
        // fill it. zapisz relies on the difference, since it may write into a folder without a
        // version but not over a version it could not read. The caller must pass an empty string,
        // as success does not clear it.
        if (blad != nullptr && e.kind() != tk::FileError::Kind::NotFound) {
            *blad = e.what();
        }
    }
    return std::nullopt;
}

// Adds up the question counts of all levels taken from the base's header. An unreadable file, a
// header error or refused counts all give nothing, so a set with a broken base is still listed,
// just without a number.
std::optional<int> pytan_w_bazie(tk::Files& files, const fs::path& plik) {
    try {
        std::vector<std::string> linie = tk::read_lines(files, plik, baza::kLimitBazy);
        baza::przytnij_linie(linie);
        const baza::Naglowek n = baza::wczytaj2(linie);
        if (!n.blad.empty()) {
            return std::nullopt;
        }
        const auto liczby = baza::liczba_pytan(n.pytanka);
        if (!liczby) {
            return std::nullopt;
        }
        return std::accumulate(liczby->begin(), liczby->end(), 0);
    } catch (const tk::FileError&) {
        return std::nullopt;
    }
}

fs::path plik_wersji(const fs::path& f, int wersja, std::string_view rozszerzenie) {
    return f / (std::to_string(wersja) + std::string(rozszerzenie));
}

// The number of a version file "N.tsv" or "N.pdm" as a save names it; nothing for any other name.
std::optional<int> wersja_pliku(std::string_view plik) {
    // Both extensions have four characters, which is what the cut below counts on.
    if (!plik.ends_with(".tsv") && !plik.ends_with(".pdm")) {
        return std::nullopt;
    }
    const std::string_view liczba = plik.substr(0, plik.size() - 4);
    // Nine digits at most keep the value within int, so std::stoi cannot throw. A leading zero is
    // refused because plik_wersji never writes one: "12.tsv" gives 12, while "012.tsv", "0.tsv"
    // and ".tsv" give nothing.
    if (liczba.empty() || liczba.size() > 9 || liczba.front() == '0' ||
        !std::all_of(liczba.begin(), liczba.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(std::string(liczba));
}

// `z_pamiecia`: also the temporary files of the memory, which only the start may take: later a
// game may be writing it that very moment.
void sprzatnij_folder(tk::Files& files, const fs::path& dir, bool z_pamiecia) {
    // Without a current version there is nothing to compare the files with, so none is removed.
    const std::optional<int> teraz = wersja_w(files, dir);
    if (!teraz) {
        return;
    }
    for (const std::string& plik : files.files_in(dir)) {
        const std::string zapisywany = tk::DiskFiles::leftover_of(plik);
        const bool resztka =
            !zapisywany.empty() &&
            (zapisywany == kPlikWersji || (z_pamiecia && zapisywany == baza::kPlikPamieci) ||
             wersja_pliku(zapisywany).has_value());
        const std::optional<int> w = wersja_pliku(plik);
        // Only lower versions go. With version 7 current, "6.tsv" is removed, while "8.tsv" from
        // an unfinished save stays until the next save writes version 8 over it.
        if (resztka || (w && *w < *teraz)) {
            files.remove(dir / tk::utf8_path(plik));
        }
    }
}

}  // namespace

std::optional<std::string> blad_nazwy(std::string_view nazwa) {
    if (nazwa.empty()) {
        return "nazwa zestawu jest pusta; wpisz nazwę, np. „Wesele Ani i Tomka”";
    }
    std::size_t znakow = 0;
    // i advances by bytes inside decode_utf8 while znakow counts characters, so "ść" takes four
    // bytes but counts as two against the length limit.
    for (std::size_t i = 0; i < nazwa.size(); ++znakow) {
        const std::optional<char32_t> cp = tk::decode_utf8(nazwa, i);
        if (!cp) {
            return std::string("nazwa zestawu nie jest tekstem UTF-8");
        }
        const char32_t c = *cp;
        // The test for c < 0x80 must come before the cast to char: U+0120 cut down to one byte
        // would be 0x20 and pass as a space.
        const bool dozwolony = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
                               (c >= U'0' && c <= U'9') || polska_litera(c) ||
                               (c < 0x80 && kZnaki.find(static_cast<char>(c)) != kZnaki.npos);
        if (!dozwolony) {
            std::string znak;
            tk::append_utf8(znak, c);
            // A control character is described instead of quoted, since it would be invisible or
            // disruptive in the message.
            return c < 0x20 || c == 0x7F
                       ? std::string("nazwa zestawu zawiera znak sterujący; usuń go")
                       : "nazwa zestawu nie może zawierać znaku " + cudzyslow(znak) +
                             "; wolno użyć liter, cyfr, spacji i znaków - _ . , ( ) !";
        }
    }
    // Checked only after the whole name is decoded, so that the message can state its full length.
    if (znakow > kNajdluzszaNazwa) {
        return "nazwa zestawu jest za długa: ma " + std::to_string(znakow) +
               " znaków, a może mieć najwyżej " + std::to_string(kNajdluzszaNazwa);
    }
    // front() and back() need a non-empty name, which the first check ensures. Refusing a leading
    // dot also reserves such names for the temporary folders of zmien_nazwe and usun.
    if (nazwa.front() == '.' || nazwa.back() == '.' || nazwa.front() == ' ' ||
        nazwa.back() == ' ') {
        return std::string("nazwa zestawu nie może zaczynać się ani kończyć kropką ani spacją");
    }
    if (nazwa.find("..") != std::string_view::npos) {
        return std::string("nazwa zestawu nie może zawierać dwóch kropek z rzędu („..”)");
    }
    // Windows keeps these names for devices, with any extension after them too.
    const std::string rdzen = male(nazwa.substr(0, nazwa.find('.')));
    // Spaces left before the extension are dropped as well: "Con .a" has the stem "con ", which
    // becomes "con" and is refused.
    std::string bez_spacji = rdzen;
    while (!bez_spacji.empty() && bez_spacji.back() == ' ') {
        bez_spacji.pop_back();
    }
    static constexpr std::array<std::string_view, 4> kUrzadzenia{"con", "prn", "aux", "nul"};
    // The exact length of four matters: "com1" is refused, but "com10" is an ordinary name.
    const bool urzadzenie =
        std::find(kUrzadzenia.begin(), kUrzadzenia.end(), bez_spacji) != kUrzadzenia.end() ||
        (bez_spacji.size() == 4 &&
         (bez_spacji.starts_with("com") || bez_spacji.starts_with("lpt")) && bez_spacji[3] >= '0' &&
         bez_spacji[3] <= '9');
    if (urzadzenie) {
        return "nazwy " + cudzyslow(nazwa) +
               " nie można użyć: Windows zastrzega ją dla urządzeń; wybierz inną";
    }
    return std::nullopt;
}

bool ta_sama_nazwa(std::string_view a, std::string_view b) {
    return male(a) == male(b);
}

// Callers ask this before looking on the disk, because the default name is itself a valid folder
// name. A folder of that name inside kFolder is thus never opened as a set: pliki answers with the
// game's own files and lista skips it.
bool domyslny(std::string_view nazwa) {
    return ta_sama_nazwa(nazwa, kDomyslny);
}

std::optional<Pliki> pliki(tk::Files& files, std::string_view nazwa) {
    // The default set is answered without touching the disk, so it exists even when its base file
    // does not, and lista always has a first entry.
    if (domyslny(nazwa)) {
        return Pliki{fs::path(baza::kPlik), fs::path(baza::kPlikPamieci), {}, 0};
    }
    if (blad_nazwy(nazwa)) {
        return std::nullopt;
    }
    const auto f = na_dysku(files, nazwa);
    if (!f) {
        return std::nullopt;
    }
    const fs::path dir = folder(*f);
    // A folder whose version is missing or unreadable is no set to the callers. The paths below
    // are only put together, not checked: a set saved without a base still gets a base path.
    const auto w = wersja_w(files, dir);
    if (!w) {
        return std::nullopt;
    }
    return Pliki{plik_wersji(dir, *w, ".pdm"), dir / baza::kPlikPamieci,
                 plik_wersji(dir, *w, ".tsv"), *w};
}

std::optional<Opis> opis(tk::Files& files, std::string_view nazwa) {
    const auto p = pliki(files, nazwa);
    if (!p) {
        return std::nullopt;
    }
    Opis o;
    o.domyslny = domyslny(nazwa);
    // Reports the spelling on the disk, not the one asked for. The lookup is a second one, so the
    // folder may have gone since pliki found it, and the name is then empty.
    o.nazwa = o.domyslny ? std::string(kDomyslny) : na_dysku(files, nazwa).value_or("");
    o.wersja = p->wersja;
    o.pytan = pytan_w_bazie(files, p->baza);
    return o;
}

std::vector<Opis> lista(tk::Files& files) {
    std::vector<Opis> out;
    if (auto d = opis(files, kDomyslny)) {
        out.push_back(std::move(*d));
    }
    for (const std::string& f : files.folders(kFolder)) {
        if (!blad_nazwy(f) && !domyslny(f)) {
            if (auto o = opis(files, f)) {
                out.push_back(std::move(*o));
            }
        }
    }
    return out;
}

std::string wybrany(tk::Files& files) {
    if (!files.exists(kPlikWyboru)) {
        return std::string(kDomyslny);
    }
    try {
        const auto linie = tk::read_lines(files, kPlikWyboru, 4096);
        if (!linie.empty() && !domyslny(linie[0])) {
            // The set must have a readable version besides its folder. When it fails here the file
            // is left as it is, so the choice takes effect again if the set comes back.
            if (const auto f = na_dysku(files, linie[0]); f && pliki(files, *f)) {
                return *f;
            }
        }
    } catch (const tk::FileError&) {
    }
    return std::string(kDomyslny);
}

// The name is not checked here; wybrany does that on reading and falls back to the default set.
void wybierz(tk::Files& files, std::string_view nazwa) {
    tk::write_lines(files, kPlikWyboru, {std::string(nazwa)});
}

std::optional<std::vector<std::string>> zrodlo(tk::Files& files, std::string_view nazwa) {
    const auto p = pliki(files, nazwa);
    if (!p || p->zrodlo.empty()) {
        return std::nullopt;
    }
    try {
        return tk::read_lines(files, p->zrodlo, kLimitZrodla);
    } catch (const tk::FileError&) {
        return std::nullopt;
    }
}

std::variant<int, std::string> zapisz(tk::Files& files, std::string_view nazwa, const Tresc& tresc,
                                      int wersja) {
    if (const auto b = blad_nazwy(nazwa)) {
        return *b;
    }
    if (domyslny(nazwa)) {
        return "zestawu " + cudzyslow(kDomyslny) +
               " nie można zmienić; zrób jego kopię i zmieniaj kopię";
    }
    // The version read once: a save compares with it and replaces it.
    const std::optional<std::string> na = na_dysku(files, nazwa);
    std::optional<int> teraz;
    if (na) {
        std::string blad;
        teraz = wersja_w(files, folder(*na), &blad);
        // An unreadable version must not pass for a missing one, or a new set could be written
        // over an existing one.
        if (!blad.empty()) {
            return "nie można odczytać zestawu (" + blad + "); nic nie zapisano";
        }
    }
    // A folder without a version does not block a new set, so a first save that was cut short can
    // be repeated under the same name.
    if (wersja == 0 && teraz) {
        return "zestaw " + cudzyslow(nazwa) + " już jest; wybierz inną nazwę";
    }
    // Guards against two writers. If two windows both loaded version 4 and one has saved version
    // 5, the other still passes 4, finds 5 and is refused.
    if (wersja != 0 && (!teraz || *teraz != wersja)) {
        return !teraz ? "zestawu " + cudzyslow(nazwa) +
                            " już nie ma (usunięto go albo zmieniono "
                            "mu nazwę w innym oknie)"
                      : std::string(
                            "zestaw zapisano w międzyczasie w innej karcie albo innym "
                            "oknie, więc ta zmiana nie została zapisana, by nie "
                            "skasować tamtej; wczytaj zestaw ponownie i zapisz ją jeszcze "
                            "raz");
    }
    // An existing set keeps the letter case of its folder, even when `nazwa` is spelled
    // differently.
    const fs::path dir =
        folder(teraz ? na_dysku(files, nazwa).value_or(std::string(nazwa)) : std::string(nazwa));
    const int nowa = wersja + 1;
    try {
        files.make_folder(dir);
        tk::write_lines(files, plik_wersji(dir, nowa, ".tsv"), tresc.zrodlo);
        // An unfinished save may have left a base under this very number. Unless it is removed,
        // the commit would pair it with a source it was not built from.
        if (tresc.baza.empty()) {
            files.remove(plik_wersji(dir, nowa, ".pdm"));
        } else {
            tk::write_lines(files, plik_wersji(dir, nowa, ".pdm"), tresc.baza);
        }
        // Later saves keep the memory of asked questions; only a new set or a missing file gets a
        // fresh one. It is written before the commit, so a new set has its memory by the time it
        // becomes visible.
        if (wersja == 0 || !files.exists(dir / baza::kPlikPamieci)) {
            tk::write_lines(files, dir / baza::kPlikPamieci, {"n"});
        }
        // The commit: from here on the new pair is the set.
        tk::write_lines(files, dir / kPlikWersji, {std::to_string(nowa)});
    } catch (const tk::FileError& e) {
        // A new set has no earlier version to protect, so its folder goes entirely. For an
        // existing set the files of the unfinished version may stay, as the version file does not
        // name them.
        if (wersja == 0) {
            files.remove_folder(dir);
        }
        return "nie można zapisać zestawu (" + std::string(e.what()) +
               "); poprzednia wersja została bez zmian";
    }
    // The old version, and whatever an earlier save cut short by a crash left.
    sprzatnij_folder(files, dir, false);
    return nowa;
}

std::optional<std::string> zmien_nazwe(tk::Files& files, std::string_view z, std::string_view na) {
    if (domyslny(z)) {
        return "zestawowi " + cudzyslow(kDomyslny) + " nie można zmienić nazwy";
    }
    if (const auto b = blad_nazwy(na)) {
        return *b;
    }
    if (domyslny(na)) {
        return "nazwa " + cudzyslow(kDomyslny) + " należy do zestawu gry; wybierz inną";
    }
    const auto stara = na_dysku(files, z);
    if (!stara || !pliki(files, *stara)) {
        return "zestawu " + cudzyslow(z) + " nie ma";
    }
    // When the names differ only in case, na_dysku would find the set itself, so "wesele" to
    // "Wesele" skips this test.
    if (!ta_sama_nazwa(z, na) && na_dysku(files, na)) {
        return "zestaw " + cudzyslow(na) + " już jest; wybierz inną nazwę";
    }
    // Must be read before the folder moves: afterwards wybrany would not find the old name and
    // would answer with the default set.
    const bool byl_wybrany = ta_sama_nazwa(wybrany(files), *stara);
    try {
        // Only the letter case changes: through a name of its own, for file systems that do
        // not tell the two apart.
        const fs::path posredni = fs::path(kFolder) / ".zmiana-nazwy";
        files.remove_folder(posredni);
        files.rename_new(folder(*stara), posredni);
        files.rename_new(posredni, folder(na));
        if (byl_wybrany) {
            wybierz(files, na);
        }
    } catch (const tk::FileError& e) {
        return "nie można zmienić nazwy zestawu (" + std::string(e.what()) + ")";
    }
    return std::nullopt;
}

std::optional<std::string> usun(tk::Files& files, std::string_view nazwa) {
    if (domyslny(nazwa)) {
        return "zestawu " + cudzyslow(kDomyslny) + " nie można usunąć";
    }
    // Asks only for the folder, not for a version as zmien_nazwe does, so a set whose version file
    // is missing or damaged can still be deleted.
    const auto f = na_dysku(files, nazwa);
    if (!f) {
        return "zestawu " + cudzyslow(nazwa) + " nie ma";
    }
    const bool byl_wybrany = ta_sama_nazwa(wybrany(files), *f);
    // Out of sight in one step; what a failed removal leaves is no set (its name begins with
    // a dot) and goes with the next deletion.
    const fs::path kosz = fs::path(kFolder) / ".usuwany";
    files.remove_folder(kosz);
    try {
        files.rename_new(folder(*f), kosz);
    } catch (const tk::FileError& e) {
        return "nie można usunąć zestawu (" + std::string(e.what()) + ")";
    }
    files.remove_folder(kosz);
    if (byl_wybrany) {
        // A failed write can be ignored: the file then names a set that is gone, and wybrany
        // answers with the default one.
        try {
            wybierz(files, kDomyslny);
        } catch (const tk::FileError&) {
        }
    }
    return std::nullopt;
}

std::optional<std::string> napraw_pamiec(tk::Files& files, std::string_view nazwa) {
    const auto p = pliki(files, nazwa);
    if (!p || domyslny(nazwa)) {
        return std::nullopt;
    }
    // Damage is judged in a file larger than a whole memory, too, as for the game's own set.
    constexpr std::size_t kLimit = 64u << 10;
    std::string usterka;
    try {
        usterka = baza::usterka_pamieci(tk::read_lines(files, p->pamiec, kLimit));
    } catch (const tk::FileError& e) {
        // Only a missing file is started afresh. After another read error the contents are unknown
        // and may be whole, so the file is not touched.
        if (e.kind() == tk::FileError::Kind::NotFound) {
            try {
                tk::write_lines(files, p->pamiec, {"n"});
            } catch (const tk::FileError&) {
                // Reported when the game reads it.
            }
        }
        return std::nullopt;
    }
    if (usterka.empty()) {
        return std::nullopt;
    }
    const std::string plik = tk::path_utf8(p->pamiec.filename());
    // Made absolute so that the player can find the folder from the message. From here on this
    // variable hides the function folder().
    const std::string folder = tk::path_utf8(fs::absolute(files.locate(p->pamiec)).parent_path());
    std::string tekst = "Plik " + cudzyslow(plik) + " z pamięcią zadanych pytań zestawu " +
                        cudzyslow(na_dysku(files, nazwa).value_or(std::string(nazwa))) + " " +
                        usterka + ".";
    // Setting the file aside has to come before the fresh one is written, which would otherwise
    // replace the damaged contents. If it fails, the function returns at once and the damaged file
    // stays in place.
    try {
        const fs::path odlozony = tk::set_aside(files, p->pamiec, ".uszkodzony");
        tekst += " Gra zaczyna go od nowa, a uszkodzony plik zachowuje obok jako " +
                 cudzyslow(tk::path_utf8(odlozony.filename())) + " w folderze " +
                 cudzyslow(folder) + ".";
    } catch (const tk::FileError& e) {
        return tekst + " Nie można go odłożyć na bok (" + e.what() +
               "). Tym zestawem nie można grać, dopóki go nie usuniesz z folderu " +
               cudzyslow(folder) + "; bez niego gra zacznie go od nowa.";
    }
    try {
        tk::write_lines(files, p->pamiec, {"n"});
    } catch (const tk::FileError& e) {
        tekst += std::string(" Nowego pliku nie można jednak zapisać (") + e.what() +
                 "). Tym zestawem nie można grać, dopóki się to nie uda.";
    }
    return tekst;
}

void sprzatnij_wszystkie(tk::Files& files) {
    for (const std::string& f : files.folders(kFolder)) {
        // Folders with refused names, or with the default set's name, are not sets, so their
        // contents are left alone.
        if (!blad_nazwy(f) && !domyslny(f)) {
            sprzatnij_folder(files, folder(f), true);
        }
    }
}

std::string wolna_nazwa(tk::Files& files, std::string_view podstawa) {
    std::string nazwa(podstawa);
    // The default name counts as taken, so "Podstawowy" yields "Podstawowy 2" at the earliest. So
    // does a folder without a version. The bound ends the search at 999, and that last name is
    // returned without a lookup; zapisz with version 0 still refuses it if such a set exists.
    for (int n = 2; (domyslny(nazwa) || na_dysku(files, nazwa)) && n < 1000; ++n) {
        nazwa = std::string(podstawa) + " " + std::to_string(n);
    }
    return nazwa;
}

}  // namespace zestawy
