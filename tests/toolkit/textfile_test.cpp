// Text files: line ends on reading, atomic writing, Windows-1250 conversion.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/system.h"
#include "support/temp_folder.h"
#include "toolkit/cp1250.h"
#include "toolkit/testing/faulty_files.h"
#include "toolkit/textfile.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Runs the text file functions against real files, in a folder obtained before each test and
// deleted with its contents afterwards. A test puts known bytes in place, calls the toolkit, then
// compares the raw bytes or the returned lines. Both helpers open files in binary mode, so no
// platform translation of line ends can hide a difference. Listing the folder shows whether a
// write left a temporary file behind.
class TextFileTest : public testing::Test {
  protected:
    void SetUp() override { dir_ = wsparcie::nowy_folder("dk_textfile_"); }
    void TearDown() override { fs::remove_all(dir_); }

    void put(const fs::path& p, const std::string& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // file before the test reads them. Earlier contents are truncated.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string get(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        // Stream buffer iterators skip no whitespace and keep zero bytes. A file that cannot be
        // opened also gives an empty string.
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

    fs::path dir_;
};

TEST_F(TextFileTest, ReadsEveryLineEndAndKeepsBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and opens no new one, so "\r\n" is one empty line and an empty file
    // has none. In "a\n\rb" the LF closes "a" and the CR closes an empty line. The s suffix keeps
    // the bytes after an embedded zero.
    const std::vector<Case> cases = {
        {"crlf", "a\r\nbc\r\n", {"a", "bc"}},
        {"cr", "a\rbc\r", {"a", "bc"}},
        {"lf", "a\nbc\n", {"a", "bc"}},
        {"last line without end", "a\r\nbc", {"a", "bc"}},
        {"empty file", "", {}},
        {"one empty line", "\r\n", {""}},
        {"empty lines between", "a\r\n\r\n\nb", {"a", "", "", "b"}},
        {"lf then cr is two ends", "a\n\rb", {"a", "", "b"}},
        {"stray bytes", "x\0y\xFF\x81\r\n\xB9"s, {"x\0y\xFF\x81"s, "\xB9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(dir_ / "f.txt", c.bytes);
        EXPECT_EQ(tk::read_lines(dir_ / "f.txt"), c.lines);
        EXPECT_EQ(tk::split_lines(c.bytes), c.lines);
    }
}

TEST_F(TextFileTest, ReadingAMissingFileSaysNotFound) {
    try {
        tk::read_lines(dir_ / "missing.txt");
        FAIL() << "no error";
    } catch (const tk::FileError& e) {
        EXPECT_EQ(e.kind(), tk::FileError::Kind::NotFound);
        EXPECT_EQ(e.path(), dir_ / "missing.txt");
    }
}

TEST_F(TextFileTest, WritesCrLfAfterEveryLineAndLeavesNoTemporaryFile) {
    put(dir_ / "f.txt", "old contents that are longer than the new ones\n");
    // The old contents are longer, so a write that failed to truncate would leave their tail
    // visible in the comparison below.
    tk::write_lines(dir_ / "f.txt", {"a", "", "\xBF\x00z"s});
    EXPECT_EQ(get(dir_ / "f.txt"), "a\r\n\r\n\xBF\x00z\r\n"s);
    EXPECT_EQ(entries(), std::vector<std::string>{"f.txt"});
    tk::write_lines(dir_ / "new.txt", {});
    EXPECT_EQ(get(dir_ / "new.txt"), "");
}

TEST_F(TextFileTest, AFailedWriteKeepsTheOldFile) {
    const std::string old = "first\r\nsecond\r\n";
    put(dir_ / "f.txt", old);
    tk::testing::FaultyFiles files(dir_);
    files.fail_every(tk::FileStep::Write);
    try {
        tk::write_lines(files, "f.txt", {"replacement"});
        FAIL() << "no error";
    } catch (const tk::FileError& e) {
        EXPECT_EQ(e.kind(), tk::FileError::Kind::WriteFailed);
    }
    EXPECT_EQ(get(dir_ / "f.txt"), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"f.txt"});
}

TEST_F(TextFileTest, WritingIntoAMissingFolderFails) {
    try {
        // The folder "no" does not exist. The error has to carry the path the caller asked for.
        tk::write_lines(dir_ / "no" / "f.txt", {"x"});
        FAIL() << "no error";
    } catch (const tk::FileError& e) {
        EXPECT_EQ(e.kind(), tk::FileError::Kind::WriteFailed);
        EXPECT_EQ(e.path(), dir_ / "no" / "f.txt");
    }
}

// Every byte converts to the same character as the C library's own Windows-1250 converter
// says, and back to the same byte; the five unassigned bytes become U+FFFD and vanish.
TEST(Cp1250, EveryByteRoundTrips) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = tk::cp1250_to_utf8(byte);

        std::string system;
        bool assigned = false;
        if (!wsparcie::cp1250_systemu(static_cast<unsigned char>(b), system, assigned)) {
            GTEST_SKIP() << "no CP1250 converter in the system";
        }
        if (assigned) {
            EXPECT_EQ(utf8, system);
            EXPECT_EQ(tk::utf8_to_cp1250(utf8), byte);
        } else {
            EXPECT_EQ(utf8, "\xEF\xBF\xBD");
            EXPECT_EQ(tk::utf8_to_cp1250(utf8), "");
        }
    }
}

TEST(Cp1250, DropsWhatHasNoByte) {
    struct Case {
        std::string utf8;
        std::string bytes;
    };
    // Only the character without a byte goes: the spaces on both sides of 中 stay, giving two in a
    // row. After the lone lead byte C3, the "(" is kept because it is no continuation byte.
    const std::vector<Case> cases = {
        {"Zażółć gęślą jaźń", "Za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1"},
        {"€ 中 ™", "\x80  \x99"},
        {"a\xC3(b\xE2\x82", "a(b"},      // broken sequences
        {"\xC0\xAF\xED\xA0\x80x", "x"},  // overlong form, surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tk::utf8_to_cp1250(c.utf8), c.bytes) << c.utf8;
    }
}

}  // namespace
