// A question source as a table of records: tab-separated text as authors write it, or CSV as a
// spreadsheet saves it. Both give the same records, so every later check and message is shared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace basetool {

// One finding, tied to a 1-based line of the file (0: the file as a whole). UTF-8 text.
struct Problem {
    int line = 0;
    std::string message;
    friend bool operator==(const Problem&, const Problem&) = default;
};

// One record of the file: its fields (UTF-8, untrimmed) and the line where it starts.
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

struct Table {
    std::vector<Record> records;  // blank lines left out
    std::vector<Problem> problems;
    bool complete = true;  // false when reading stopped early (a binary file)
    bool csv = false;
    std::string separator;  // in words, for messages: "tabulator", "średnik", "przecinek"
};

// Tab-separated lines in UTF-8 (a byte order mark allowed). Lines that are not UTF-8 are
// reported and left out.
Table read_tsv(const std::vector<std::string>& lines);

// CSV as spreadsheets save it: fields separated by semicolons, commas or tabs (the most frequent
// one outside quotes on the first line that is no comment), fields in double quotes with doubled
// quotes inside and line breaks kept as spaces; UTF-8 with or without a byte order mark, or
// Windows-1250 when the bytes are not UTF-8. `lines` are the file's lines as read.
Table read_csv(const std::vector<std::string>& lines);

}  // namespace basetool
