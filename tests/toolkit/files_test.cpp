// The files service: bounded reads of regular files only, atomic replacement whatever step
// fails, the permissions of a replacement, Polish reasons, and removing leftover temporaries.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "toolkit/files.h"
#include "toolkit/testing/faulty_files.h"

namespace fs = std::filesystem;
using tk::FileError;
using tk::FileStep;

namespace {

class FilesTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string name = (fs::temp_directory_path() / "dk_files_XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir_ = name;
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "f.txt", fs::perms::owner_all, ec);
        fs::remove_all(dir_);
    }

    void put(const fs::path& p, const std::string& bytes) {
        std::ofstream(dir_ / p, std::ios::binary) << bytes;
    }
    std::string get(const fs::path& p) {
        std::ifstream f(dir_ / p, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t mode_of(const fs::path& p) {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 07777;
    }

    fs::path dir_;
};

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
        EXPECT_EQ(entries(), std::vector<std::string>{"f.txt"});
    }
}

TEST_F(FilesTest, AReadFailsCleanlyAtEachStep) {
    put("f.txt", "abc");
    tk::testing::FaultyFiles files(dir_);
    files.fail_at(0);
    EXPECT_EQ(files.read("f.txt", 100), "abc");
    const std::vector<FileStep> steps = files.steps();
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
        std::function<void()> make;
        FileError::Kind kind;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing", [] {}, FileError::Kind::NotFound, "nie ma takiego pliku ani folderu"},
        {"one byte over the limit", [&] { put("f", "12345678901"); }, FileError::Kind::TooLarge,
         "plik jest większy niż 10 bajtów"},
        {"huge and sparse",
         [&] {
             put("f", "");
             fs::resize_file(dir_ / "f", std::uintmax_t{100} << 20);
         },
         FileError::Kind::TooLarge, "plik jest większy niż 10 bajtów"},
        {"pipe", [&] { ::mkfifo((dir_ / "f").c_str(), 0644); }, FileError::Kind::Unreadable,
         "to nie jest zwykły plik"},
        {"folder", [&] { fs::create_directory(dir_ / "f"); }, FileError::Kind::Unreadable,
         "w tym miejscu jest folder, a nie plik"},
        {"device", [&] { fs::create_symlink("/dev/zero", dir_ / "f"); },
         FileError::Kind::Unreadable, "to nie jest zwykły plik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "f");
        c.make();
        try {
            files.read("f", 10);
            ADD_FAILURE() << "read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_STREQ(e.what(), c.reason);
            EXPECT_EQ(e.path(), "f");
        }
        EXPECT_EQ(files.exists("f"), c.kind == FileError::Kind::TooLarge);
    }
    fs::remove_all(dir_ / "f");
    put("f", "1234567890");
    EXPECT_EQ(files.read("f", 10), "1234567890");
    EXPECT_TRUE(files.exists("f"));
}

TEST_F(FilesTest, AReplacementKeepsReadablePermissionsAndMakesUnreadableOnesOrdinary) {
    tk::DiskFiles files(dir_);
    const mode_t mask = ::umask(022);
    files.write("new.txt", "x");
    EXPECT_EQ(mode_of(dir_ / "new.txt"), 0644u);
    put("f.txt", "old");
    fs::permissions(dir_ / "f.txt", static_cast<fs::perms>(0640));
    files.write("f.txt", "x");
    EXPECT_EQ(mode_of(dir_ / "f.txt"), 0640u);
    if (::geteuid() != 0) {
        fs::permissions(dir_ / "f.txt", fs::perms::none);
        files.write("f.txt", "settings");
        EXPECT_EQ(mode_of(dir_ / "f.txt"), 0644u);
        EXPECT_EQ(files.read("f.txt", 100), "settings");
    }
    ::umask(mask);
}

// A data file may be a link to a file kept elsewhere (a shared score table, say): the link
// stays, its target gets the new content, written atomically in the target's own folder, and
// neither the target nor a new file ever gets wider permissions than a new file would.
TEST_F(FilesTest, AWriteThroughALinkReplacesItsTargetAndNeverWidensPermissions) {
    struct Case {
        const char* name;
        mode_t umask;
        mode_t target_mode;
        mode_t expected;
    };
    const std::vector<Case> cases = {
        {"world-writable target", 022, 0666, 0644},
        {"private target stays private", 022, 0600, 0600},
        {"a stricter umask narrows it", 077, 0644, 0600},
        {"an executable target loses the bits", 022, 0755, 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "game");
        fs::remove_all(dir_ / "elsewhere");
        fs::create_directories(dir_ / "game");
        fs::create_directories(dir_ / "elsewhere");
        put("elsewhere/real.txt", "old");
        fs::permissions(dir_ / "elsewhere/real.txt", static_cast<fs::perms>(c.target_mode));
        // A relative link to a link to the file.
        fs::create_symlink("../elsewhere/real.txt", dir_ / "elsewhere/link.txt");
        fs::create_symlink("../elsewhere/link.txt", dir_ / "game/scores.dkw");
        const mode_t mask = ::umask(c.umask);
        tk::DiskFiles files(dir_ / "game");
        files.write("scores.dkw", "new");
        ::umask(mask);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "game/scores.dkw")));
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / "elsewhere/link.txt")));
        EXPECT_EQ(get("elsewhere/real.txt"), "new");
        EXPECT_EQ(mode_of(dir_ / "elsewhere/real.txt"), c.expected);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "game"), {}), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "elsewhere"), {}), 2);
    }
    // A link whose target is not there yet makes the target, with the ordinary permissions.
    fs::remove(dir_ / "elsewhere/real.txt");
    const mode_t mask = ::umask(022);
    tk::DiskFiles(dir_ / "game").write("scores.dkw", "first");
    ::umask(mask);
    EXPECT_EQ(get("elsewhere/real.txt"), "first");
    EXPECT_EQ(mode_of(dir_ / "elsewhere/real.txt"), 0644u);
}

TEST_F(FilesTest, RemovesOnlyItsOwnLeftoverTemporaryFiles) {
    const std::vector<std::string> own = {".conf.cfg.tmpAbC123", ".q.dkw.tmp0zZ9aa",
                                          ".scores.dkw.tmpXXXXXX"};
    const std::vector<std::string> others = {
        ".conf.cfg.tmpAbC12",  ".conf.cfg.tmpAbC1234", "conf.cfg.tmpAbC123", ".other.tmpAbC123",
        ".conf.cfg.tmpAb-123", ".conf.cfgtmpAbC1234",  "conf.cfg",           "q.dkw"};
    for (const std::string& n : own) {
        put(n, "half");
    }
    for (const std::string& n : others) {
        put(n, "keep");
    }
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
    EXPECT_EQ(tk::system_reason(EDQUOT), "brak miejsca na dysku");
    EXPECT_EQ(tk::system_reason(ENOENT), "nie ma takiego pliku ani folderu");
    EXPECT_EQ(tk::system_reason(EROFS), "system plików jest tylko do odczytu");
    EXPECT_EQ(tk::system_reason(EISDIR), "w tym miejscu jest folder, a nie plik");
    EXPECT_EQ(tk::system_reason(EIO), "błąd systemu nr 5");
}

}  // namespace
