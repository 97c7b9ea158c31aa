/*
 * Converts quiz questions between a source table and the game's enciphered base, and checks and
 * summarises them. parse_source and read_base both produce rows in UTF-8, and check_rows,
 * source_lines and statistics work on either kind; only stored rows have line1 and line2 filled.
 * build_base goes the other way, breaking each question into two lines, encoding it in cp1250 and
 * enciphering the whole. It tests only levels and line breaks itself, so check_rows has to come
 * before it. Findings are collected with a line number, 0 meaning the whole file, and reading goes
 * on where it can.
 */
#include "basetool.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <sstream>
#include <tuple>

#include "questions/szyfer.h"
#include "toolkit/cp1250.h"
#include "toolkit/utf8.h"

namespace basetool {

namespace {

// The required columns first, then the optional ones.
constexpr std::array<const char*, 13> kColumns{"poziom",   "A",       "B",        "C",     "D",
                                               "poprawna", "pytanie", "trudność", "temat", "rodzaj",
                                               "ton",      "ocena",   "źródło"};
// The values index both kColumns and the positions found in the header, so the two lists must keep
// the same order. A to D must also stay next to each other, because the answers are read as kA
// plus 0 to 3.
enum Column {
    kLevel,
    kA,
    kB,
    kC,
    kD,
    kCorrect,
    kQuestion,
    kDifficulty,
    kTopic,
    kKind,
    kTone,
    kRating,
    kOrigin
};
// Covers kLevel to kQuestion. A new required column has to go before kDifficulty and raise this
// number; a new optional one goes after it.
constexpr std::size_t kRequiredColumns = 7;
constexpr std::array<const char*, 4> kAnswerNames{"odpowiedź A", "odpowiedź B", "odpowiedź C",
                                                  "odpowiedź D"};
// Indexed by answer, so A and C share one width and B and D the other.
constexpr std::array<int, 4> kAnswerWidths{kAnswerWidthAC, kAnswerWidthBD, kAnswerWidthAC,
                                           kAnswerWidthBD};

std::string in_quotes(std::string_view s) {
    return "„" + std::string(s) + "”";
}

// The parameter is unsigned so that a byte such as 0xB3 prints as "0xB3" and is not widened as a
// negative number.
std::string hex_byte(unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// Pads to four digits, so a tab reads "U+0009", while a code point above U+FFFF simply takes more
// digits.
std::string code_point_name(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

std::string to_utf8(char32_t cp) {
    std::string s;
    tk::append_utf8(s, cp);
    return s;
}

// Returns a view into the given text, which must outlive the result. Blank text gives an empty
// view. Only spaces and tabs count as blank.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // This search cannot fail, because a non-blank character was found above.
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// "  a   b " becomes "a b". A tab inside the text is kept as it is, since only runs of spaces are
// joined.
std::string collapse_spaces(std::string_view s) {
    std::string out;
    for (char c : trim(s)) {
        if (c == ' ' && !out.empty() && out.back() == ' ') {
            continue;
        }
        out += c;
    }
    return out;
}

// An empty half adds no space, so a question stored on one line equals the same question in a
// source file and duplicates can be found by plain comparison.
std::string join_lines(const std::string& a, const std::string& b) {
    if (a.empty()) {
        return b;
    }
    return b.empty() ? a : a + " " + b;
}

// "poziom „x” nie jest liczbą; wpisz liczbę od 1 do 12", or "... jest poza zakresem: ...".
std::string number_problem(std::string_view what, std::string_view text, Number::Kind kind,
                           std::string_view noun, std::string_view range) {
    // Called only for numbers that failed: anything other than NotNumber is worded as out of
    // range. The noun is used just in the first form, as in "wpisz liczbę od 1 do 12".
    return std::string(what) + " " + in_quotes(text) +
           (kind == Number::Kind::NotNumber
                ? " nie jest liczbą; wpisz " + std::string(noun) + " " + std::string(range)
                : " jest poza zakresem: musi być " + std::string(range));
}

// Why a question cannot be broken into the game's two lines; nullopt when it can.
std::optional<std::string> break_problem(std::string_view text, const Measure& measure) {
    using Status = QuestionBreak::Status;
    // Takes the same break that wrap_question uses, so a question reported here is exactly one
    // that build_base would refuse.
    const QuestionBreak b = break_question(text, measure, kQuestionWidth);
    const std::string limit = std::to_string(kQuestionWidth) + " px";
    switch (b.status) {
        case Status::Fits:
            return std::nullopt;
        // Reported in characters rather than pixels, with the most that two lines can hold next to
        // it, so the reader sees how much to cut.
        case Status::FarTooLong:
            return "pytanie nie mieści się w dwóch wierszach po " + limit + ": ma " +
                   std::to_string(code_points(text)) + " znaków, a dwa wiersze mieszczą najwyżej " +
                   std::to_string(max_question_chars(kQuestionWidth)) + "; skróć je";
        case Status::TooWide:
            return "pytanie nie mieści się w dwóch wierszach po " + limit +
                   " (najlepszy podział daje " + std::to_string(b.width1) + " px i " +
                   std::to_string(b.width2) + " px); skróć je";
        // Leaves the switch for the message below, which shows the broken rule and the two lines
        // it would have given. The text fits by width here, so rewording may be enough.
        case Status::BreaksRules:
            break;
    }
    return "pytanie mieści się w dwóch wierszach po " + limit + " tylko wbrew zasadom składu (" +
           b.rule + ": " + in_quotes(b.line1 + " / " + b.line2) + "); skróć je albo przeformułuj";
}

}  // namespace

// Picks the Polish plural form. Exactly 1 takes the first form; numbers ending in 2 to 4 take the
// second, except those ending in 12 to 14; the rest take the third. So 22 gives "few", while 12,
// 21 and 112 give "many".
std::string count_of(std::size_t n, const char* one, const char* few, const char* many) {
    const std::size_t tens = n % 100;
    const std::size_t ones = n % 10;
    const char* word = n == 1                                                 ? one
                       : (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) ? few
                                                                              : many;
    return std::to_string(n) + " " + word;
}

// Returns the byte offset of the first malformed sequence, or nullopt when the whole text decodes.
// On failure the output holds the characters before that offset.
std::optional<std::size_t> decode_utf8(std::string_view s, std::u32string& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        // The offset is kept before decoding, because the call moves i onwards and the caller
        // needs the start of the bad sequence.
        const std::size_t start = i;
        const std::optional<char32_t> cp = tk::decode_utf8(s, i);
        if (!cp) {
            return start;
        }
        out.push_back(*cp);
    }
    return std::nullopt;
}

// Explains a character the game cannot store and tells the author what to put instead. Known
// characters are looked up first, then come control characters, then foreign letters, and the last
// message takes whatever is left.
std::string describe_uncovered(char32_t cp) {
    struct Known {
        char32_t from, to;
        const char* name;
        const char* advice;
    };
    // Both ends of a range are included and the first match wins. The last range, 0x2007 to
    // 0x202F, spans the dashes, quotes and ellipsis listed above it, so it must stay last or those
    // would be called spaces.
    static constexpr std::array<Known, 13> kKnown{{
        {0x27, 0x27, "apostrof", "usuń go albo przeformułuj tekst"},
        {0x60, 0x60, "grawis", "usuń go"},
        {0x7E, 0x7E, "tylda", "zastąp ją łącznikiem „-” albo słowem „około”"},
        {0x09, 0x09, "tabulator", "zastąp go spacją"},
        {0x2018, 0x2019, "apostrof drukarski", "usuń go albo przeformułuj tekst"},
        {0x201A, 0x201F, "cudzysłów drukarski", "zastąp go zwykłym cudzysłowem \""},
        {0xAB, 0xAB, "cudzysłów ostrokątny", "zastąp go zwykłym cudzysłowem \""},
        {0xBB, 0xBB, "cudzysłów ostrokątny", "zastąp go zwykłym cudzysłowem \""},
        {0x2010, 0x2015, "kreska drukarska", "zastąp ją zwykłym łącznikiem „-”"},
        {0x2212, 0x2212, "znak minus", "zastąp go zwykłym łącznikiem „-”"},
        {0x2026, 0x2026, "wielokropek", "zastąp go trzema kropkami „...”"},
        {0xA0, 0xA0, "twarda spacja", "zastąp ją zwykłą spacją"},
        {0x2007, 0x202F, "wąska spacja", "zastąp ją zwykłą spacją"},
    }};
    const std::string unstorable = " – tego znaku gra nie zapisze; ";
    for (const Known& k : kKnown) {
        if (cp >= k.from && cp <= k.to) {
            // Invisible characters are named without being shown, since a tab or a hard space
            // between brackets would look like nothing or upset the line.
            const bool visible = cp != 0x09 && cp != 0xA0 && !(cp >= 0x2007 && cp <= 0x200F) &&
                                 !(cp >= 0x2028 && cp <= 0x202F);
            std::string name = k.name;
            if (visible) {
                name += " (" + to_utf8(cp) + ")";
            }
            return name + unstorable + k.advice;
        }
    }
    // The tab also lies below 0x20 but was answered by the table, so what arrives here is the
    // other control characters, including the range from 0x80 to 0x9F.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
        return "znak sterujący " + code_point_name(cp) + unstorable + "usuń go";
    }
    // Accented Latin letters, for example "é". The multiplication and division signs lie inside
    // this range without being letters, so they are left to the general message.
    if (cp >= 0xC0 && cp <= 0x24F && cp != 0xD7 && cp != 0xF7) {
        return "litera " + in_quotes(to_utf8(cp)) + " spoza polskiego alfabetu" + unstorable +
               "napisz ją bez znaku diakrytycznego";
    }
    return "znak " + in_quotes(to_utf8(cp)) + " (" + code_point_name(cp) + ")" + unstorable +
           "usuń go albo zastąp zwykłym znakiem";
}

// Holds for texts such as "2026 r". An empty text passes as well.
bool valid_line0(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == 'r' || c == '-' || c == ' ';
    });
}

// Gives the two lines only when they fit and keep the typesetting rules; a break that fits against
// the rules is refused as well. break_problem can then say why.
std::optional<std::pair<std::string, std::string>> wrap_question(std::string_view text,
                                                                 const Measure& measure,
                                                                 int width) {
    QuestionBreak b = break_question(text, measure, width);
    if (b.status != QuestionBreak::Status::Fits) {
        return std::nullopt;
    }
    return std::pair{std::move(b.line1), std::move(b.line2)};
}

// Accepts "55", "55,5", "55.5" and "55,5 %". Text that is not a plain decimal is told apart from a
// number outside 0 to 100, because the two get different messages.
Share parse_share(std::string_view text) {
    if (text.ends_with("%")) {
        // The space before the percent sign goes too. A lone "%" leaves an empty text, which is
        // rejected below as no number.
        text = trim(text.substr(0, text.size() - 1));
    }
    std::string s(text);
    // from_chars understands only a point, whatever the locale.
    std::replace(s.begin(), s.end(), ',', '.');
    const bool sign = s.starts_with("-") || s.starts_with("+");
    const std::size_t point = s.find('.');
    // The flag serves as an offset of 0 or 1. Without a point, the length is still far beyond the
    // end of the text, so substr takes everything after the sign.
    const std::string_view whole = std::string_view(s).substr(sign, point - sign);
    const std::string_view part =
        point == std::string::npos ? std::string_view() : std::string_view(s).substr(point + 1);
    // Digits are required before the point and, if there is one, after it, so "5," and ",5" are
    // refused. This also keeps out forms from_chars would accept, such as "1e2" or "inf".
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos ||
        (point != std::string::npos &&
         (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos))) {
        return {Number::Kind::NotNumber, 0};
    }
    double v = 0;
    // from_chars reads a minus but not a plus, so a leading plus is skipped.
    std::from_chars(s.data() + (s.starts_with("+") ? 1 : 0), s.data() + s.size(), v);
    return {v < 0 || v > 100 ? Number::Kind::OutOfRange : Number::Kind::Fits, v};
}

Source parse_source(const std::vector<std::string>& lines) {
    return parse_source(read_tsv(lines));
}

// Walks the records once. Comments may stand anywhere, the first other record must be the header,
// and the rest are questions. Without a usable header it stops with complete set to false, as no
// field could be told from another; a faulty question only adds a problem.
Source parse_source(Table table) {
    Source src;
    src.problems = std::move(table.problems);
    src.complete = table.complete;
    // An incomplete table gives only its own problems, since rows read from part of a file would
    // lead to false findings.
    if (!table.complete) {
        return src;
    }
    // The separator is already a word for messages; "tabulator" needs its Polish case ending here,
    // while other names follow a colon unchanged.
    const std::string separated = table.separator == "tabulator" ? "oddzielone tabulatorem"
                                                                 : "oddzielone: " + table.separator;
    const std::string column_list =
        "kolumny to: poziom, pytanie, A, B, C, D, poprawna i "
        "nieobowiązkowe trudnosc, temat, rodzaj, ton, ocena, zrodlo (" +
        separated + ")";
    // Stays empty until the header is read, which is how the loop knows what the next record is.
    std::optional<std::array<std::size_t, kColumns.size()>> columns;
    std::size_t column_count = 0;
    for (Record& record : table.records) {
        const int number = record.line;
        std::vector<std::string>& fields = record.fields;
        const std::string_view first = trim(fields[0]);
        // Decided by the first field alone, before the header test, so "# data:" may come above or
        // below the header.
        if (first.starts_with("#")) {
            const std::string_view comment = trim(first.substr(1));
            if (comment.starts_with("data:")) {
                const std::string value(trim(comment.substr(5)));
                // The first valid date wins and a second is reported. An invalid one is not kept,
                // so a valid one after it is still accepted.
                if (src.line0) {
                    src.problems.push_back({number, "komentarz „# data:” podano drugi raz"});
                } else if (!valid_line0(value)) {
                    src.problems.push_back(
                        {number, "data " + in_quotes(value) +
                                     " może zawierać tylko cyfry, literę „r”, „-” i spacje"});
                } else {
                    src.line0 = value;
                }
            }
            continue;
        }
        // Before the header is known, all blank cells at the end go; afterwards only those beyond
        // the header's width. With 7 columns, a row of 9 cells with two blank at the end shrinks
        // to 7, while text in the ninth cell stops the trimming and is reported as a wrong count.
        if (table.csv) {
            // Spreadsheets may save empty cells beyond the last column.
            while (fields.size() > 1 && trim(fields.back()).empty() &&
                   (!columns || fields.size() > column_count)) {
                fields.pop_back();
            }
        }
        if (!columns) {
            // The header row: every column named once, in any order.
            std::array<std::size_t, kColumns.size()> at;
            // SIZE_MAX marks a column that the header does not name. For an optional column it
            // stays so, and its fields read as empty.
            at.fill(SIZE_MAX);
            bool ok = true;
            for (std::size_t f = 0; f < fields.size(); ++f) {
                // Both names are folded before comparing, so spellings that fold to the same text
                // name the same column.
                const std::string name = fold(trim(fields[f]));
                const auto it = std::find_if(kColumns.begin(), kColumns.end(),
                                             [&](const char* c) { return fold(c) == name; });
                if (it == kColumns.end()) {
                    src.problems.push_back({number, "nieznana kolumna " +
                                                        in_quotes(trim(fields[f])) +
                                                        " w wierszu nagłówka; " + column_list});
                    ok = false;
                    // Goes on to the next name so that one run reports every unknown column of the
                    // header.
                    continue;
                }
                // The position in kColumns is the Column value, so the slot found here is the one
                // read later through the enum.
                std::size_t& slot = at[static_cast<std::size_t>(it - kColumns.begin())];
                if (slot != SIZE_MAX) {
                    src.problems.push_back(
                        {number, "kolumna " + in_quotes(*it) + " występuje w nagłówku dwa razy"});
                    ok = false;
                }
                slot = f;
            }
            for (std::size_t c = 0; c < kRequiredColumns; ++c) {
                // Missing columns are reported only if the names so far raised no problem. A
                // misspelt "pytanie" then gives one message about the unknown name, not a second
                // about the missing one.
                if (at[c] == SIZE_MAX && ok) {
                    src.problems.push_back({number, std::string("w wierszu nagłówka brakuje "
                                                                "kolumny ") +
                                                        in_quotes(kColumns[c]) + "; " +
                                                        column_list});
                }
            }
            // The optional columns are left out of this count. Rows are still empty at this point,
            // so the caller gets problems and nothing half read.
            if (!ok || std::count(at.begin(), at.begin() + kRequiredColumns, SIZE_MAX) != 0) {
                src.complete = false;
                return src;
            }
            columns = at;
            column_count = fields.size();
            continue;
        }
        // Counts each question record, also one dropped below for its number of fields, so it can
        // be larger than the number of rows.
        ++src.records;
        // Filled cells read as empty, so a missing required one is later reported by name instead
        // of as a wrong number of fields.
        if (table.csv && fields.size() < column_count) {
            fields.resize(column_count);  // empty cells at the end of a row are often not saved
        }
        // Past this check each position from the header lies inside the record, which the field
        // lookup below relies on.
        if (fields.size() != column_count) {
            src.problems.push_back(
                {number,
                 "wiersz ma " + count_of(fields.size(), "pole", "pola", "pól") + " zamiast " +
                     std::to_string(column_count) + " (pola oddziela " + table.separator + "; " +
                     (table.csv ? table.separator + " wewnątrz pola wymaga ujęcia pola w cudzysłów"
                                : std::string("tabulator nie może stać wewnątrz pola")) +
                     ")"});
            continue;
        }
        // Gives a view into the record, empty for a column the header lacks. The values are copied
        // into the row, because the record does not outlive the loop.
        auto field = [&](Column c) -> std::string_view {
            const std::size_t at = (*columns)[c];
            return at == SIZE_MAX ? std::string_view() : trim(fields[at]);
        };
        Row row;
        row.line = number;
        // A bad level leaves the default in the row, and the row is kept, so its other fields are
        // still checked in the same run.
        const std::string_view level = field(kLevel);
        if (level.empty()) {
            src.problems.push_back({number, "pole „poziom” jest puste"});
        } else if (const Number l = tk::parse_decimal(level, 1, baza::kPoziomy); l.fits()) {
            row.level = l.value;
        } else {
            src.problems.push_back(
                {number, number_problem("poziom", level, l.kind, "liczbę", "od 1 do 12")});
        }
        // Only the question has its inner spaces joined, because it is broken at spaces and
        // compared for duplicates. Answers are just trimmed.
        row.text = collapse_spaces(field(kQuestion));
        for (std::size_t a = 0; a < 4; ++a) {
            row.answers[a] = std::string(field(static_cast<Column>(kA + a)));
        }
        row.correct = std::string(field(kCorrect));
        row.topic = std::string(field(kTopic));
        // The closed vocabularies: an unknown value is a slip that would skew the shares.
        for (const auto& [column, name, values, target] :
             {std::tuple{kKind, "rodzaj", std::span<const std::string_view>(kKinds), &row.kind},
              std::tuple{kTone, "ton", std::span<const std::string_view>(kTones), &row.tone},
              std::tuple{kRating, "ocena", std::span<const std::string_view>(kRatings),
                         &row.rating}}) {
            // An empty value is allowed and leaves the field empty, and share_table then leaves
            // the row out of that column's shares.
            const std::string_view v = field(column);
            if (v.empty()) {
                continue;
            }
            // The value must match the list exactly, including case; only the spaces around it are
            // dropped. An unknown one is reported with the full list and not stored.
            if (std::find(values.begin(), values.end(), v) == values.end()) {
                std::string known;
                for (std::string_view k : values) {
                    known += (known.empty() ? "" : ", ") + std::string(k);
                }
                src.problems.push_back({number, "nieznana wartość " + in_quotes(v) +
                                                    " w kolumnie " + in_quotes(name) +
                                                    "; wpisz jedną z: " + known});
            } else {
                *target = std::string(v);
            }
        }
        row.origin = std::string(field(kOrigin));
        // An empty cell leaves the difficulty unset, which is different from 0: the tables skip
        // the row instead of counting a question nobody can answer.
        if (const std::string_view d = field(kDifficulty); !d.empty()) {
            const Share share = parse_share(d);
            if (share.kind == Number::Kind::Fits) {
                row.difficulty = share.value;
            } else {
                src.problems.push_back(
                    {number, number_problem("trudność", d, share.kind, "odsetek", "od 0 do 100")});
            }
        }
        // Rows with faulty values are kept too, so the caller must look at the problems before
        // using them.
        src.rows.push_back(std::move(row));
    }
    // Reached when the file is empty or holds only comments.
    if (!columns) {
        src.problems.push_back({0, "brak wiersza nagłówka; " + column_list});
        src.complete = false;
        return src;
    }
    return src;
}

// Compares lengths in characters, not bytes, so "żółć" counts 4 and not 8. A tie gives false, and
// so does a right answer that is not a single letter from A to D.
bool right_is_unique_longest(const Row& r) {
    if (r.correct.size() != 1 || r.correct[0] < 'A' || r.correct[0] > 'D') {
        return false;
    }
    const auto right = static_cast<std::size_t>(r.correct[0] - 'A');
    const std::size_t length = code_points(r.answers[right]);
    for (std::size_t k = 0; k < 4; ++k) {
        if (k != right && code_points(r.answers[k]) >= length) {
            return false;
        }
    }
    return true;
}

// Checks rows from either origin and collects every finding instead of stopping at the first.
// Passing an empty measure skips the checks that need pixel widths or line breaks and keeps the
// rest.
std::vector<Problem> check_rows(const std::vector<Row>& rows, const Measure& measure) {
    std::vector<Problem> problems;
    // Keeps the first line of each text. A failed emplace changes nothing, so a third copy points
    // to the first as well.
    std::map<std::string, int> seen;  // question text -> line
    std::array<int, baza::kPoziomy> per_level{};
    std::u32string decoded;
    for (const Row& r : rows) {
        auto add = [&](std::string m) { problems.push_back({r.line, std::move(m)}); };
        // The guard protects the index, since a row with a bad level still comes here.
        if (r.level >= 1 && r.level <= baza::kPoziomy) {
            ++per_level[static_cast<std::size_t>(r.level - 1)];
        }
        // A row from a base has at least one stored line, a source row has neither. This decides
        // below whether the lines are measured as they stand or the text is broken anew.
        const bool stored = !r.line1.empty() || !r.line2.empty();
        const std::string text = stored ? join_lines(r.line1, r.line2) : r.text;
        const std::array<std::pair<const char*, const std::string*>, 6> fields{{
            {"pytanie", &text},
            {kAnswerNames[0], &r.answers[0]},
            {kAnswerNames[1], &r.answers[1]},
            {kAnswerNames[2], &r.answers[2]},
            {kAnswerNames[3], &r.answers[3]},
            {"poprawna", &r.correct},
        }};
        // Becomes false on the first character that cannot be stored, and the length check at the
        // end is then skipped, because it needs the text in the game's encoding.
        bool storable = true;
        for (const auto& [name, value] : fields) {
            if (value->empty()) {
                add(std::string("pole ") + in_quotes(name) + " jest puste");
                continue;
            }
            decode_utf8(*value, decoded);
            for (char32_t cp : decoded) {
                // Tested ahead of the encoding, since "#" would split the stored line into wrong
                // fields even if it has a code of its own.
                if (cp == '#') {
                    add(std::string("pole ") + in_quotes(name) +
                        " zawiera znak „#”, który w bazie oddziela pola; usuń go albo napisz "
                        "słowo, np. „numer”");
                    storable = false;
                } else if (szyfer::bajt_do_zapisu(cp) < 0) {
                    add(std::string("pole ") + in_quotes(name) + ": " + describe_uncovered(cp));
                    storable = false;
                }
            }
        }
        // An empty value was reported above, so it is let through here to avoid a second message.
        if (!r.correct.empty() && r.correct != "A" && r.correct != "B" && r.correct != "C" &&
            r.correct != "D") {
            add("poprawna odpowiedź " + in_quotes(r.correct) +
                " musi być jedną z liter A, B, C, D (wielką literą, bez spacji)");
        }
        // Starting b after a compares each of the six pairs once. Two empty answers are not called
        // equal, as each was already reported as empty.
        for (std::size_t a = 0; a < 4; ++a) {
            for (std::size_t b = a + 1; b < 4; ++b) {
                if (!r.answers[a].empty() && r.answers[a] == r.answers[b]) {
                    add(std::string("odpowiedzi ") + uklad::kLitery[a] + " i " + uklad::kLitery[b] +
                        " są takie same");
                }
            }
        }
        if (!text.empty()) {
            const auto [it, fresh] = seen.emplace(text, r.line);
            if (!fresh) {
                add("to samo pytanie jest już w wierszu " + std::to_string(it->second));
            }
        }
        if (measure) {
            // The game shows a stored question with the break it has, so each line is measured by
            // itself. A source question has no break yet, and what counts is whether a good one
            // exists.
            if (stored) {
                for (const auto& [name, line] :
                     {std::pair{"pierwszy", &r.line1}, std::pair{"drugi", &r.line2}}) {
                    const int w = measure(*line);
                    if (w > kQuestionWidth) {
                        add(std::string(name) + " wiersz pytania ma " + std::to_string(w) +
                            " px szerokości, a mieści się " + std::to_string(kQuestionWidth) +
                            " px");
                    }
                }
            } else if (!text.empty()) {
                if (auto m = break_problem(text, measure)) {
                    add(std::move(*m));
                }
            }
            for (std::size_t a = 0; a < 4; ++a) {
                // Even in the narrowest glyphs, more characters than this cannot fit. With a width
                // of 300 and a glyph of 3, for example, 101 characters are refused without
                // measuring, and the message speaks of characters instead of pixels.
                const std::size_t length = code_points(r.answers[a]);
                if (length > static_cast<std::size_t>(kAnswerWidths[a] / kNarrowestGlyph)) {
                    add(std::string(kAnswerNames[a]) + " ma " + std::to_string(length) +
                        " znaków, a mieści się najwyżej " +
                        std::to_string(kAnswerWidths[a] / kNarrowestGlyph) + "; skróć ją");
                    continue;
                }
                const int w = measure(r.answers[a]);
                if (w > kAnswerWidths[a]) {
                    add(std::string(kAnswerNames[a]) + " ma " + std::to_string(w) +
                        " px szerokości, a mieści się " + std::to_string(kAnswerWidths[a]) +
                        " px; skróć ją");
                }
            }
        }
        if (storable) {
            // The stored line, enciphered at two characters each, must fit the game's line limit
            // (the whole question on one line is at most one character longer than stored).
            baza::Pytanie p{tk::utf8_to_cp1250(text), "", {}, tk::utf8_to_cp1250(r.correct)};
            for (std::size_t a = 0; a < 4; ++a) {
                p.odpowiedzi[a] = tk::utf8_to_cp1250(r.answers[a]);
            }
            const std::string plain = baza::zloz(p);
            // Each plain byte becomes two characters, so a plain line of 130 bytes takes 260. The
            // limit applies to the enciphered length, and the excess would not be read.
            if (2 * plain.size() > baza::kDlugoscLinii) {
                add("pytanie z odpowiedziami jest za długie: zaszyfrowane zajmie " +
                    std::to_string(2 * plain.size()) + " znaków, a gra czyta " +
                    std::to_string(baza::kDlugoscLinii));
            }
        }
    }
    for (int l = 0; l < baza::kPoziomy; ++l) {
        if (per_level[static_cast<std::size_t>(l)] == 0) {
            problems.push_back({0, "poziom " + std::to_string(l + 1) +
                                       " nie ma ani jednego pytania; każdy poziom od 1 do 12 "
                                       "potrzebuje co najmniej jednego"});
        }
    }
    return problems;
}

// Checks the raw characters of each line first, then the header, then the questions found through
// its counts, then what follows them. Damaged lines do not stop the reading, but a broken header
// does: without its counts nobody can tell where a question stands.
Base read_base(const std::vector<std::string>& enciphered) {
    Base b;
    if (enciphered.empty()) {
        b.problems.push_back({0, "plik jest pusty"});
        return b;
    }
    // Damage the game would silently cut away.
    for (std::size_t i = 0; i < enciphered.size(); ++i) {
        const std::string& l = enciphered[i];
        const int number = static_cast<int>(i) + 1;
        // The cipher uses visible ASCII without the space. Where char is signed, bytes from 0x80
        // up are negative and caught by the first comparison; where it is not, the second one
        // catches them.
        const auto bad =
            std::find_if(l.begin(), l.end(), [](char c) { return c < 0x21 || c > 0x7E; });
        if (bad != l.end()) {
            b.problems.push_back(
                {number, "wiersz zawiera bajt " + hex_byte(static_cast<unsigned char>(*bad)) +
                             " (pozycja " + std::to_string(bad - l.begin() + 1) +
                             "), którego nie ma w zaszyfrowanym pliku; plik jest uszkodzony "
                             "albo nie jest bazą pytań"});
            // One foreign byte explains the line, so its length and pairs are not examined on top.
            continue;
        }
        if (l.size() > baza::kDlugoscLinii) {
            b.problems.push_back({number, "wiersz ma " + std::to_string(l.size()) +
                                              " znaków, a gra czyta tylko pierwsze " +
                                              std::to_string(baza::kDlugoscLinii)});
        }
        if (l.size() % 2 != 0) {
            b.problems.push_back(
                {number, "wiersz ma nieparzystą liczbę znaków; ostatni znak gra pomija"});
        }
        const std::size_t deciphered = szyfer::odszyfruj(l).size();
        // Deciphering stops at the first pair that is no code. The added 1 excuses a single odd
        // character at the end, reported above: with 7 characters and 3 pairs read there is no
        // message, with 8 characters and 2 pairs read the pair at position 5 is named.
        if (2 * deciphered + 1 < l.size()) {
            b.problems.push_back(
                {number, "wiersz jest uszkodzony: para " + in_quotes(l.substr(2 * deciphered, 2)) +
                             " na pozycji " + std::to_string(2 * deciphered + 1) +
                             " nie jest kodem szyfru; gra odczyta tylko to, co przed nią"});
        }
    }
    // Works on a trimmed copy, since the checks above had to see the lines at their full length.
    std::vector<std::string> lines = enciphered;
    baza::przytnij_linie(lines);
    const baza::Naglowek header = baza::wczytaj2(lines);
    b.line0 = tk::cp1250_to_utf8(header.pytanka[0]);
    if (!header.blad.empty()) {
        // Point at the count line the game looked for, when it is a line of the file.
        bool out_of_range = false;
        // Index 2 is the third line of the file, after the date and the total, where the count of
        // level 1 stands.
        std::size_t at = 2;
        for (int level = 1; level <= baza::kPoziomy && at < lines.size(); ++level) {
            const std::string found = szyfer::odszyfruj(lines[at]);
            const std::optional<int> count = baza::liczba(found);
            const Number n = tk::parse_decimal(found, 1, std::numeric_limits<int>::max());
            // Only a number too large gets this message. A count of 0 is left to the check below,
            // which also takes text that is no number.
            if (n.kind == Number::Kind::OutOfRange && n.value != 0) {
                b.problems.push_back(
                    {static_cast<int>(at) + 1,
                     "liczba pytań poziomu " + std::to_string(level) + " " +
                         in_quotes(found.substr(0, 40)) +
                         " jest poza zakresem: musi być od 1 do 2147483647, więc gra nie "
                         "odczyta bazy"});
                // The precise message replaces the header's general one, which would only repeat
                // that the base cannot be read.
                out_of_range = true;
                break;
            }
            if (!count || *count <= 0) {
                // Usually a question stands here when the counts are wrong, so the text is
                // converted for display. The cut to 40 comes first and cannot split a letter,
                // since cp1250 uses one byte for each.
                const std::string shown = tk::cp1250_to_utf8(found.substr(0, 40));
                b.problems.push_back(
                    {static_cast<int>(at) + 1,
                     "tu gra szuka liczby pytań poziomu " + std::to_string(level) +
                         ", a znajduje " +
                         (found.empty() ? std::string("pusty wiersz") : in_quotes(shown)) +
                         "; liczby pytań w nagłówku nie zgadzają się z pytaniami"});
                // The search ends at the first wrong count, because the places of the later ones
                // depend on it.
                break;
            }
            // Steps over the level's questions to the next count line: a count of 5 at index 2
            // leads to index 8.
            at += static_cast<std::size_t>(*count) + 1;
        }
        if (!out_of_range) {
            b.problems.push_back({0, header.blad});
        }
        return b;
    }
    // From here on the counts are known to be readable, which the dereference below relies on.
    b.header_ok = true;
    const auto counts = *baza::liczba_pytan(header.pytanka);
    // Twelve counts can each be close to the largest int, so their sum needs a wider type.
    long long sum = 0;
    for (int c : counts) {
        sum += c;
    }
    // Header lines must hold nothing but what the game reads from them.
    std::vector<std::size_t> header_lines{0, 1};
    // The list is kept in the order of header.pytanka: date, total, then the counts of levels 1 to
    // 12. The comparison below uses one index for both.
    for (int l = 1; l <= baza::kPoziomy; ++l) {
        header_lines.push_back(baza::linia_liczby(counts, l));
    }
    for (std::size_t k = 0; k < header_lines.size(); ++k) {
        // Reads the line again in full and compares it with what the header kept. A difference
        // means that some characters were passed over.
        if (szyfer::odszyfruj(lines[header_lines[k]]) != header.pytanka[k]) {
            b.problems.push_back(
                {static_cast<int>(header_lines[k]) + 1,
                 "wiersz nagłówka zawiera znaki, które gra pomija (wolno tu użyć tylko " +
                     std::string(k == 0 ? "cyfr, litery „r”, „-” i spacji)" : "cyfr)")});
        }
    }
    b.questions = static_cast<std::size_t>(sum);
    const std::optional<int> total = baza::liczba(header.pytanka[1]);
    // The total is only compared. The questions are found through the level counts, so a wrong
    // total is reported and the reading goes on.
    if (!total) {
        b.problems.push_back(
            {2, "liczba wszystkich pytań " + in_quotes(header.pytanka[1]) + " nie jest liczbą"});
    } else if (*total != sum) {
        b.problems.push_back({2, "nagłówek podaje " + std::to_string(*total) +
                                     " pytań razem, a poziomy mają ich " + std::to_string(sum)});
    }
    for (int l = 1; l <= baza::kPoziomy; ++l) {
        for (int n = 0; n < counts[static_cast<std::size_t>(l - 1)]; ++n) {
            const std::size_t at = baza::linia_pytania(counts, l, n);
            const std::string plain = szyfer::odszyfruj(lines[at]);
            // Yields either a question or the error the game would show for this line.
            const auto split = baza::rozbierz(plain);
            if (const auto* e = std::get_if<baza::BladPytania>(&split)) {
                std::string m = "wiersz nie daje się rozłożyć na pytanie " + std::to_string(n + 1) +
                                ". poziomu " + std::to_string(l) + " (w grze: " + e->tytul + " " +
                                e->tresc.substr(0, e->tresc.find('\n')) + ")";
                // A bare number where a question should be is most likely the count line of
                // another level, so the message points to the counts as the cause.
                if (baza::liczba(plain)) {
                    m += "; to liczba, więc liczby pytań w nagłówku nie zgadzają się z pytaniami";
                }
                b.problems.push_back({static_cast<int>(at) + 1, std::move(m)});
                // Later questions are still read, so the rows can be fewer than the number of
                // questions the header gives.
                continue;
            }
            const auto& p = std::get<baza::Pytanie>(split);
            Row r;
            r.line = static_cast<int>(at) + 1;
            r.level = l;
            // Both lines are kept as stored, because check_rows and the break warnings judge the
            // break itself. The joined text serves the comparisons with other questions.
            r.line1 = tk::cp1250_to_utf8(p.pyt1);
            r.line2 = tk::cp1250_to_utf8(p.pyt2);
            r.text = join_lines(r.line1, r.line2);
            for (std::size_t a = 0; a < 4; ++a) {
                r.answers[a] = tk::cp1250_to_utf8(p.odpowiedzi[a]);
            }
            r.correct = tk::cp1250_to_utf8(p.poprawna);
            b.rows.push_back(std::move(r));
        }
    }
    const std::size_t end = static_cast<std::size_t>(sum) + 14;
    if (lines.size() > end) {
        bool question = false;
        for (std::size_t i = end; i < lines.size(); ++i) {
            // The separator "#" gives a question away. Finding one means a count is too low, while
            // other leftovers are merely unread.
            question = question || szyfer::odszyfruj(lines[i]).find('#') != std::string::npos;
        }
        b.problems.push_back(
            {static_cast<int>(end) + 1,
             "po ostatnim pytaniu poziomu 12 są jeszcze wiersze (" +
                 std::to_string(lines.size() - end) + "), których gra nie czyta" +
                 (question ? "; są wśród nich pytania, więc liczby pytań w nagłówku nie "
                             "zgadzają się z pytaniami"
                           : "")});
    }
    return b;
}

// Builds the base whole or not at all: with any problem the lines stay empty and every refused row
// is reported. Empty fields, unknown characters and missing levels are not examined here.
Built build_base(const std::vector<Row>& rows, std::string_view line0, const Measure& measure) {
    Built built;
    std::array<std::vector<baza::Pytanie>, baza::kPoziomy> levels;
    for (const Row& r : rows) {
        if (r.level < 1 || r.level > baza::kPoziomy) {
            built.problems.push_back({r.line, "poziom musi być liczbą od 1 do 12"});
            continue;
        }
        auto lines = wrap_question(r.text, measure);
        if (!lines) {
            // The break is worked out a second time, only to word the reason. The fallback text is
            // for the case where that gives none.
            built.problems.push_back(
                {r.line, break_problem(r.text, measure)
                             .value_or("pytanie nie mieści się w dwóch wierszach")});
            continue;
        }
        baza::Pytanie p;
        p.pyt1 = tk::utf8_to_cp1250(lines->first);
        p.pyt2 = tk::utf8_to_cp1250(lines->second);
        for (std::size_t a = 0; a < 4; ++a) {
            p.odpowiedzi[a] = tk::utf8_to_cp1250(r.answers[a]);
        }
        p.poprawna = tk::utf8_to_cp1250(r.correct);
        // Rows may come in any order of levels. Within one level they keep the order of the
        // source.
        levels[static_cast<std::size_t>(r.level - 1)].push_back(std::move(p));
    }
    if (built.problems.empty()) {
        // The levels are laid out as plain lines first, date and counts included, and the cipher
        // is applied to the finished list.
        built.lines = szyfer::szyfruj(baza::zbuduj_plain(levels, tk::utf8_to_cp1250(line0)));
    }
    return built;
}

// Writes rows as a tab-separated source that parse_source reads back. The order is by level, then
// as given, and a level filter leaves only that level's rows. Just the required columns are
// written, so topic, ratings and the stored line break are not carried over.
std::vector<std::string> source_lines(const std::vector<Row>& rows, const std::string& line0,
                                      std::optional<int> level) {
    std::vector<std::string> out{"# data: " + line0, "poziom\tpytanie\tA\tB\tC\tD\tpoprawna"};
    for (int l = 1; l <= baza::kPoziomy; ++l) {
        if (level && *level != l) {
            continue;
        }
        for (const Row& r : rows) {
            if (r.level != l) {
                continue;
            }
            std::string s = std::to_string(l) + "\t" + r.text;
            for (const std::string& a : r.answers) {
                s += "\t" + a;
            }
            out.push_back(s + "\t" + r.correct);
        }
    }
    return out;
}

// One decimal place with the Polish comma, so 30 gives "30,0".
std::string decimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

namespace {

// A row of a letter table: the level (or "razem" after the last), the questions, then the count
// and share of each right letter; `c` holds A..D and then the questions.
template <std::size_t N>
std::string letter_line(std::size_t row, const std::array<int, N>& c) {
    char buf[32];
    // The index counts from 0 and the row after the last level is the sum. Both formats come out
    // 13 characters wide, which keeps the letter columns aligned.
    if (row < static_cast<std::size_t>(baza::kPoziomy)) {
        std::snprintf(buf, sizeof buf, "%6zu  %5d", row + 1, c[4]);
    } else {
        std::snprintf(buf, sizeof buf, "razem   %5d", c[4]);
    }
    std::string line = buf;
    for (std::size_t a = 0; a < 4; ++a) {
        // Rounds to the nearest whole percent in integers, halves upwards: 1 of 8 is 208 / 16 =
        // 13, and 1 of 3 is 203 / 6 = 33. Shares are rounded one by one, so a row may add up to 99
        // or 101. A level without questions gives 0 instead of a division by zero.
        const int share = c[4] == 0 ? 0 : (200 * c[a] + c[4]) / (2 * c[4]);
        std::snprintf(buf, sizeof buf, "  %4d (%3d%%)", c[a], share);
        line += buf;
    }
    return line;
}

// The difficulty curve: per level the number of estimates and their median, lowest and highest.
void difficulty_table(const std::vector<Row>& rows, std::vector<std::string>& out) {
    std::array<std::vector<double>, baza::kPoziomy> levels;
    bool any = false;
    for (const Row& r : rows) {
        if (r.difficulty && r.level >= 1 && r.level <= baza::kPoziomy) {
            levels[static_cast<std::size_t>(r.level - 1)].push_back(*r.difficulty);
            any = true;
        }
    }
    // Without a single estimate the table is left out, heading included.
    if (!any) {
        return;
    }
    out.push_back("");
    out.push_back("Krzywa trudności (szacowany odsetek dorosłych, którzy odpowiedzą sami):");
    out.push_back("poziom  ocen  mediana  najniższa  najwyższa");
    char buf[160];
    for (std::size_t l = 0; l < levels.size(); ++l) {
        const auto& v = levels[l];
        // A level without estimates keeps its line, with dashes. The test also guards the lowest
        // and highest value below, which do not exist for an empty list.
        if (v.empty()) {
            std::snprintf(buf, sizeof buf, "%6zu  %4d        -          -          -", l + 1, 0);
        } else {
            // The strings from decimal live until the call ends, so their pointers hold while the
            // line is formatted.
            std::snprintf(buf, sizeof buf, "%6zu  %4zu  %7s  %9s  %9s", l + 1, v.size(),
                          decimal(median(v)).c_str(),
                          decimal(*std::min_element(v.begin(), v.end())).c_str(),
                          decimal(*std::max_element(v.begin(), v.end())).c_str());
        }
        out.push_back(buf);
    }
}

// The share of each value of a column (the topic, the kind, the tone, the rating), in the whole
// file and per level; nothing when no row has one.
void share_table(const std::vector<Row>& rows, const char* title, const char* column,
                 std::string Row::*field, std::vector<std::string>& out) {
    std::map<std::string, std::array<int, baza::kPoziomy + 1>> values;  // levels, then all
    std::array<int, baza::kPoziomy + 1> totals{};
    for (const Row& r : rows) {
        // A row without a value is left out of the totals as well, so the shares are of the rows
        // that have one and not of the whole file.
        if ((r.*field).empty() || r.level < 1 || r.level > baza::kPoziomy) {
            continue;
        }
        auto& t = values[r.*field];
        for (std::size_t k :
             {static_cast<std::size_t>(r.level - 1), static_cast<std::size_t>(baza::kPoziomy)}) {
            // A value seen for the first time starts with zeros in each level. Each row is counted
            // twice, in its level and in the sum.
            ++t[k];
            ++totals[k];
        }
    }
    if (values.empty()) {
        return;
    }
    auto share = [](int n, int of) { return of == 0 ? 0 : (200 * n + of) / (2 * of); };
    out.push_back("");
    out.push_back(std::string(title) + " (udział w procentach):");
    // Names padded to the longest (at least 20 characters), so the columns stay aligned.
    std::size_t width = 20;
    for (const auto& [name, t] : values) {
        // Length is taken in characters, because a Polish letter has more than one byte and would
        // push the columns out of line. The added 1 leaves a space after the longest name.
        width = std::max(width, code_points(name) + 1);
    }
    std::string head = column + std::string(width - code_points(column), ' ') + " pytań  razem";
    for (int l = 1; l <= baza::kPoziomy; ++l) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%5d", l);
        head += buf;
    }
    out.push_back(head);
    for (const auto& [name, t] : values) {
        std::string line = name + std::string(width - code_points(name), ' ');
        char buf[32];
        std::snprintf(buf, sizeof buf, "%6d  %4d%%", t[baza::kPoziomy],
                      share(t[baza::kPoziomy], totals[baza::kPoziomy]));
        line += buf;
        for (std::size_t l = 0; l < static_cast<std::size_t>(baza::kPoziomy); ++l) {
            // Each level's share is of that level's own total, so a column read downwards adds up
            // to about 100.
            std::snprintf(buf, sizeof buf, "%5d", share(t[l], totals[l]));
            line += buf;
        }
        out.push_back(line);
    }
}

// The difficulty curve of each topic: its median estimate per level ("-" for none).
void topic_curves(const std::vector<Row>& rows, std::vector<std::string>& out) {
    std::map<std::string, std::array<std::vector<double>, baza::kPoziomy>> topics;
    for (const Row& r : rows) {
        // A row needs both a topic and an estimate here, so a topic without estimates does not
        // appear.
        if (r.difficulty && !r.topic.empty() && r.level >= 1 && r.level <= baza::kPoziomy) {
            topics[r.topic][static_cast<std::size_t>(r.level - 1)].push_back(*r.difficulty);
        }
    }
    if (topics.empty()) {
        return;
    }
    out.push_back("");
    out.push_back("Krzywa trudności tematów (mediana na poziomach):");
    std::size_t width = 20;
    for (const auto& [name, levels] : topics) {
        width = std::max(width, code_points(name) + 1);
    }
    std::string head = "temat" + std::string(width - 5, ' ');
    char buf[16];
    for (int l = 1; l <= baza::kPoziomy; ++l) {
        std::snprintf(buf, sizeof buf, "%5d", l);
        head += buf;
    }
    out.push_back(head);
    for (const auto& [name, levels] : topics) {
        std::string line = name + std::string(width - code_points(name), ' ');
        for (const auto& v : levels) {
            // The dash is padded to five characters, the width of a number below. Skipping the
            // level instead would shift the later medians under the wrong heading.
            if (v.empty()) {
                line += "    -";
            } else {
                std::snprintf(buf, sizeof buf, "%5.0f", median(v));
                line += buf;
            }
        }
        out.push_back(line);
    }
}

// Per level the right letters among questions whose answers are numbers.
void number_letters(const std::vector<Row>& rows, std::vector<std::string>& out) {
    std::array<std::array<int, 5>, baza::kPoziomy + 1> counts{};  // A..D, then all
    bool any = false;
    for (const Row& r : rows) {
        // A row without a valid right letter is left out entirely, so the four letters here add up
        // to the number of questions.
        if (r.level < 1 || r.level > baza::kPoziomy || !number_answers(r) ||
            r.correct.size() != 1 || r.correct[0] < 'A' || r.correct[0] > 'D') {
            continue;
        }
        any = true;
        for (std::size_t row :
             {static_cast<std::size_t>(r.level - 1), static_cast<std::size_t>(baza::kPoziomy)}) {
            ++counts[row][static_cast<std::size_t>(r.correct[0] - 'A')];
            ++counts[row][4];
        }
    }
    if (!any) {
        return;
    }
    out.push_back("");
    out.push_back("Odpowiedzi liczbowe (poprawna litera):");
    out.push_back("poziom  pytań      A          B          C          D");
    for (std::size_t row = 0; row < counts.size(); ++row) {
        out.push_back(letter_line(row, counts[row]));
    }
}

}  // namespace

// The first table is there even for an empty list, with zeros. The others follow in a fixed order,
// and each adds nothing when no row has its data. Rows with a level outside 1 to 12 are left out
// of the counts.
std::vector<std::string> statistics(const std::vector<Row>& rows) {
    // Per level: A..D, total, right answer the unique longest.
    std::array<std::array<int, 6>, baza::kPoziomy + 1> counts{};
    for (const Row& r : rows) {
        if (r.level < 1 || r.level > baza::kPoziomy) {
            continue;
        }
        for (std::size_t row :
             {static_cast<std::size_t>(r.level - 1), static_cast<std::size_t>(baza::kPoziomy)}) {
            // Counted before the letter is looked at, so a question with an invalid right answer
            // still adds to the total and the letters can add up to less.
            ++counts[row][4];
            if (r.correct.size() == 1 && r.correct[0] >= 'A' && r.correct[0] <= 'D') {
                ++counts[row][static_cast<std::size_t>(r.correct[0] - 'A')];
            }
            // The result adds 1 or 0, and 0 for an invalid letter.
            counts[row][5] += right_is_unique_longest(r);
        }
    }
    std::vector<std::string> out{
        "poziom  pytań      A          B          C          D      najdłuższa poprawna"};
    char buf[32];
    for (std::size_t row = 0; row < counts.size(); ++row) {
        const auto& c = counts[row];
        std::snprintf(buf, sizeof buf, "  %4d (%3d%%)", c[5],
                      c[4] == 0 ? 0 : (200 * c[5] + c[4]) / (2 * c[4]));
        // letter_line prints the first five counts, and the sixth, for the longest answer, is
        // added here with the same rounding.
        out.push_back(letter_line(row, c) + buf);
    }
    number_letters(rows, out);
    difficulty_table(rows, out);
    topic_curves(rows, out);
    share_table(rows, "Tematy", "temat", &Row::topic, out);
    // The same table serves four columns; the pointer to the member selects which field of the row
    // is counted.
    share_table(rows, "Rodzaje pytań", "rodzaj", &Row::kind, out);
    share_table(rows, "Ton", "ton", &Row::tone, out);
    share_table(rows, "Ocena trudności", "ocena", &Row::rating, out);
    return out;
}

}  // namespace basetool
