// What the game's question editor and a file dropped on the game need from the tool: a whole
// source checked and built in one call, one question checked among the others of its set, and
// a file from the computer turned into a set's source. The same rules as the command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "basetool.h"

namespace basetool {

// A file to import may be this large; a line of it this long.
inline constexpr std::size_t kImportLimit = 8u << 20;
inline constexpr std::size_t kLongestLine = 16u << 10;

struct Compiled {
    Source source;
    std::vector<Problem> problems;  // of the file's form and of its questions
    std::vector<Problem> gaps;      // of the set as a whole: levels without questions
    std::vector<Problem> warnings;
    std::vector<std::string> base;  // enciphered; empty unless there are no problems and no gaps
};
// Reads, checks and (when it can be played) builds a source.
Compiled compile(Table table, const Measure& measure);

// The records of a table as tab-separated source lines, comments kept; tabs inside fields (a
// CSV may have them) become spaces.
std::vector<std::string> tsv_lines(const Table& table);

// Whether a source is CSV rather than tab-separated: by the file's extension (.csv, .tsv), else
// by whether its first row that is no comment has a tab.
bool is_csv(std::string_view file_name, const std::vector<std::string>& lines);

struct Imported {
    std::vector<std::string> source;  // the set's source, tab-separated UTF-8
    Compiled compiled;
    std::vector<Problem> problems;  // everything that stops the import, by line
};
// A file chosen by the author: at most kImportLimit bytes of text, lines of at most
// kLongestLine, UTF-8 or (CSV) Windows-1250, every question sound and every level filled.
Imported import_file(std::string_view bytes, std::string_view file_name, const Measure& measure);

// One question as the author types it, checked among the other questions of its set.
struct QuestionCheck {
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
    std::string line1, line2;  // the question as the board breaks it (the best try when it
                               // does not fit)
};
QuestionCheck check_question(const Row& row, const std::vector<Row>& others,
                             const Measure& measure);

}  // namespace basetool
