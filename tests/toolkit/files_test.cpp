// The files service: bounded reads of regular files only, atomic replacement whatever step
// fails, the permissions of a replacement, Polish reasons, and removing leftover temporaries.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "support/system.h"
#include "toolkit/files.h"
#include "toolkit/testing/faulty_files.h"

using tk::FileError;
using tk::FileStep;

namespace {

// Drives the files service through its failures and checks both the error reported and what is
// left on disk. The fault tests first run with fail_at(0), which lets the operation through and
// yields its list of steps, then repeat it with step 1, 2 and so on failing. The other tests use
// DiskFiles on real files, pipes, folders and leftovers, with the fixture's helpers setting up the
// folder and reading it back. Expected messages are exact Polish texts, so a change of wording in
// the service must be made here too.
TEST_F(FilesTest, AWriteReplacesTheFileOrKeepsItWhateverStepFails) {
    const std::string old = "old\r\n";
    put("f.txt", old);
    tk::testing::FaultyFiles files(dir_, true);
    files.fail_at(0);
    files.write("f.txt", "new\r\n");
    EXPECT_EQ(get("f.txt"), "new\r\n");
    const std::vector<FileStep> steps = files.steps();
    EXPECT_EQ(steps, (std::vector<FileStep>{FileStep::CreateTemp, FileStep::Write, FileStep::Flush,
                                            FileStep::Sync, FileStep::Close, FileStep::Rename}));
    // The run without a fault left the new text behind. The old text is put back just once, before
    // the loop, because a failed write has to leave it in place for the next k.
    put("f.txt", old);
    for (int k = 1; k <= static_cast<int>(steps.size()); ++k) {
        SCOPED_TRACE(k);
        files.fail_at(k, ENOSPC);
        try {
            files.write("f.txt", "replacement\r\n");
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
            EXPECT_STREQ(e.what(), "brak miejsca na dysku");
        }
        EXPECT_EQ(get("f.txt"), old);
        // With f.txt as the sole entry, a failure after CreateTemp must also have removed the
        // temporary file.
        EXPECT_EQ(entries(), std::vector<std::string>{"f.txt"});
    }
}

TEST_F(FilesTest, AReadFailsCleanlyAtEachStep) {
    put("f.txt", "abc");
    tk::testing::FaultyFiles files(dir_);
    files.fail_at(0);
    EXPECT_EQ(files.read("f.txt", 100), "abc");
    const std::vector<FileStep> steps = files.steps();
    // Three bytes under a limit of 100 still take two Read steps, so k runs from 1 to 3. At k = 3
    // the first Read has already gone through, and the call must still throw instead of returning
    // a partial result.
    EXPECT_EQ(steps, (std::vector<FileStep>{FileStep::Open, FileStep::Read, FileStep::Read}));
    for (int k = 1; k <= static_cast<int>(steps.size()); ++k) {
        SCOPED_TRACE(k);
        files.fail_at(k, EACCES);
        try {
            files.read("f.txt", 100);
            ADD_FAILURE() << "no error";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileError::Kind::Unreadable);
            EXPECT_STREQ(e.what(), "brak uprawnień");
        }
    }
}

// What lies in place of a file is refused at once, without reading it, and stays as it was.
TEST_F(FilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
    tk::DiskFiles files(dir_);
    struct Case {
        const char* name;
        std::function<bool()> make;  // false: this system cannot make it
        FileError::Kind kind;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", [] { return true; }, FileError::Kind::NotFound,
         "nie ma takiego pliku ani folderu"},
        {"one byte over the limit", [&] { return put("f", "12345678901"), true; },
         FileError::Kind::TooLarge, "plik jest większy niż 10 bajtów"},
        {"huge and sparse",
         [&] {
             put("f", "");
             // Grows the empty file to 100 * 1048576 = 104857600 bytes without writing them, so
             // the size alone has to cause the refusal.
             fs::resize_file(dir_ / "f", std::uintmax_t{100} << 20);
             return true;
         },
         FileError::Kind::TooLarge, "plik jest większy niż 10 bajtów"},
        {"pipe", [&] { return wsparcie::zrob_potok(dir_ / "f"); }, FileError::Kind::Unreadable,
         "to nie jest zwykły plik"},
        {"folder", [&] { return fs::create_directory(dir_ / "f"); }, FileError::Kind::Unreadable,
         "w tym miejscu jest folder, a nie plik"},
        {"device", [&] { return wsparcie::zrob_urzadzenie(dir_ / "f"); },
         FileError::Kind::Unreadable, "to nie jest zwykły plik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the name f, so the previous one's file, pipe or folder must go first.
        // The "missing" case makes nothing and depends on this.
        fs::remove_all(dir_ / "f");
        if (!c.make()) {
            continue;
        }
        try {
            files.read("f", 10);
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_STREQ(e.what(), c.reason);
            EXPECT_EQ(e.path(), "f");
        }
        // Among these cases only the TooLarge ones leave a regular file at f. A pipe, a folder or
        // a device therefore counts as not existing, while a file too big to read does exist.
        EXPECT_EQ(files.exists("f"), c.kind == FileError::Kind::TooLarge);
    }
    fs::remove_all(dir_ / "f");
    // Ten bytes is exactly the limit and is accepted; the case above with eleven is refused.
    put("f", "1234567890");
    EXPECT_EQ(files.read("f", 10), "1234567890");
    EXPECT_TRUE(files.exists("f"));
}

TEST_F(FilesTest, RemovesOnlyItsOwnLeftoverTemporaryFiles) {
    // A leftover is a dot, one of the names passed in, ".tmp" and six letters or digits.
    const std::vector<std::string> own = {".conf.cfg.tmpAbC123", ".q.dkw.tmp0zZ9aa",
                                          ".scores.dkw.tmpXXXXXX"};
    // Near misses: five and seven characters at the end, no leading dot, a name not passed in, a
    // hyphen among the six, no dot before "tmp", and two of the data files themselves.
    const std::vector<std::string> others = {
        ".conf.cfg.tmpAbC12",  ".conf.cfg.tmpAbC1234", "conf.cfg.tmpAbC123", ".other.tmpAbC123",
        ".conf.cfg.tmpAb-123", ".conf.cfgtmpAbC1234",  "conf.cfg",           "q.dkw"};
    for (const std::string& n : own) {
        put(n, "half");
    }
    for (const std::string& n : others) {
        put(n, "keep");
    }
    // The name fits the pattern, FOLDER being six letters, but a folder must be neither removed
    // nor counted, so the result below stays 3.
    fs::create_directory(dir_ / ".q.dkw.tmpFOLDER");
    tk::DiskFiles files(dir_);
    const std::string_view names[] = {"conf.cfg", "q.dkw", "scores.dkw"};
    EXPECT_EQ(files.remove_leftovers(names), 3);
    std::vector<std::string> left = others;
    left.push_back(".q.dkw.tmpFOLDER");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(entries(), left);
}

TEST(SystemReason, NamesTheCommonErrorsInPolish) {
    EXPECT_EQ(tk::system_reason(EACCES), "brak uprawnień");
    EXPECT_EQ(tk::system_reason(EPERM), "brak uprawnień");
    EXPECT_EQ(tk::system_reason(ENOSPC), "brak miejsca na dysku");
    EXPECT_EQ(tk::system_reason(ENOENT), "nie ma takiego pliku ani folderu");
    EXPECT_EQ(tk::system_reason(EROFS), "system plików jest tylko do odczytu");
    EXPECT_EQ(tk::system_reason(EISDIR), "w tym miejscu jest folder, a nie plik");
    // An error without a wording of its own is reported by its number, and EIO is 5.
    EXPECT_EQ(tk::system_reason(EIO), "błąd systemu nr 5");
}

}  // namespace
