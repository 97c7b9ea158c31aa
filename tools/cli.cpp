// The command line of the question-base tool.
#include <algorithm>
#include <climits>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <set>

#include "basetool.h"
#include "import.h"
#include "kolejnosc.h"
#include "questions/szyfer.h"
#include "toolkit/ascii.h"
#include "toolkit/cp1250.h"
#include "toolkit/sdl/ttf_text.h"
#include "toolkit/system.h"
#include "toolkit/textfile.h"
#include "wersja.h"

namespace basetool {

namespace {

// help() looks for the marker {udzialy} followed directly by a line break and puts the list of
// shares there. Keep that line in the text exactly once and with nothing after the brace: if the
// search fails, replace() throws and even --help ends with an error.
constexpr std::string_view kHelp =
    R"(dukatowo-baza – narzędzie autorów pytań gry Dukatowo

Użycie:
  dukatowo-baza zbuduj ŹRÓDŁO -o pytania.pdm [--data "RRRR-MM-DD r"]
      Buduje zaszyfrowaną bazę pytań z pliku źródłowego (.tsv albo .csv). Nie
      zapisuje nic, jeśli źródło ma choć jeden problem (wypisuje wtedy wszystkie).
  dukatowo-baza sprawdz [--udzialy[=KLUCZ,...]] PLIK
      Sprawdza plik źródłowy (.tsv, .csv) albo zbudowaną bazę (.pdm) i wypisuje
      każdy problem i każde ostrzeżenie z numerem wiersza. Z --udzialy sprawdza
      też, czy źródło ma udziały, jakich wymaga gotowa baza (wszystkie albo te
      o podanych kluczach); niespełniony udział jest problemem:
{udzialy}
  dukatowo-baza pokaz pytania.pdm [--poziom N]
      Wypisuje bazę jako plik źródłowy (UTF-8); „zbuduj” zrobi z niego tę samą bazę.
      Kolumn spoza bazy (trudnosc, temat, rodzaj, ton, ocena, zrodlo) baza nie
      przechowuje, więc ich tu nie ma.
  dukatowo-baza statystyki PLIK
      Liczba pytań na każdym poziomie, udział każdej litery poprawnej odpowiedzi
      (też wśród odpowiedzi liczbowych) i pytań, w których poprawna odpowiedź jest
      jedyną najdłuższą; z kolumną „trudnosc” także krzywa trudności na poziomach
      i w tematach, z kolumnami „temat”, „rodzaj” i „ton” ich udziały na poziomach.
  dukatowo-baza szyfruj [--utf8] < JAWNY > ZASZYFROWANY
  dukatowo-baza odszyfruj [--utf8] < ZASZYFROWANY > JAWNY
      Szyfruje albo odszyfrowuje wiersz po wierszu dowolny plik gry (pytania.pdm,
      scores.dkw). Tekst jawny jest w kodowaniu Windows-1250, z --utf8 w UTF-8.
      Wiersze wyjścia kończy CR LF (z --utf8 przy odszyfrowaniu: LF).
  dukatowo-baza kolejnosc zbuduj ŹRÓDŁO -o kolejnosc.pdm
  dukatowo-baza kolejnosc sprawdz PLIK
      Buduje albo sprawdza pytania rundy kwalifikacyjnej trybu imprezy: plik .tsv
      z kolumnami „pytanie A B C D kolejnosc [temat] [zrodlo]”, gdzie kolejnosc
      to cztery litery A-D w dobrej kolejności (np. CADB); „sprawdz” czyta też
      zbudowany plik .pdm. Ostrzega o pytaniach bez źródła i o pozycjach, których
      liczby same zdradzają kolejność.
  dukatowo-baza --version
      Wypisuje wersję narzędzia.

Plik źródłowy .tsv to tekst UTF-8 z polami oddzielonymi tabulatorem. Plik .csv
zapisany w arkuszu może mieć pola oddzielone średnikiem albo przecinkiem, pola
w cudzysłowie (cudzysłów w polu pisze się podwójnie), kodowanie UTF-8 (także
z BOM) albo Windows-1250. Pierwszy wiersz nazywa kolumny (w dowolnej kolejności):
  poziom  pytanie  A  B  C  D  poprawna  [trudnosc]  [temat]  [rodzaj]  [ton]
  [ocena]  [zrodlo]
Dalej jedno pytanie w wierszu: poziom od 1 do 12, treść pytania jednym zdaniem
(narzędzie samo dzieli ją na dwa wiersze tak, by zmieściła się na ekranie gry,
nie zostawiając na końcu wiersza jednoliterowego słowa, nie odrywając liczby
od następnego słowa i nie dzieląc cytatu, jeśli się mieści), cztery odpowiedzi
i litera poprawnej odpowiedzi: A, B, C albo D. Nieobowiązkowa „trudnosc” to
szacowany odsetek dorosłych, którzy odpowiedzą sami (od 0 do 100, np. 72,5);
„temat” to nazwa tematu (udziały liczą: sport, codziennosc, wspolczesna_kultura);
„rodzaj” to fakt, nie, nie_pasuje, przyslowie, cytat, zagadka albo gra_slow;
„ton” to lekki albo zwykly; „ocena” mówi, skąd trudność: powszechna (od 55),
szkolna (20-90) albo specjalistyczna (do 50); „zrodlo” nazywa źródło
poprawnej odpowiedzi. Żadna z nich nie trafia do bazy gry. Puste wiersze
i wiersze zaczynające się od „#” są komentarzami. Komentarz „# data: 2026-12-16 r”
ustala pierwszy wiersz bazy (cyfry, „r”, „-” i spacje); --data ma pierwszeństwo,
a bez obu jest nim „2026-12-16 r”.

Znak „#” nie może stać w żadnym polu. Gra nie zapisze apostrofu, grawisu, tyldy,
tabulatora, cudzysłowów i kresek drukarskich ani liter spoza polskiego alfabetu.

Ostrzeżenia nie zatrzymują budowania: treść pytania zdradza jego poprawną
odpowiedź albo poprawną odpowiedź innego pytania; na poziomie (od 10 pytań)
poprawna odpowiedź jest jedyną najdłuższą w ponad 30 % pytań; na poziomie (od 5
pytań z liczbami po kolei) poprawna jest środkowa liczba w ponad 60 % z nich;
jeden szablon pytania ma więcej niż 5 pytań; dwa pytania pytają o ten sam fakt;
mediana trudności nie spada z poziomu na poziom, pytaniu brak oceny albo ocena
nie pasuje do trudności; w bazie .pdm podział pytania na wiersze łamie zasady
składu.

Kod wyjścia: 0 – w porządku (także z samymi ostrzeżeniami); 1 – znaleziono
problemy albo nie dało się odczytać lub zapisać pliku; 2 – błędne wywołanie.
)";

constexpr int kOk = 0;
// Also the code for a file that cannot be read or written and for an exception caught in run(), so
// a script cannot tell these from problems in the questions by the code alone.
constexpr int kProblems = 1;
constexpr int kUsage = 2;
// Beyond this many problems the rest are only counted, so a binary file does not flood.
constexpr std::size_t kShownProblems = 200;

// The help, with the shares and their limits as the share check has them.
std::string help() {
    // Works on a copy, since the constant cannot be changed. Each share takes one line: eight
    // spaces, the key padded to 12 columns, then its description, so a key of 5 bytes is followed
    // by 7 spaces. The padding is an unsigned subtraction, so a key must not be longer than 12
    // bytes.
    std::string text(kHelp);
    std::string list;
    for (const ShareRule& r : share_rules()) {
        list +=
            "        " + std::string(r.key) + std::string(12 - r.key.size(), ' ') + r.what + "\n";
    }
    const std::string marker = "{udzialy}\n";
    return text.replace(text.find(marker), marker.size(), list);
}

// Returns the exit code so that a caller can report a wrong call and leave in one statement, as in
// "return usage(err, ...)".
int usage(std::ostream& err, const std::string& message) {
    err << "dukatowo-baza: " << message << "\nPomoc: dukatowo-baza --help\n";
    return kUsage;
}

// The game's question font, opened on first use.
class Widths {
  public:
    // The returned function keeps a pointer to this object, so the Widths must outlive every
    // Measure taken from it. All of them share one renderer, and a command that fails before it
    // measures any text never opens the font.
    Measure measure() {
        return [this](std::string_view text) {
            if (!renderer_) {
                renderer_ = std::make_unique<tk::TtfText>();
            }
            return renderer_->measure(text, tk::Font{true, false, uklad::kPismoPytan}).width;
        };
    }

  private:
    std::unique_ptr<tk::TextRenderer> renderer_;
};

}  // namespace

// Reports its own failure on err and returns nothing, so callers just leave with kProblems. An
// empty file is no failure here: it goes on to the checks of the caller.
std::optional<std::vector<std::string>> load(const std::string& path, std::ostream& err) {
    std::error_code ec;
    // A directory is ruled out first to give it a message of its own. The overload with an error
    // code does not throw: if the path cannot be examined the answer is false, and reading it
    // below reports the reason.
    if (std::filesystem::is_directory(tk::utf8_path(path), ec)) {
        err << "„" << path << "” jest katalogiem, a nie plikiem.\n";
        return std::nullopt;
    }
    try {
        return tk::read_lines(tk::utf8_path(path));
    } catch (const tk::FileError& e) {
        if (e.kind() == tk::FileError::Kind::NotFound) {
            err << "Nie ma pliku „" << path << "”.\n";
        } else {
            err << "Nie można odczytać pliku „" << path << "”.\n";
        }
        return std::nullopt;
    }
}

namespace {

enum class Kind { Base, Tsv, Csv };

// A built base holds only enciphered characters; a source has tabs and ordinary text, and its
// header row tells tab-separated text from CSV.
Kind kind_of(const std::string& path, const std::vector<std::string>& lines) {
    // Lower case, so that "PYTANIA.PDM" is recognised like "pytania.pdm".
    const std::string ext = tk::ascii_lower(tk::path_utf8(tk::utf8_path(path).extension()));
    const bool text = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find('\t') != std::string::npos || l.find(' ') != std::string::npos;
    });
    // The extension decides when it is one of the three known ones, whatever the content.
    // Otherwise a single tab or space in any line makes the file a source. A file with another
    // extension and no lines at all therefore counts as a base.
    if (ext == ".pdm" || (ext != ".tsv" && ext != ".csv" && !text)) {
        return Kind::Base;
    }
    return is_csv(path, lines) ? Kind::Csv : Kind::Tsv;
}

// Takes the problems by value because it sorts them. The prefix goes before each message, and
// whether it is empty also chooses the noun of the closing count: problems without a prefix,
// warnings with one.
void print(std::ostream& os, const std::string& path, std::vector<Problem> problems,
           std::string_view prefix = "") {
    // By line; those of the whole file last.
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
    });
    for (std::size_t i = 0; i < problems.size() && i < kShownProblems; ++i) {
        os << path;
        if (problems[i].line > 0) {
            os << ":" << problems[i].line;
        }
        os << ": " << prefix << problems[i].message << "\n";
    }
    // With 250 problems, 200 are printed and this line speaks of the other 50. The test also keeps
    // the unsigned subtraction from wrapping.
    if (problems.size() > kShownProblems) {
        os << path << ": … i jeszcze " << problems.size() - kShownProblems
           << (prefix.empty() ? " problemów\n" : " ostrzeżeń\n");
    }
}

// Polish nouns take one of three forms after a number (1 problem, 2 problemy, 5 problemów), so
// count_of gets all three.
std::string problem_count(std::size_t n) {
    return count_of(n, "problem", "problemy", "problemów");
}

std::string question_count(std::size_t n) {
    return count_of(n, "pytanie", "pytania", "pytań");
}

std::string warning_count(std::size_t n) {
    return count_of(n, "ostrzeżenie", "ostrzeżenia", "ostrzeżeń");
}

// Anything that is not Csv is read as tab-separated, Base included, so callers must deal with a
// built base before they come here.
Source parse(Kind kind, const std::vector<std::string>& lines) {
    return parse_source(kind == Kind::Csv ? read_csv(lines) : read_tsv(lines));
}

// A source with every problem of its form and of its content.
Source read_source(Kind kind, const std::vector<std::string>& lines, const Measure& measure) {
    Source s = parse(kind, lines);
    // Rows of an incomplete source are not checked for content; its problems are then only those
    // found while parsing. Otherwise the content problems are appended after them, and print()
    // puts both in line order.
    if (s.complete) {
        auto more = check_rows(s.rows, measure);
        s.problems.insert(s.problems.end(), more.begin(), more.end());
    }
    return s;
}

// Goes from cheap checks to costly ones: arguments, file, kind, rows, build. The output is written
// only after every step that can find a problem has passed, so a faulty source never touches an
// existing base.
int cmd_build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
              std::string_view program) {
    std::optional<std::string> source, output, line0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        // The next argument is taken as the value whatever it looks like, and a repeated option
        // overrides the earlier one. An option in last place has no value, fails this test and
        // ends up reported as an unknown argument.
        if ((args[i] == "-o" || args[i] == "--data") && i + 1 < args.size()) {
            (args[i] == "-o" ? output : line0) = args[i + 1];
            ++i;
        } else if (!args[i].starts_with("-") && !source) {
            source = args[i];
        } else {
            return usage(err, "nieznany argument „" + args[i] + "” polecenia zbuduj.");
        }
    }
    if (!source || !output) {
        return usage(err, "użycie: dukatowo-baza zbuduj ŹRÓDŁO -o pytania.pdm");
    }
    // Checked before the source is loaded, so a bad --data is a usage error (2) even when the file
    // is missing too.
    if (line0 && !valid_line0(*line0)) {
        return usage(err, "--data może zawierać tylko cyfry, literę „r”, „-” i spacje.");
    }
    const auto lines = load(*source, err);
    if (!lines) {
        return kProblems;
    }
    const Kind kind = kind_of(*source, *lines);
    // Parsing enciphered lines as a table would only give misleading problems, so a base is
    // refused with a hint at the command that turns it back into a source.
    if (kind == Kind::Base) {
        err << "„" << *source
            << "” to zbudowana baza pytań, a nie plik źródłowy; plik źródłowy daje z niej "
               "polecenie „dukatowo-baza pokaz”.\n";
        return kProblems;
    }
    // Declared before the Measure made from it and kept to the end of the function, because
    // measuring goes on until the warnings are counted.
    Widths widths;
    const Measure measure = widths.measure();
    Source r = read_source(kind, *lines, measure);
    if (!r.problems.empty()) {
        print(err, *source, r.problems);
        err << "Nie zbudowano bazy: " << problem_count(r.problems.size()) << ".\n";
        return kProblems;
    }
    const std::string first = line0 ? *line0 : r.line0 ? *r.line0 : std::string(kDefaultLine0);
    Built built = build_base(r.rows, first, measure);
    // Building can find problems that the row checks did not. Nothing has been written at this
    // point, so leaving here keeps the old output.
    if (!built.problems.empty()) {
        print(err, *source, built.problems);
        return kProblems;
    }
    try {
        tk::write_lines(tk::utf8_path(*output), built.lines);
    } catch (const tk::FileError&) {
        err << "Nie można zapisać pliku „" << *output << "”; poprzedni plik został bez zmian.\n";
        return kProblems;
    }
    out << "Zbudowano „" << *output << "”: " << question_count(r.rows.size());
    // Warnings are only counted here, after the file is written, since they do not stop a build.
    // The message names the command that lists them, using the program name the caller passed in.
    if (const std::size_t w = find_warnings(r.rows, measure, false).size(); w > 0) {
        out << " (" << warning_count(w) << " – pokaże je „" << program << " sprawdz " << *source
            << "”)";
    }
    out << ".\n";
    return kOk;
}

// With `shares`, the keys of the shares to enforce (empty: all of them).
int cmd_check(const std::string& path, const std::optional<std::vector<std::string>>& shares,
              std::ostream& out, std::ostream& err) {
    // Findings go to out because they are the result of this command; err gets only the failure to
    // load the file.
    const auto lines = load(path, err);
    if (!lines) {
        return kProblems;
    }
    // One object for every measure() call below, so the font is opened at most once for the checks
    // and the warnings together.
    Widths widths;
    std::vector<Problem> problems;
    std::vector<Problem> warnings;
    std::size_t questions = 0;
    if (kind_of(path, *lines) == Kind::Base) {
        Base b = read_base(*lines);
        problems = std::move(b.problems);
        // Without a good header the rows are not examined further and only the reading problems
        // are reported. The last argument of find_warnings is true for rows read from a built base
        // and false for rows of a source.
        if (b.header_ok) {
            auto more = check_rows(b.rows, widths.measure());
            problems.insert(problems.end(), more.begin(), more.end());
            warnings = find_warnings(b.rows, widths.measure(), true);
        }
        questions = b.rows.size();
    } else {
        Source r = read_source(kind_of(path, *lines), *lines, widths.measure());
        problems = std::move(r.problems);
        // Warnings and shares are worked out over the whole set of questions, so they are left out
        // when the source is not complete.
        if (r.complete) {
            warnings = find_warnings(r.rows, widths.measure(), false);
        }
        questions = r.rows.size();
        // Shares are enforced for sources only; with a built base the option has no effect. The
        // problems found are kept in their own list as well, because the step below matches
        // warnings against them.
        if (shares && r.complete) {
            const std::vector<Problem> found = check_shares(r.rows, *shares);
            problems.insert(problems.end(), found.begin(), found.end());
            // A share the check enforces is a problem, so it is not a warning as well.
            std::erase_if(warnings, [&](const Problem& w) {
                // The same line and a message that ends with the warning's text count as the same
                // finding. Comparing only the end lets the problem put words of its own before
                // that text.
                return std::any_of(found.begin(), found.end(), [&](const Problem& p) {
                    return p.line == w.line && p.message.ends_with(w.message);
                });
            });
        }
    }
    // Errors and warnings by line, so each line's findings stand together.
    std::vector<std::pair<Problem, bool>> all;
    // The flag is true for a warning. Problems are added first and the sort below is stable, so
    // where a line has both, its problems come before its warnings.
    for (const Problem& p : problems) {
        all.emplace_back(p, false);
    }
    for (const Problem& w : warnings) {
        all.emplace_back(w, true);
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return (a.first.line == 0 ? INT_MAX : a.first.line) <
               (b.first.line == 0 ? INT_MAX : b.first.line);
    });
    for (std::size_t i = 0; i < all.size() && i < kShownProblems; ++i) {
        // Each finding is printed by a call of its own, because the prefix differs from one to the
        // next. The limit inside print() therefore never applies, and this loop keeps a joint one:
        // 150 problems and 100 warnings give 200 lines and a note about 50 more.
        print(out, path, {all[i].first}, all[i].second ? "ostrzeżenie: " : "");
    }
    if (all.size() > kShownProblems) {
        out << path << ": … i jeszcze " << all.size() - kShownProblems
            << " problemów i ostrzeżeń\n";
    }
    // The totals count every finding, including those past the display limit. The number of
    // questions is given only when there are no problems.
    out << path << ": "
        << (problems.empty() ? "bez problemów, " + question_count(questions)
                             : problem_count(problems.size()));
    if (!warnings.empty()) {
        out << ", " << warning_count(warnings.size());
    }
    out << ".\n";
    // Warnings alone still give kOk, so a build script can go on.
    return problems.empty() ? kOk : kProblems;
}

int cmd_show(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> path;
    std::optional<int> level;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--poziom" && i + 1 < args.size()) {
            // Text that is no number and a number out of range get different messages: "x" is told
            // that a number is needed, "13" that it is outside 1 to 12. The cast to int comes
            // after both tests, when the value is known to be in range.
            const Number n = tk::parse_decimal(args[i + 1], 1, baza::kPoziomy);
            if (n.kind == Number::Kind::NotNumber) {
                return usage(err, "--poziom wymaga liczby od 1 do 12.");
            }
            if (!n.fits()) {
                return usage(
                    err, "--poziom „" + args[i + 1] + "” jest poza zakresem: musi być od 1 do 12.");
            }
            level = static_cast<int>(n.value);
            ++i;
        } else if (!args[i].starts_with("-") && !path) {
            path = args[i];
        } else {
            return usage(err, "nieznany argument „" + args[i] + "” polecenia pokaz.");
        }
    }
    if (!path) {
        return usage(err, "użycie: dukatowo-baza pokaz pytania.pdm [--poziom N]");
    }
    const auto lines = load(*path, err);
    if (!lines) {
        return kProblems;
    }
    Base b = read_base(*lines);
    // Problems go to err and do not stop the listing, so redirected output holds source lines
    // only. A damaged base with a good header thus shows what could be read, and the exit code
    // still tells that something was wrong.
    if (!b.problems.empty()) {
        print(err, *path, b.problems);
    }
    if (!b.header_ok) {
        err << "Nie można pokazać „" << *path << "”: to nie jest poprawna baza pytań.\n";
        return kProblems;
    }
    // Without --poziom the level is empty, not 0, so no level number has to stand for all of them.
    for (const std::string& l : source_lines(b.rows, b.line0, level)) {
        out << l << "\n";
    }
    return b.problems.empty() ? kOk : kProblems;
}

// Sources go through parse() and not read_source(), so the content checks are not run and no font
// is needed. The problems reported here are those of reading the file.
int cmd_stats(const std::string& path, std::ostream& out, std::ostream& err) {
    const auto lines = load(path, err);
    if (!lines) {
        return kProblems;
    }
    std::vector<Row> rows;
    std::vector<Problem> problems;
    std::size_t expected = 0;  // questions the file says it holds
    if (const Kind kind = kind_of(path, *lines); kind == Kind::Base) {
        Base b = read_base(*lines);
        // Only a bad header stops the command for a base. Other damage leaves the figures of the
        // remaining rows worth printing, followed by a note on how far they can be relied on.
        if (!b.header_ok) {
            print(err, path, b.problems);
            return kProblems;
        }
        rows = std::move(b.rows);
        problems = std::move(b.problems);
        expected = b.questions;
    } else {
        Source s = parse(kind, *lines);
        rows = std::move(s.rows);
        problems = std::move(s.problems);
        expected = s.records;
    }
    for (const std::string& l : statistics(rows)) {
        out << l << "\n";
    }
    if (problems.empty()) {
        return kOk;
    }
    print(err, path, problems);
    // Questions that could not be read, or whose level is unknown, are not in the figures.
    const auto counted = static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [](const Row& r) { return r.level >= 1 && r.level <= 12; }));
    std::set<int> damaged;
    for (const Problem& p : problems) {
        if (p.line > 0) {
            damaged.insert(p.line);
        }
    }
    err << path << ": " << problem_count(problems.size());
    // A file that announces 180 questions with 177 counted is reported as leaving out 3. If the
    // count is not short but some line has a problem, the note only says the figures may be
    // incomplete. Testing before subtracting also keeps the unsigned difference from wrapping.
    if (expected > counted) {
        err << "; statystyki pominęły " << question_count(expected - counted)
            << " z uszkodzonych wierszy";
    } else if (!damaged.empty()) {
        err << "; statystyki mogą być niepełne";
    }
    err << " – wszystkie problemy pokaże „dukatowo-baza sprawdz”.\n";
    return kProblems;
}

// Reads to the end of the input before anything is processed, so the cipher commands write nothing
// until their input is closed.
std::string read_all(std::istream& in) {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes exactly one line for each input line, even when characters or a whole line had to be
// dropped, so line numbers match on both sides. Output is produced despite problems, and the exit
// code is what tells the caller that something was lost.
int cmd_encipher(bool utf8, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> lines = tk::split_lines(read_all(in));
    std::vector<Problem> problems;
    std::u32string decoded;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        std::string plain;
        if (utf8) {
            // The result is the index of the faulty byte counted from 0, so index 4 is reported as
            // position 5. Clearing the buffer, which is reused for every line, makes the loop
            // below add nothing and the line go out empty.
            if (const auto bad = decode_utf8(lines[i], decoded)) {
                problems.push_back({number,
                                    "wiersz nie jest tekstem UTF-8 (błędny bajt na "
                                    "pozycji " +
                                        std::to_string(*bad + 1) +
                                        "); zamiast niego zapisano pusty wiersz"});
                decoded.clear();
            }
            for (char32_t cp : decoded) {
                // A negative result means that the character has no byte to be written as. It is
                // skipped and reported, and the rest of the line is still enciphered.
                if (const int b = szyfer::bajt_do_zapisu(cp); b >= 0) {
                    plain += static_cast<char>(b);
                } else {
                    problems.push_back({number, "pominięto znak: " + describe_uncovered(cp)});
                }
            }
        } else {
            for (char c : lines[i]) {
                // Plain char may be signed, which would make the Polish letters of Windows-1250
                // negative, so the byte is made unsigned before it is tested.
                const auto b = static_cast<unsigned char>(c);
                // Only what stands before the zero byte is enciphered: "ab", a zero byte and "cd"
                // give the cipher of "ab". The remainder is reported once, not character by
                // character.
                if (b == 0) {
                    problems.push_back(
                        {number, "bajt zerowy kończy wiersz; resztę wiersza pominięto"});
                    break;
                }
                if (szyfer::obslugiwany(b)) {
                    plain += c;
                } else {
                    // The description needs a code point, so the single byte is taken through
                    // UTF-8 to get one.
                    decode_utf8(tk::cp1250_to_utf8(std::string(1, c)), decoded);
                    problems.push_back(
                        {number, "pominięto znak: " + describe_uncovered(decoded.at(0))});
                }
            }
        }
        out << szyfer::szyfruj_linie(plain) << "\r\n";
    }
    // Printed after all the output, under the name "wejście" because standard input has no path.
    print(err, "wejście", problems);
    return problems.empty() ? kOk : kProblems;
}

int cmd_decipher(bool utf8, std::istream& in, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> lines = tk::split_lines(read_all(in));
    std::vector<Problem> problems;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string& l = lines[i];
        const std::string plain = szyfer::odszyfruj(l);
        // Each plain character takes two enciphered ones. If 10 characters give 3 plain ones, 7 <
        // 10 and the line is damaged from character 7. With 7 characters and 3 plain ones only the
        // odd last character is left over, which the next branch reports. A line that is both
        // damaged and odd gets just the first message.
        if (2 * plain.size() + 1 < l.size()) {
            problems.push_back({number, "wiersz jest uszkodzony od znaku " +
                                            std::to_string(2 * plain.size() + 1) +
                                            "; odszyfrowano tylko to, co przed nim"});
        } else if (l.size() % 2 != 0) {
            problems.push_back(
                {number, "wiersz ma nieparzystą liczbę znaków; ostatni znak pominięto"});
        }
        if (utf8) {
            out << tk::cp1250_to_utf8(plain) << "\n";
        } else {
            out << plain << "\r\n";
        }
    }
    print(err, "wejście", problems);
    return problems.empty() ? kOk : kProblems;
}

}  // namespace

// The arguments come without the program name, so args[0] is the command. Streams are passed in,
// which lets a caller run a command on streams of its own. Standard exceptions stop here and
// become kProblems.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, std::string_view program) {
    try {
        if (args.empty()) {
            // A call without arguments is an error, so the help goes to err with code 2; when it
            // is asked for, it goes to out with code 0.
            err << help();
            return kUsage;
        }
        const std::string& cmd = args[0];
        if (cmd == "--help" || cmd == "-h" || cmd == "pomoc") {
            out << help();
            return kOk;
        }
        if (cmd == "--version") {
            out << "dukatowo-baza " << wersja::kNumer << "\n";
            return kOk;
        }
        // Prints the usage message itself, so on an empty result the caller only has to return
        // kUsage. A name that begins with "-" is taken for an option; such a file can be given as
        // "./-name".
        auto one_file = [&](const char* usage_text) -> std::optional<std::string> {
            if (args.size() != 2 || args[1].starts_with("-")) {
                usage(err, usage_text);
                return std::nullopt;
            }
            return args[1];
        };
        // False means an argument other than --utf8 was found. Giving the option twice does no
        // harm.
        auto utf8_flag = [&](bool& utf8) {
            utf8 = false;
            for (std::size_t i = 1; i < args.size(); ++i) {
                if (args[i] != "--utf8") {
                    return false;
                }
                utf8 = true;
            }
            return true;
        };
        if (cmd == "zbuduj") {
            return cmd_build(args, out, err, program);
        }
        // Commands with Polish letters are accepted with and without the diacritics, and so is the
        // option --udziały below.
        if (cmd == "sprawdz" || cmd == "sprawdź") {
            constexpr const char* kCheckUsage =
                "użycie: dukatowo-baza sprawdz [--udzialy[=KLUCZ,...]] PLIK";
            std::optional<std::string> path;
            std::optional<std::vector<std::string>> shares;
            for (std::size_t i = 1; i < args.size(); ++i) {
                const std::string& a = args[i];
                if (a == "--udzialy" || a == "--udziały") {
                    // An empty list that is present means all shares, while no list at all means
                    // that shares are not enforced. Each new use of the option starts the list
                    // afresh, so the last one counts.
                    shares.emplace();
                } else if (a.starts_with("--udzialy=") || a.starts_with("--udziały=")) {
                    shares.emplace();
                    std::string_view list = std::string_view(a).substr(a.find('=') + 1);
                    while (!list.empty()) {
                        // With no comma left, find() gives npos, which min() turns into the rest
                        // of the list. For "a,,b" the first pass adds "a" and leaves ",b", the
                        // second finds an empty key and skips it, the third adds "b" and removes
                        // only what is there, which ends the loop.
                        const std::size_t comma = std::min(list.find(','), list.size());
                        if (comma > 0) {
                            shares->emplace_back(list.substr(0, comma));
                        }
                        list.remove_prefix(std::min(comma + 1, list.size()));
                    }
                    // A list such as "--udzialy=," holds no key. It must be refused here, because
                    // an empty list would be understood as all shares.
                    if (shares->empty()) {
                        return usage(err, "--udzialy= wymaga kluczy udziałów po przecinku.");
                    }
                } else if (!a.starts_with("-") && !path) {
                    path = a;
                } else {
                    return usage(err, kCheckUsage);
                }
            }
            if (!path) {
                return usage(err, kCheckUsage);
            }
            return cmd_check(*path, shares, out, err);
        }
        if (cmd == "kolejnosc" || cmd == "kolejność") {
            // Unlike the other commands, this one gets its arguments without its own name, so its
            // first argument is the subcommand.
            return cmd_order({args.begin() + 1, args.end()}, out, err);
        }
        if (cmd == "pokaz" || cmd == "pokaż") {
            return cmd_show(args, out, err);
        }
        if (cmd == "statystyki") {
            const auto path = one_file("użycie: dukatowo-baza statystyki PLIK");
            return path ? cmd_stats(*path, out, err) : kUsage;
        }
        if (cmd == "szyfruj" || cmd == "odszyfruj") {
            bool utf8 = false;
            if (!utf8_flag(utf8)) {
                return usage(err, "polecenie " + cmd + " zna tylko opcję --utf8.");
            }
            return cmd == "szyfruj" ? cmd_encipher(utf8, in, out, err)
                                    : cmd_decipher(utf8, in, out, err);
        }
        return usage(err, "nieznane polecenie „" + cmd + "”.");
    } catch (const std::exception& e) {
        // Among others this catches exceptions from opening the font or measuring text, which the
        // commands do not handle themselves.
        err << "dukatowo-baza: nie udało się wykonać polecenia (" << e.what() << ").\n";
        return kProblems;
    }
}

}  // namespace basetool
