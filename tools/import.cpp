/*
 * Turns the bytes of a question file into rows, findings and, when nothing is wrong, the lines of
 * a built base; it can also check one question against a set of others. An import first refuses
 * files and lines that are too large, then picks a reader, keeps the table as tab-separated text
 * and passes it on to be parsed, checked and built. Findings travel as values with a line number,
 * where 0 means the whole file. No state is kept between calls.
 */
#include "import.h"

#include <algorithm>
#include <climits>

#include "toolkit/ascii.h"
#include "toolkit/textfile.h"

namespace basetool {

namespace {

std::string megabytes(std::size_t bytes) {
    // Dividing as double keeps the fraction: 1572864 bytes are 1.5 MB, with 1048576 bytes to the
    // megabyte.
    return decimal(static_cast<double>(bytes) / (1u << 20)) + " MB";
}

}  // namespace

Compiled compile(Table table, const Measure& measure) {
    Compiled c;
    c.source = parse_source(std::move(table));
    c.problems = c.source.problems;
    // An incomplete source ends here with its parsing problems alone: no warnings, no gaps and no
    // base.
    if (!c.source.complete) {
        return c;
    }
    // Findings about the whole set are kept apart as gaps, so a caller can tell a set that is not
    // finished from faults in single questions. Either kind prevents the build below.
    for (Problem& p : check_rows(c.source.rows, measure)) {
        (p.line == 0 ? c.gaps : c.problems).push_back(std::move(p));
    }
    c.warnings = find_warnings(c.source.rows, measure, false);
    if (c.problems.empty() && c.gaps.empty()) {
        Built b =
            build_base(c.source.rows, c.source.line0.value_or(std::string(kDefaultLine0)), measure);
        c.problems = std::move(b.problems);
        c.base = std::move(b.lines);
    }
    return c;
}

std::vector<std::string> tsv_lines(const Table& table) {
    std::vector<std::string> out;
    out.reserve(table.records.size());
    for (const Record& r : table.records) {
        std::string line;
        for (std::size_t f = 0; f < r.fields.size(); ++f) {
            std::string field = r.fields[f];
            // A tab inside a field would split it in two when the line is read again, so it
            // becomes a space. Empty fields keep their separators, and the columns stay in place.
            std::replace(field.begin(), field.end(), '\t', ' ');
            line += (f == 0 ? "" : "\t") + field;
        }
        out.push_back(std::move(line));
    }
    return out;
}

bool is_csv(std::string_view file_name, const std::vector<std::string>& lines) {
    const std::string ext =
        tk::ascii_lower(file_name.substr(std::min(file_name.size(), file_name.rfind('.'))));
    if (ext == ".csv" || ext == ".tsv") {
        return ext == ".csv";
    }
    for (const std::string& l : lines) {
        const auto first = l.find_first_not_of(" \t");
        if (first != std::string::npos && l[first] != '#') {
            // The first line that is neither blank nor a comment is the header, and a header
            // without a tab means CSV. Later lines are not looked at.
            return l.find('\t') == std::string::npos;
        }
    }
    return false;
}

Imported import_file(std::string_view bytes, std::string_view file_name, const Measure& measure) {
    Imported im;
    if (bytes.size() > kImportLimit) {
        im.problems.push_back({0, "plik ma " + megabytes(bytes.size()) +
                                      ", a plik z pytaniami może mieć najwyżej " +
                                      megabytes(kImportLimit) +
                                      " (to kilkadziesiąt tysięcy pytań); czy to na pewno "
                                      "plik z pytaniami?"});
        return im;
    }
    if (bytes.empty()) {
        im.problems.push_back({0, "plik jest pusty"});
        return im;
    }
    const std::vector<std::string> lines = tk::split_lines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find('\0') != std::string::npos) {
            break;  // a binary file: the reader says so
        }
        if (lines[i].size() > kLongestLine) {
            im.problems.push_back({static_cast<int>(i) + 1,
                                   "wiersz ma " + std::to_string(lines[i].size()) +
                                       " bajtów, a wiersz pliku z pytaniami może mieć najwyżej " +
                                       std::to_string(kLongestLine) +
                                       "; czy to na pewno plik z pytaniami?"});
            return im;
        }
    }
    Table table = is_csv(file_name, lines) ? read_csv(lines) : read_tsv(lines);
    // Must come before compile(), which takes over the table and leaves nothing dependable in it.
    im.source = tsv_lines(table);
    im.compiled = compile(std::move(table), measure);
    im.problems = im.compiled.problems;
    im.problems.insert(im.problems.end(), im.compiled.gaps.begin(), im.compiled.gaps.end());
    std::stable_sort(im.problems.begin(), im.problems.end(), [](const auto& a, const auto& b) {
        return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
    });
    return im;
}

QuestionCheck check_question(const Row& row, const std::vector<Row>& others,
                             const Measure& measure) {
    QuestionCheck q;
    for (const Problem& p : check_rows({row}, measure)) {
        if (p.line != 0) {
            q.problems.push_back(p.message);
        }
    }
    // Two questions still without text would otherwise count as duplicates. The row itself must
    // not be among the others, as it would match itself. One match is enough.
    if (!row.text.empty()) {
        for (const Row& o : others) {
            if (o.text == row.text) {
                q.problems.push_back("to samo pytanie jest już na poziomie " +
                                     std::to_string(o.level));
                break;
            }
        }
    }
    for (const Problem& w : find_warnings({row}, measure, false)) {
        if (w.line == row.line) {
            q.warnings.push_back(w.message);
        }
    }
    const QuestionBreak b = break_question(row.text, measure, kQuestionWidth);
    if (b.status == QuestionBreak::Status::FarTooLong) {
        // A text that cannot be broken into two lines is returned whole in the first, so the
        // caller still has it to show.
        q.line1 = row.text;
    } else {
        q.line1 = b.line1;
        q.line2 = b.line2;
    }
    return q;
}

}  // namespace basetool
