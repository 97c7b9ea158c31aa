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
#include "screens/uklad.h"
#include "table.h"
#include "toolkit/decimal.h"
#include "words.h"

namespace basetool {

// Label widths in the game: the question lines, and answers A/C and B/D from the label's left
// edge to the right edge of its box.
inline constexpr int kQuestionWidth = uklad::kPytanie1.w;
inline constexpr int kAnswerWidthAC = uklad::szerokosc_odpowiedzi(0);
inline constexpr int kAnswerWidthBD = uklad::szerokosc_odpowiedzi(1);
static_assert(uklad::kPytanie2.w == kQuestionWidth &&
              uklad::szerokosc_odpowiedzi(2) == kAnswerWidthAC &&
              uklad::szerokosc_odpowiedzi(3) == kAnswerWidthBD);

// Line 0 of a base when neither the source nor the command line gives one.
inline constexpr std::string_view kDefaultLine0 = "2026-12-16 r";

// One question as the author sees it, UTF-8. From a source, `text` is the whole question and
// the two lines are empty until wrapped; from a base, the two lines are as stored.
struct Row {
    int line = 0;
    int level = 0;
    std::string text;
    std::string line1, line2;
    std::array<std::string, 4> answers;
    std::string correct;
    std::optional<double> difficulty;  // the estimated share of adults answering unaided, 0..100
    std::string topic;
    // What the authors know of a question beyond the game's base; empty when not given.
    std::string kind;    // one of kKinds
    std::string tone;    // one of kTones
    std::string rating;  // one of kRatings: why the difficulty is what it is
    std::string origin;  // a named source for the right answer
};

// The values of the columns "rodzaj", "ton", "ocena" and the topics the shares count.
inline constexpr std::array<std::string_view, 7> kKinds{
    "fakt", "nie", "nie_pasuje", "przyslowie", "cytat", "zagadka", "gra_slow"};
inline constexpr std::array<std::string_view, 2> kTones{"lekki", "zwykly"};
inline constexpr std::array<std::string_view, 3> kRatings{"powszechna", "szkolna",
                                                          "specjalistyczna"};
inline constexpr std::string_view kLightTone = "lekki";
inline constexpr std::string_view kSportTopic = "sport";
inline constexpr std::array<std::string_view, 2> kTodayTopics{"codziennosc", "wspolczesna_kultura"};

// The limits of the shares, in one table: the share check enforces them and the warnings use the
// same figures.
struct ShareLimits {
    std::size_t questions;           // in the whole base, at least
    std::size_t per_level;           // at every level, at least
    int light_levels;                // levels 1 to this one...
    double light_share;              // ...have at least this share (%) of light questions
    std::size_t kinds;               // different kinds at every level, at least
    double today_share;              // everyday life and today's culture in the base (%)
    double sport_share;              // sport at every level (%), at most
    std::size_t template_uses;       // questions of one template, at most
    double letter_low, letter_high;  // the share (%) of each right letter in the base
    double number_low, number_high;  // the same among questions whose answers are numbers
    double middle_share;             // B and C among a level's ordered numbers (%), at most...
    std::size_t middle_fewest;       // ...for a level with at least this many of them
};
inline constexpr ShareLimits kLimits{1600, 130, 4, 25, 4, 20, 15, 5, 22, 28, 20, 30, 60, 5};

// The difficulty a rating allows: a question most adults know is answered by many of them.
struct RatingRange {
    std::string_view rating;
    double lowest, highest;
};
inline constexpr std::array<RatingRange, 3> kRatingRanges{{
    {"powszechna", 55, 100},
    {"szkolna", 20, 90},
    {"specjalistyczna", 0, 50},
}};

struct Source {
    std::optional<std::string> line0;  // from a "# data: ..." comment
    std::vector<Row> rows;
    std::vector<Problem> problems;  // problems of form: encoding, columns, fields
    bool complete = false;          // false when reading stopped early (binary, bad header row)
    std::size_t records = 0;        // question rows seen, readable or not
};

// The two lines of a question as break_question finds them; nullopt unless they fit without
// breaking a typesetting rule.
std::optional<std::pair<std::string, std::string>> wrap_question(std::string_view text,
                                                                 const Measure& measure,
                                                                 int width = kQuestionWidth);

// Whole numbers as authors type them are read with tk::parse_decimal; a longer run of digits
// than any int holds is still a number, out of range.
using Number = tk::Decimal;

// A share in per cent, 0 to 100: "72", "72,5", "72.5", "72%" or "72 %".
struct Share {
    Number::Kind kind = Number::Kind::NotNumber;
    double value = 0;
};
Share parse_share(std::string_view text);

// Reads a source from its records: a header row naming the columns poziom, pytanie, A, B, C, D,
// poprawna and optionally trudnosc, temat, rodzaj, ton, ocena and zrodlo (any order), then one
// question per row; records whose first field starts with "#" are comments. Fields are trimmed;
// runs of spaces in the question become one.
Source parse_source(Table table);
// The same for tab-separated lines.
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
    bool header_ok = false;     // false: the game could not load it at all
    std::size_t questions = 0;  // as the header counts them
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

// Questions per level, the share of each correct letter and of questions whose right answer is
// the unique longest, as printable lines; the same letters among questions whose answers are
// numbers; then, when the rows have them, the difficulty curve (the median estimate per level,
// and per topic and level) and the shares of topics, kinds and light questions per level.
std::vector<std::string> statistics(const std::vector<Row>& rows);

// The four numbers of a question whose answers are all numbers ("1 000", "2,5", "100 km"),
// nullopt otherwise.
std::optional<std::array<double, 4>> number_answers(const Row& r);
// Whether a question's answers are numbers in ascending or descending order.
bool ordered_numbers(const Row& r);

// A question's text with its names, quoted phrases and numbers each replaced by "…", case and
// diacritics folded: questions that differ only there share a template.
std::string question_template(std::string_view text);

// The shares a finished base must meet, each under a key: "liczba" (questions in all),
// "poziomy" (questions per level), "lekkie" (light questions at the lowest levels), "rodzaje"
// (kinds per level), "dzisiejsze" (everyday life and today's culture), "sport" (per level),
// "szablony" (templates), "fakty" (a fact asked twice), "litery" (right letters overall),
// "liczbowe" (right letters among number answers, and their lean to the middle per level).
struct ShareRule {
    std::string_view key;
    std::string what;  // in Polish with its limits, for the help
};
const std::vector<ShareRule>& share_rules();
// The problems of the rules whose keys are given (all rules when `keys` is empty). A key no
// rule has is a problem too.
std::vector<Problem> check_shares(const std::vector<Row>& rows,
                                  const std::vector<std::string>& keys);

// Whether the right answer is longer (in characters) than each of the three others.
bool right_is_unique_longest(const Row& r);

// A number with one decimal after a Polish comma: "72,5".
std::string decimal(double v);

// The median of some values (0 for none).
double median(std::vector<double> values);

// Warnings, not errors, each naming its line or lines: a question's text that gives away its
// own right answer or another question's (word stems, case and diacritics folded), a level of at
// least ten questions where the right answer is the unique longest in more than 30 % of them,
// a level where the right answers among ordered numbers lean to the middle, a template used
// more than five times, the same fact asked twice, estimates of difficulty missing, not falling
// from level to level or out of the range of their rating, and with `stored` (a built base)
// line breaks against Polish typesetting.
std::vector<Problem> find_warnings(const std::vector<Row>& rows, const Measure& measure,
                                   bool stored);

// The findings that are warnings of `sprawdz` and problems of the share check: templates used
// more than kLimits.template_uses times, two questions asking the same fact (the same right
// answer and a meaningful word of their texts in common), and levels where the right answers
// among ordered numbers lean to the middle (B and C in more than kLimits.middle_share).
std::vector<Problem> template_overuse(const std::vector<Row>& rows);
std::vector<Problem> repeated_facts(const std::vector<Row>& rows);
std::vector<Problem> middle_lean(const std::vector<Row>& rows);

// Code points of a UTF-8 text; the byte offset of the first invalid sequence otherwise.
std::optional<std::size_t> decode_utf8(std::string_view s, std::u32string& out);

// Names a character the game cannot store and says what to write instead (part of a sentence).
std::string describe_uncovered(char32_t cp);

// A number with the Polish form of its noun: "1 pytanie", "3 pytania", "5 pytań".
std::string count_of(std::size_t n, const char* one, const char* few, const char* many);

// Whether a line 0 holds only digits, "r", "-" and spaces.
bool valid_line0(std::string_view text);

// The whole command line (without the program name); returns the exit status. `program` is
// how the tool was started, for the commands its messages suggest to work as printed.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, std::string_view program = "dukatowo-baza");

}  // namespace basetool
