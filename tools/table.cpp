/*
 * Turns the lines of a question file into records of UTF-8 fields, and what it cannot read into
 * problems tied to line numbers. read_tsv treats each line on its own, so a bad line costs only
 * itself. read_csv first settles the encoding and the separator for the whole file, then runs a
 * character by character state machine whose state carries over from line to line, since a quoted
 * field may span several. Both stop at a zero byte and mark the table incomplete.
 */
#include "table.h"

#include <array>
#include <cstdio>

#include "toolkit/cp1250.h"
#include "toolkit/utf8.h"

namespace basetool {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string hex_byte(unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

// The byte offset of the first byte that is not part of valid UTF-8, or npos.
std::size_t invalid_utf8_at(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        // decode_utf8 moves i, so the start of the sequence is kept to report where the bad one
        // begins.
        const std::size_t start = i;
        if (!tk::decode_utf8(s, i)) {
            return start;
        }
    }
    return std::string_view::npos;
}

bool blank(const std::vector<std::string>& fields) {
    for (const std::string& f : fields) {
        if (f.find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

const char* binary_message(bool csv) {
    return csv ? "wiersz zawiera bajt zerowy: to plik binarny, a nie plik CSV z pytaniami"
               : "wiersz zawiera bajt zerowy: to plik binarny, a nie plik źródłowy z pytaniami "
                 "(tekst UTF-8 z polami oddzielonymi tabulatorem)";
}

// The separator of a CSV file: the most frequent of ';', ',' and tab outside quotes on the first
// line that is neither empty nor a comment (the header row); ';' on a tie, ',' when none occurs.
char guess_separator(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const auto first = line.find_first_not_of(" \t");
        // A comment may also begin with a quotation mark before the #, as when the whole cell has
        // been quoted.
        if (first == std::string::npos || line[first] == '#' ||
            line.compare(first, 2, "\"#") == 0) {
            continue;
        }
        std::array<int, 3> counts{};
        bool quoted = false;
        for (char c : line) {
            // A doubled quote flips the state twice and so leaves it unchanged.
            if (c == '"') {
                quoted = !quoted;
            } else if (!quoted) {
                counts[0] += c == ';';
                counts[1] += c == ',';
                counts[2] += c == '\t';
            }
        }
        if (counts[0] == 0 && counts[1] == 0 && counts[2] == 0) {
            return ',';
        }
        // The tab must beat both others outright: 3 tabs and 3 commas give the comma, and 2
        // semicolons and 2 commas give the semicolon.
        if (counts[2] > counts[0] && counts[2] > counts[1]) {
            return '\t';
        }
        return counts[1] > counts[0] ? ',' : ';';
    }
    return ',';
}

}  // namespace

Table read_tsv(const std::vector<std::string>& lines) {
    Table t;
    t.separator = "tabulator";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        std::string_view line = lines[i];
        // Left in place, the mark would become part of the first field.
        if (i == 0 && line.starts_with(kBom)) {
            line.remove_prefix(kBom.size());
        }
        if (line.find('\0') != std::string_view::npos) {
            // Records read before this line stay in the table; `complete` tells the caller that
            // the rest was not read.
            t.problems.push_back({number, binary_message(false)});
            t.complete = false;
            return t;
        }
        if (const auto bad = invalid_utf8_at(line); bad != std::string_view::npos) {
            t.problems.push_back({number, "wiersz nie jest tekstem UTF-8 (błędny bajt " +
                                              hex_byte(static_cast<unsigned char>(line[bad])) +
                                              " na pozycji " + std::to_string(bad + 1) +
                                              "); zapisz plik w kodowaniu UTF-8"});
            continue;
        }
        Record r{number, {}};
        std::size_t start = 0;
        for (;;) {
            const auto tab = line.find('\t', start);
            // A line with n tabs gives n + 1 fields, empty ones included: "a", two tabs and "b"
            // give "a", "" and "b". For the last field the count is npos, which takes the rest of
            // the line.
            r.fields.emplace_back(
                line.substr(start, tab == std::string_view::npos ? tab : tab - start));
            if (tab == std::string_view::npos) {
                break;
            }
            start = tab + 1;
        }
        if (!blank(r.fields)) {
            t.records.push_back(std::move(r));
        }
    }
    return t;
}

Table read_csv(const std::vector<std::string>& raw) {
    Table t;
    t.csv = true;
    // Must come before the search for zero bytes: UTF-16 stores ASCII characters with a zero byte
    // each, so such a file would be reported as binary.
    if (!raw.empty() && (raw[0].starts_with("\xFF\xFE") || raw[0].starts_with("\xFE\xFF"))) {
        t.problems.push_back({1,
                              "plik jest zapisany w kodowaniu UTF-16; zapisz go jako „CSV UTF-8” "
                              "albo zwykły CSV (Windows-1250)"});
        t.complete = false;
        return t;
    }
    // The whole file is one encoding: UTF-8 when every line is, Windows-1250 otherwise.
    bool utf8 = true;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].find('\0') != std::string::npos) {
            t.problems.push_back({static_cast<int>(i) + 1, binary_message(true)});
            t.complete = false;
            return t;
        }
        // Once one line fails, the decoding is skipped, but the loop goes on because later lines
        // must still be searched for zero bytes.
        utf8 = utf8 && invalid_utf8_at(raw[i]) == std::string::npos;
    }
    std::vector<std::string> lines = raw;
    // Done before the conversion, which would turn the three bytes into letters, and before
    // parsing, where they would stop an opening quote from being seen at the start of the field.
    if (!lines.empty() && lines[0].starts_with(kBom)) {
        lines[0].erase(0, kBom.size());
    }
    // A single invalid line converts the whole file, including lines that are valid UTF-8 by
    // themselves.
    if (!utf8) {
        for (std::string& l : lines) {
            l = tk::cp1250_to_utf8(l);
        }
    }
    const char sep = guess_separator(lines);
    t.separator = sep == ';' ? "średnik" : sep == ',' ? "przecinek" : "tabulator";

    // RFC 4180, read leniently where spreadsheets and hand edits differ: a quote inside an
    // unquoted field is an ordinary character, and a line break inside quotes becomes a space.
    Record r;
    std::string field;
    bool quoted = false;         // inside a quoted field
    bool after_quote = false;    // a quoted field has just closed
    bool field_started = false;  // the field holds something other than spaces
    int quote_line = 0;
    bool broken = false;  // the record has an error already; it is left out
    auto end_field = [&] {
        r.fields.push_back(std::move(field));
        // A moved-from string has no specified content, so it is cleared before the next field is
        // built in it.
        field.clear();
        after_quote = false;
        field_started = false;
    };
    auto end_record = [&] {
        // The last field of a record has no separator after it, so it is closed here.
        end_field();
        if (!broken && !blank(r.fields)) {
            t.records.push_back(std::move(r));
        }
        r = Record{};
        broken = false;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (!quoted) {
            r.line = number;
        }
        const std::string& line = lines[i];
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (quoted) {
                if (c != '"') {
                    // Inside quotes a pair stands for one quotation mark: "a ""b""" closed by a
                    // third mark at the end gives a "b". The bound check also lets a quote that
                    // ends the line close the field.
                    field += c;
                } else if (k + 1 < line.size() && line[k + 1] == '"') {
                    field += '"';
                    ++k;
                } else {
                    quoted = false;
                    after_quote = true;
                }
            } else if (c == sep) {
                end_field();
            } else if (after_quote) {
                // Spaces after the closing quote are dropped. Other text is reported once per
                // record, as `broken` then silences the rest, and end_record leaves the record
                // out.
                if (c != ' ' && !broken) {
                    t.problems.push_back(
                        {r.line, "pole " + std::to_string(r.fields.size() + 1) +
                                     ": po cudzysłowie, który zamyka pole, stoi jeszcze tekst; "
                                     "cudzysłów wewnątrz pola w cudzysłowie pisze się podwójnie "
                                     "(\"\")"});
                    broken = true;
                }
            } else if (c == '"' && !field_started) {
                quoted = true;
                quote_line = number;
                field.clear();
            } else {
                field += c;
                field_started = field_started || (c != ' ' && c != '\t');
            }
        }
        // The field goes on in the next line, with a space in place of the line break; otherwise
        // the end of the line ends the record.
        if (quoted) {
            field += ' ';
        } else {
            end_record();
        }
    }
    // The unfinished record never reaches end_record and is left out. The problem names the line
    // of the opening quote, which may come after the line where the record starts.
    if (quoted) {
        t.problems.push_back({quote_line,
                              "cudzysłów otwarty w tym wierszu nie jest zamknięty aż do końca "
                              "pliku; zamknij pole drugim cudzysłowem"});
    }
    return t;
}

}  // namespace basetool
