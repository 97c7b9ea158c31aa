// Who may include what. The game folders talk to the toolkit only, never to SDL or to one of the
// toolkit's backends; the game's rules (the dk_logic sources) never include a form or the
// application, so they stay testable as plain functions; the side window sees the main window only
// through the interface it is built with.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = DK_SOURCE_DIR;

// Folders of the game; the program's start (app/) and the toolkit are not among them.
const char* const kGameFolders[] = {"game",      "lifelines", "sound", "screens",
                                    "questions", "party",     "web"};

struct Include {
    int line = 0;
    std::string path;
};

// The path of an include directive ("#include <x>" or "  #  include \"x\""), empty for any
// other line. Parsed by hand: std::regex trips GCC's uninitialised-use warning in the sanitizer
// build.
std::string included_path(const std::string& line) {
    auto skip_blanks = [&](std::size_t i) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        return i;
    };
    std::size_t i = skip_blanks(0);
    if (i >= line.size() || line[i] != '#') {
        return {};
    }
    i = skip_blanks(i + 1);
    if (line.compare(i, 7, "include") != 0) {
        return {};
    }
    i = skip_blanks(i + 7);
    if (i >= line.size() || (line[i] != '<' && line[i] != '"')) {
        return {};
    }
    const std::size_t end = line.find_first_of(">\"", i + 1);
    return end == std::string::npos ? std::string{} : line.substr(i + 1, end - i - 1);
}

std::vector<Include> includes_in(std::istream& in) {
    std::vector<Include> out;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (std::string path = included_path(line); !path.empty()) {
            out.push_back({n, std::move(path)});
        }
    }
    return out;
}

// An SDL header (SDL.h, SDL2/SDL_mixer.h, ...) or a header of a backend.
bool backend_header(const std::string& path) {
    const bool sdl = path.starts_with("SDL") || path.find("/SDL") != std::string::npos;
    return sdl || path.starts_with("toolkit/sdl/") || path.starts_with("toolkit/testing/");
}

bool form_header(const std::string& path) {
    return path == "game/Unit1.h" || path == "screens/Unit2.h" || path == "toolkit/application.h" ||
           path == "toolkit/controls.h";
}

// The main window's own header. The side window knows the main window only through the small
// interface it is built with.
bool main_window_header(const std::string& path) {
    return path == "game/Unit1.h";
}

// "file:line" for every line of `file` that defines a member of the main window ("TForm1::name("
// at the start of a definition, after its return type).
std::string member_definitions(std::istream& in, const std::string& name) {
    std::ostringstream out;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::size_t at = line.find("TForm1::");
        if (at == std::string::npos || line.starts_with(" ") || line.starts_with("\t") ||
            line.starts_with("//")) {
            continue;
        }
        std::size_t i = at + 8;
        while (i < line.size() && (std::isalnum(static_cast<unsigned char>(line[i])) != 0 ||
                                   line[i] == '_' || line[i] == '~')) {
            ++i;
        }
        if (i < line.size() && line[i] == '(') {
            out << name << ':' << n << '\n';
        }
    }
    return out.str();
}

// "file:line: include" for every include of `file` that `bad` rejects.
std::string offences(const fs::path& file, bool (*bad)(const std::string&)) {
    std::ifstream in(file);
    std::ostringstream out;
    for (const Include& inc : includes_in(in)) {
        if (bad(inc.path)) {
            out << fs::relative(file, kSource).generic_string() << ':' << inc.line << ": "
                << inc.path << '\n';
        }
    }
    return out.str();
}

bool source_file(const fs::path& p) {
    return p.extension() == ".cpp" || p.extension() == ".h";
}

TEST(Layers, RecognisesWhatTheRulesForbid) {
    struct Case {
        const char* text;
        bool backend;
        bool form;
    };
    const Case cases[] = {
        {"#include <SDL.h>", true, false},
        {"  #  include <SDL2/SDL_mixer.h>", true, false},
        {"#include \"SDL_ttf.h\"", true, false},
        {"#include \"toolkit/sdl/sdl_backend.h\"", true, false},
        {"#include \"toolkit/testing/headless.h\"", true, false},
        {"#include \"toolkit/application.h\"", false, true},
        {"#include \"game/Unit1.h\"", false, true},
        {"#include \"screens/Unit2.h\"", false, true},
        {"#include \"toolkit/image.h\"", false, false},
        {"#include \"screens/obrazy.h\"", false, false},
        {"// #include <SDL.h>", false, false},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        const auto found = includes_in(in);
        const bool backend = !found.empty() && backend_header(found.front().path);
        const bool form = !found.empty() && form_header(found.front().path);
        EXPECT_EQ(backend, c.backend) << c.text;
        EXPECT_EQ(form, c.form) << c.text;
    }
}

TEST(Layers, GameFoldersIncludeNoSdlAndNoBackend) {
    std::string found;
    int files = 0;
    for (const char* folder : kGameFolders) {
        if (!fs::exists(kSource / folder)) {
            continue;
        }
        for (const auto& e : fs::recursive_directory_iterator(kSource / folder)) {
            if (e.is_regular_file() && source_file(e.path())) {
                ++files;
                found += offences(e.path(), backend_header);
            }
        }
    }
    EXPECT_GT(files, 0) << "no game sources under " << kSource;
    EXPECT_EQ(found, "") << "the game talks to the toolkit only; these includes break that";
}

TEST(Layers, GameRulesIncludeNoForm) {
    std::string found;
    std::istringstream list(DK_LOGIC_SOURCES);
    int files = 0;
    for (std::string name; std::getline(list, name, ',');) {
        // The source and the header of the same name beside it.
        for (const fs::path& p : {kSource / name, (kSource / name).replace_extension(".h")}) {
            if (fs::exists(p)) {
                ++files;
                found += offences(p, form_header);
            }
        }
    }
    EXPECT_GT(files, 0) << "no sources of the game's rules listed";
    EXPECT_EQ(found, "") << "the game's rules take values and return values; move what needs "
                            "a form into the form glue";
}

TEST(Layers, ScreensSeeTheMainWindowOnlyThroughItsInterface) {
    std::string found;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSource / "screens")) {
        if (e.is_regular_file() && source_file(e.path())) {
            ++files;
            found += offences(e.path(), main_window_header);
        }
    }
    EXPECT_GT(files, 0) << "no screen sources under " << kSource;
    EXPECT_EQ(found, "") << "the side window asks the main window through OknoGlowne "
                            "(screens/okno_glowne.h); add what it needs there";
}

// The main window is the game's form; every other folder holds a unit of its own that the
// window's one-line handlers call, so none of them defines a member of it.
TEST(Layers, OnlyTheGameFolderDefinesMembersOfTheMainWindow) {
    std::istringstream probe(
        "void TForm1::odpClick(int i) {\n    f.TForm1::x();\nconst std::array<TForm1::Opis, 3> "
        "TForm1::opisy{{\nint TForm1::ile() const {\n");
    EXPECT_EQ(member_definitions(probe, "p"), "p:1\np:4\n");
    std::string found;
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(kSource)) {
        if (!e.is_regular_file() || !source_file(e.path())) {
            continue;
        }
        ++files;
        const fs::path rel = fs::relative(e.path(), kSource);
        if (rel.begin()->string() != "game") {
            std::ifstream in(e.path());
            found += member_definitions(in, rel.generic_string());
        }
    }
    EXPECT_GT(files, 0) << "no sources under " << kSource;
    EXPECT_EQ(found, "") << "define the window's handlers in src/game and let them call the unit";
}

}  // namespace
