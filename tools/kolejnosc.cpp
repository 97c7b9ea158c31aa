/*
 * Turns a tab-separated table of ordering questions into the enciphered file the game reads, or
 * only checks such a table or an already built file. cmd_order parses the arguments, loads the
 * file and, by its extension, hands it either to the game's own reader or to parse_order_source.
 * That function finds the columns in the header, then takes each row through its checks and
 * collects problems and warnings by line. Problems stop the build and warnings don't, so the
 * output is written only after a whole source has passed.
 */
#include "kolejnosc.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <variant>

#include "basetool.h"
#include "questions/szyfer.h"
#include "toolkit/ascii.h"
#include "toolkit/textfile.h"
#include "toolkit/utf8.h"

namespace basetool {

namespace {

// Exit codes of cmd_order. kProblems also covers a file that cannot be read or written, while
// kUsage is kept for wrong arguments.
constexpr int kOk = 0;
constexpr int kProblems = 1;
constexpr int kUsage = 2;

// The position here is the column's number throughout parse_order_source: 0 is the question, 1 to
// 4 the items, 5 the order, 6 and 7 the optional columns. Moving a name means changing the loops
// and field() calls that use these numbers.
constexpr std::array<std::string_view, 8> kColumns{"pytanie", "a",         "b",     "c",
                                                   "d",       "kolejnosc", "temat", "zrodlo"};
constexpr std::string_view kLine0 = "Dukatowo: pytania rundy kwalifikacyjnej";

// Strips spaces and tabs at both ends only; a text of nothing else gives an empty string.
std::string trimmed(std::string_view s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) {
        return {};
    }
    return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

// The first character the game cannot store, described; nothing when all can be.
std::optional<std::string> unstorable(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // decode_utf8 moves `i` on, which is what ends the loop. Bytes that don't decode are
        // tested as the replacement character.
        const char32_t c = tk::decode_utf8(text, i).value_or(tk::kReplacementCharacter);
        if (szyfer::bajt_do_zapisu(c) < 0) {
            return describe_uncovered(c);
        }
    }
    return std::nullopt;
}

// The number an item holds (its digits, e.g. "1410" in "Grunwald (1410)"); nothing without one.
std::optional<long long> number_in(std::string_view item) {
    std::string digits;
    for (char c : item) {
        if (c >= '0' && c <= '9') {
            // Spaces and dots inside the number are skipped, so "3 000 m" gives 3000; another
            // character after the first digit ends it, so "12 km 5" gives 12.
            digits += c;
        } else if (!digits.empty() && c != ' ' && c != '.') {
            break;
        }
    }
    // Fifteen digits always fit a long long, so std::stoll below cannot throw out of range.
    if (digits.empty() || digits.size() > 15) {
        return std::nullopt;
    }
    return std::stoll(digits);
}

// The items carry numbers that, sorted, give the right order (or its reverse) by themselves.
bool numbers_give_order_away(const impreza::PytanieKolejnosci& p) {
    // Needs a valid kolejnosc, since its values index `n` below; the caller gets here only with
    // rows that passed the checks.
    std::array<long long, 4> n{};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<long long> v = number_in(p.pozycje[i]);
        if (!v) {
            return false;
        }
        n[i] = *v;
    }
    bool up = true, down = true;
    for (std::size_t i = 1; i < 4; ++i) {
        // kolejnosc[i] is the index of the item that comes i-th. With items 1410, 966, 1683, 1569
        // and the order 1, 0, 3, 2 the numbers read 966, 1410, 1569, 1683, so `up` stays true. Two
        // equal neighbours clear both flags, and no warning follows.
        const long long a = n[static_cast<std::size_t>(p.kolejnosc[i - 1])];
        const long long b = n[static_cast<std::size_t>(p.kolejnosc[i])];
        up = up && a < b;
        down = down && a > b;
    }
    return up || down;
}

// Builds a key that is equal for two rows with the same question and items. The items are sorted,
// so listing them under other letters still counts as a repeat; the order itself is not part of
// the key.
std::string question_key(const impreza::PytanieKolejnosci& p) {
    std::array<std::string, 4> items;
    for (std::size_t i = 0; i < 4; ++i) {
        items[i] = tk::ascii_lower(trimmed(p.pozycje[i]));
    }
    std::sort(items.begin(), items.end());
    std::string k = tk::ascii_lower(trimmed(p.tresc));
    for (const std::string& i : items) {
        k += "\t" + i;
    }
    return k;
}

void print(std::ostream& os, const std::string& path, const std::vector<Problem>& list,
           std::string_view prefix) {
    for (const Problem& p : list) {
        os << path;
        if (p.line > 0) {
            os << ":" << p.line;
        }
        os << ": " << prefix << p.message << "\n";
    }
}

std::string questions_count(std::size_t n) {
    return count_of(n, "pytanie", "pytania", "pytań");
}

// Judges by the extension alone, in either letter case; the contents are not looked at.
bool is_built(const std::string& path) {
    return tk::ascii_lower(std::filesystem::path(path).extension().string()) == ".pdm";
}

}  // namespace

OrderSource parse_order_source(const Table& table) {
    OrderSource s;
    s.problems = table.problems;
    // For each entry of kColumns, the index of its field in a record, or -1 while the header has
    // not named it. Columns may therefore come in any order.
    std::vector<int> column(kColumns.size(), -1);
    auto record = table.records.begin();
    // Comment rows may stand above the header; the first other record is taken as the header.
    while (record != table.records.end() && !record->fields.empty() &&
           trimmed(record->fields[0]).starts_with("#")) {
        ++record;
    }
    if (record == table.records.end()) {
        s.problems.push_back({0, "plik nie ma wiersza nagłówka (pytanie A B C D kolejnosc)"});
        return s;
    }
    for (std::size_t f = 0; f < record->fields.size(); ++f) {
        const std::string name = tk::ascii_lower(trimmed(record->fields[f]));
        const auto known = std::find(kColumns.begin(), kColumns.end(), name);
        if (known == kColumns.end()) {
            s.problems.push_back({record->line, "nieznana kolumna „" + trimmed(record->fields[f]) +
                                                    "” (znane: pytanie A B C D kolejnosc temat "
                                                    "zrodlo)"});
        } else if (column[static_cast<std::size_t>(known - kColumns.begin())] >= 0) {
            s.problems.push_back({record->line, "kolumna „" + name + "” powtarza się"});
        } else {
            column[static_cast<std::size_t>(known - kColumns.begin())] = static_cast<int>(f);
        }
    }
    // Only the first six columns are required. The items are named by their capital letters in the
    // message, as the author knows them.
    for (std::size_t c = 0; c < 6; ++c) {
        if (column[c] < 0) {
            s.problems.push_back(
                {record->line,
                 "brak kolumny „" +
                     std::string(c >= 1 && c <= 4 ? std::string(1, static_cast<char>('A' + c - 1))
                                                  : std::string(kColumns[c])) +
                     "”"});
        }
    }
    // Stops before the rows when the table or its header is faulty: with a required column
    // missing, field() would return empty text and every question would be reported as well.
    if (!s.problems.empty()) {
        return s;
    }
    // A row shorter than the header and an optional column that is absent both read as empty text.
    const auto field = [&](const Record& r, std::size_t c) {
        const int f = column[c];
        return f >= 0 && static_cast<std::size_t>(f) < r.fields.size()
                   ? trimmed(r.fields[static_cast<std::size_t>(f)])
                   : std::string();
    };
    std::vector<std::pair<std::string, int>> seen;  // question key, line
    for (++record; record != table.records.end(); ++record) {
        const Record& r = *record;
        if (!r.fields.empty() && trimmed(r.fields[0]).starts_with("#")) {
            continue;
        }
        // Remembered so that the check further down sees whether this very row added a problem,
        // whatever earlier rows did.
        const std::size_t before = s.problems.size();
        const auto problem = [&](std::string m) { s.problems.push_back({r.line, std::move(m)}); };
        impreza::PytanieKolejnosci p;
        p.tresc = field(r, 0);
        for (std::size_t i = 0; i < 4; ++i) {
            p.pozycje[i] = field(r, i + 1);
        }
        const std::string letters = field(r, 5);
        const std::optional<std::array<int, 4>> order = impreza::litery_kolejnosci(letters);
        if (!order) {
            problem("kolejność „" + letters +
                    "” musi składać się z liter A, B, C i D, każdej raz (np. CADB)");
        } else {
            p.kolejnosc = *order;
        }
        // When the letters could not be read, p.kolejnosc was never set from them, so complaints
        // about the order are dropped here; the author has already been told about it.
        for (std::string& m : impreza::problemy_pytania(p)) {
            if (order || !m.starts_with("Kolejność")) {
                problem(std::move(m));
            }
        }
        for (std::size_t c = 0; c < 5; ++c) {
            const std::string t = c == 0 ? p.tresc : p.pozycje[c - 1];
            const std::string what =
                c == 0 ? std::string("treść pytania")
                       : "pozycja " + std::string(1, static_cast<char>('A' + c - 1));
            if (t.find('#') != std::string::npos) {
                problem(what + " zawiera znak „#”, którego plik gry nie może zapisać");
            }
            if (const std::optional<std::string> bad = unstorable(t)) {
                problem(what + ": gra nie zapisze znaku " + *bad);
            }
        }
        // A faulty row goes no further, but only after all its faults are listed, so the author
        // can mend them in one go.
        if (s.problems.size() != before) {
            continue;
        }
        const std::string key = question_key(p);
        const auto twin =
            std::find_if(seen.begin(), seen.end(), [&](const auto& k) { return k.first == key; });
        if (twin != seen.end()) {
            problem("to samo pytanie co w wierszu " + std::to_string(twin->second));
            continue;
        }
        seen.emplace_back(key, r.line);
        if (numbers_give_order_away(p)) {
            s.warnings.push_back(
                {r.line, "liczby w pozycjach same zdradzają kolejność; lepiej je usunąć"});
        }
        // Asked for only when the table has the source column at all; without it there is no
        // warning for each row.
        if (column[7] >= 0 && field(r, 7).empty()) {
            s.warnings.push_back({r.line, "brak źródła, w którym można sprawdzić kolejność"});
        }
        // Both lists grow together, so lines[i] belongs to questions[i]. The move must stay after
        // the last use of `p`.
        s.questions.push_back(std::move(p));
        s.lines.push_back(r.line);
    }
    // Reported only when nothing else was, since a file whose rows were all refused does contain
    // questions.
    if (s.questions.empty() && s.problems.empty()) {
        s.problems.push_back({0, "w pliku nie ma żadnego pytania"});
    }
    return s;
}

int cmd_order(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const auto usage = [&](const std::string& m) {
        err << "dukatowo-baza: " << m << "\nPomoc: dukatowo-baza --help\n";
        return kUsage;
    };
    if (args.empty()) {
        return usage("użycie: dukatowo-baza kolejnosc zbuduj|sprawdz …");
    }
    std::optional<std::string> source, output;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A trailing "-o" without a value falls through to the unknown argument message. If "-o"
        // is repeated, the last one counts; a second source is refused.
        if (args[i] == "-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (!args[i].starts_with("-") && !source) {
            source = args[i];
        } else {
            return usage("nieznany argument „" + args[i] + "” polecenia kolejnosc.");
        }
    }
    const bool build = args[0] == "zbuduj";
    if (!build && args[0] != "sprawdz" && args[0] != "sprawdź") {
        return usage("polecenie kolejnosc zna tylko „zbuduj” i „sprawdz”.");
    }
    // Building requires "-o" and checking forbids it, hence the single comparison.
    if (!source || build != output.has_value()) {
        return usage(build ? "użycie: dukatowo-baza kolejnosc zbuduj ŹRÓDŁO -o kolejnosc.pdm"
                           : "użycie: dukatowo-baza kolejnosc sprawdz PLIK");
    }
    const auto lines = load(*source, err);
    if (!lines) {
        return kProblems;
    }
    if (is_built(*source)) {
        if (build) {
            err << "„" << *source << "” to zbudowany plik, a nie plik źródłowy.\n";
            return kProblems;
        }
        const auto read = impreza::wczytaj_kolejnosci(*lines);
        // The reader returns either the reason it failed, as a string, or the questions.
        if (const auto* why = std::get_if<std::string>(&read)) {
            err << *source << ": " << *why << "\n";
            return kProblems;
        }
        out << *source << ": "
            << questions_count(std::get<std::vector<impreza::PytanieKolejnosci>>(read).size())
            << ", bez problemów.\n";
        return kOk;
    }
    const OrderSource s = parse_order_source(read_tsv(*lines));
    print(err, *source, s.problems, "");
    // When checking, warnings are part of the result and go to `out`; when building they go to
    // `err`, leaving `out` with the final message only.
    print(build ? err : out, *source, s.warnings, "ostrzeżenie: ");
    if (!s.problems.empty()) {
        err << (build ? "Nie zbudowano pliku: " : "") << *source << ": "
            << count_of(s.problems.size(), "problem", "problemy", "problemów") << ".\n";
        return kProblems;
    }
    if (!build) {
        out << *source << ": " << questions_count(s.questions.size()) << ", bez problemów";
        if (!s.warnings.empty()) {
            out << " (" << count_of(s.warnings.size(), "ostrzeżenie", "ostrzeżenia", "ostrzeżeń")
                << ")";
        }
        out << ".\n";
        return kOk;
    }
    try {
        // Reached only without problems, so a faulty source never replaces an earlier output file.
        tk::write_lines(*output, impreza::zapisz_kolejnosci(s.questions, kLine0));
    } catch (const tk::FileError&) {
        err << "Nie można zapisać pliku „" << *output << "”; poprzedni plik został bez zmian.\n";
        return kProblems;
    }
    out << "Zbudowano „" << *output << "”: " << questions_count(s.questions.size()) << ".\n";
    return kOk;
}

}  // namespace basetool
