// What the tool's tests share: the game's font, a folder per test, running the command line,
// and a small source with one question per level.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "basetool.h"
#include "toolkit/sdl/ttf_text.h"

namespace basetool_test {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

inline const char* const kHeader = "poziom\tpytanie\tA\tB\tC\tD\tpoprawna";

// The game's question font, shared by every test.
inline basetool::Measure font() {
    static tk::TtfText renderer;
    return [](std::string_view t) {
        return renderer.measure(t, tk::Font{true, false, uklad::kPismoPytan}).width;
    };
}

// The longest run of `unit` that still fits `width` in the game's font.
inline std::string longest(const std::string& unit, int width) {
    std::string s = unit;
    while (font()(s + unit) <= width) {
        s += unit;
    }
    return s;
}

// A folder of its own for each test, removed afterwards.
class Folder {
  public:
    Folder() {
        static std::mt19937_64 gen(std::random_device{}());
        path_ = fs::temp_directory_path() / ("dukatowo-baza-" + std::to_string(gen()));
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const std::string& name, const std::string& content) const {
        const fs::path p = path_ / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

struct Result {
    int status;
    std::string out, err;
};

inline Result run(const Lines& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = basetool::run(args, in, out, err);
    return {status, out.str(), err.str()};
}

inline std::string join(const Lines& lines, const char* end = "\n") {
    std::string s;
    for (const auto& l : lines) {
        s += l + end;
    }
    return s;
}

// One plain question row per level, the given rows added.
inline std::string source(const Lines& extra, int skip_level = 0) {
    Lines l{kHeader};
    for (int level = 1; level <= 12; ++level) {
        if (level != skip_level) {
            l.push_back(std::to_string(level) + "\tPytanie numer " + std::to_string(level) +
                        "?\tjeden\tdwa\ttrzy\tcztery\tC");
        }
    }
    l.insert(l.end(), extra.begin(), extra.end());
    return join(l);
}

}  // namespace basetool_test
