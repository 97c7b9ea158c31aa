// Ordering questions for the qualifying round: their source (tab-separated, one question a
// line: "pytanie A B C D kolejnosc [temat] [zrodlo]"), its checks, and the enciphered file the
// game reads ("kolejnosc.pdm").
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "party/kwalifikacja.h"
#include "table.h"

namespace basetool {

struct OrderSource {
    std::vector<impreza::PytanieKolejnosci> questions;
    std::vector<int> lines;         // each question's line in the source
    std::vector<Problem> problems;  // nothing is built while there is one
    std::vector<Problem> warnings;  // worth a look, but the file is built
};

// The questions of a source table, with every problem and warning by line.
OrderSource parse_order_source(const Table& table);

// A file's lines for a command; nothing, after saying why in `err`, when it cannot be read.
std::optional<std::vector<std::string>> load(const std::string& path, std::ostream& err);

// "dukatowo-baza kolejnosc zbuduj ŹRÓDŁO -o kolejnosc.pdm" and
// "dukatowo-baza kolejnosc sprawdz PLIK" (a source or a built file); `args` from "zbuduj" on.
int cmd_order(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace basetool
