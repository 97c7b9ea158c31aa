// The authors' question-base tool: reading question sources (UTF-8, tab-separated), checking
// them and built bases, building "pytania.pdm", showing a base back as a source, statistics,
// and the cipher as a filter. Every operation is a function; the command line only calls them.
#pragma once

#include <array>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "linebreak.h"
#include "questions/baza.h"
#include "questions/pytanie.h"

namespace basetool {

// Label widths in the game: the question lines, and answers A/C and B/D from the label's left
// edge to the right edge of its box.
inline constexpr int kQuestionWidth = 617;
inline constexpr int kAnswerWidthAC = 283;
inline constexpr int kAnswerWidthBD = 278;

// Line 0 of a base when neither the source nor the command line gives one.
inline constexpr std::string_view kDefaultLine0 = "2026-12-16 r";

// One finding, tied to a 1-based line of the file (0: the file as a whole). UTF-8 text.
struct Problem {
    int line = 0;
    std::string message;
    friend bool operator==(const Problem&, const Problem&) = default;
};

// One question as the author sees it, UTF-8. From a source, `text` is the whole question and
// the two lines are empty until wrapped; from a base, the two lines are as stored.
struct Row {
    int line = 0;
    int level = 0;
    std::string text;
    std::string line1, line2;
    std::array<std::string, 4> answers;
    std::string correct;
};

struct Source {
    std::optional<std::string> line0;  // from a "# data: ..." comment
    std::vector<Row> rows;
    std::vector<Problem> problems;  // problems of form: encoding, columns, fields
    bool complete = false;          // false when reading stopped early (binary, bad header row)
};

// The two lines of a question as break_question finds them; nullopt unless they fit without
// breaking a typesetting rule.
std::optional<std::pair<std::string, std::string>> wrap_question(std::string_view text,
                                                                 const Measure& measure,
                                                                 int width = kQuestionWidth);

// Reads a source from its lines (UTF-8): a header row naming the columns poziom, pytanie, A,
// B, C, D, poprawna (any order), then one question per row; empty lines and lines starting with
// "#" are comments. Fields are trimmed; runs of spaces in the question become one.
Source parse_source(const std::vector<std::string>& lines);

// Every problem of the content: characters the game cannot store, empty fields, the letter,
// equal answers, duplicate questions, levels out of range or without questions, and texts too
// wide for their labels.
std::vector<Problem> check_rows(const std::vector<Row>& rows, const Measure& measure);

// A base read back into rows (UTF-8), with its line 0 and the problems found in it: damaged
// lines, a header that does not match the questions, lines that are no questions.
struct Base {
    std::string line0;
    std::vector<Row> rows;
    std::vector<Problem> problems;
    bool header_ok = false;  // false: the game could not load it at all
};
Base read_base(const std::vector<std::string>& enciphered);

// The enciphered base built from checked rows; problems when a question cannot be wrapped.
struct Built {
    std::vector<std::string> lines;
    std::vector<Problem> problems;
};
Built build_base(const std::vector<Row>& rows, std::string_view line0, const Measure& measure);

// The rows as source lines (header row first), level by level; `level` 1..12 keeps one level.
std::vector<std::string> source_lines(const std::vector<Row>& rows, const std::string& line0,
                                      std::optional<int> level);

// Questions per level and the share of each correct letter, as printable lines.
std::vector<std::string> statistics(const std::vector<Row>& rows);

// Code points of a UTF-8 text; the byte offset of the first invalid sequence otherwise.
std::optional<std::size_t> decode_utf8(std::string_view s, std::u32string& out);

// Names a character the game cannot store and says what to write instead (part of a sentence).
std::string describe_uncovered(char32_t cp);

// A number with the Polish form of its noun: "1 pytanie", "3 pytania", "5 pytań".
std::string count_of(std::size_t n, const char* one, const char* few, const char* many);

// Whether a line 0 holds only digits, "r", "-" and spaces.
bool valid_line0(std::string_view text);

// The whole command line (without the program name); returns the exit status.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err);

}  // namespace basetool
