// Files on Windows: what Linux refuses or survives, Windows must too, in its own terms.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "files_fixture.h"
#include "toolkit/files.h"
#include "toolkit/system.h"

namespace {

using tk::FileError;

// Another program holding a file open without sharing it, for `ms` milliseconds (or until the
// end of the test).
class Holder {
  public:
    Holder(const fs::path& p, int ms) {
        // A share mode of 0 makes other attempts to open the file fail with a sharing violation
        // until this handle is closed.
        h_ = CreateFileW(p.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                         nullptr);
        // With a positive ms a thread closes the handle after that time; otherwise it stays open
        // until the destructor.
        if (ms > 0) {
            t_ = std::thread([this, ms] {
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                release();
            });
        }
    }
    ~Holder() {
        // The thread uses this object, and destroying a joinable std::thread ends the program, so
        // it is joined before the members go.
        if (t_.joinable()) {
            t_.join();
        }
        release();
    }
    bool held() const { return h_ != INVALID_HANDLE_VALUE; }

  private:
    void release() {
        // The timer thread and the destructor both come here. The exchange hands the real handle
        // to whichever is first and the invalid value to the other, so it is closed once.
        const HANDLE h = h_.exchange(INVALID_HANDLE_VALUE);
        if (h != INVALID_HANDLE_VALUE) {
            CloseHandle(h);
        }
    }
    std::atomic<HANDLE> h_;
    std::thread t_;
};

TEST_F(FilesTest, WindowsCasesKeepTheOldFileAndSayWhy) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int hold_ms;         // a holder of f.txt: 0 none, -1 the whole write
        const char* reason;  // nullptr: the write succeeds
    };
    const std::vector<Case> cases = {
        {"read-only file",
         [&] { SetFileAttributesW((dir_ / "f.txt").c_str(), FILE_ATTRIBUTE_READONLY); }, 0,
         "brak uprawnień"},
        {"open in another program for a moment", [] {}, 200, nullptr},
        {"open in another program all along", [] {}, -1, "plik jest otwarty w innym programie"},
        {"folder where the file should be",
         [&] {
             fs::remove(dir_ / "f.txt");
             fs::create_directory(dir_ / "f.txt");
         },
         0, "w tym miejscu jest folder, a nie plik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A read-only attribute left by the previous case would stop the removal below. On the
        // first pass there is no f.txt yet and the failed call is ignored.
        SetFileAttributesW((dir_ / "f.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(dir_ / "f.txt");
        put("f.txt", "old\r\n");
        c.prepare();
        tk::DiskFiles files(dir_);
        {
            // Holder attempts the open even when hold_ms is 0, but in both such cases Windows
            // refuses it: write access to a read-only file, and a folder opened without backup
            // semantics. The inner block ends the hold before get() opens the file below.
            Holder holder(dir_ / "f.txt", c.hold_ms);
            if (c.hold_ms != 0) {
                ASSERT_TRUE(holder.held());
            }
            try {
                // In the 200 ms case the write has to outlast the hold and succeed; with -1 it has
                // to give up while the file is still held.
                files.write("f.txt", "new\r\n");
                EXPECT_EQ(c.reason, nullptr);
            } catch (const FileError& e) {
                ASSERT_NE(c.reason, nullptr) << e.what();
                EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
                EXPECT_STREQ(e.what(), c.reason);
            }
        }
        // The folder case has no content to compare, and only the list of entries is checked for
        // it.
        if (fs::is_regular_file(dir_ / "f.txt")) {
            EXPECT_EQ(get("f.txt"), c.reason ? "old\r\n" : "new\r\n");
        }
        EXPECT_EQ(entries(), std::vector<std::string>{"f.txt"});
    }
    SetFileAttributesW((dir_ / "f.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FilesTest, APathWithPolishLettersWorksThroughout) {
    // A plain narrow string would be read in the system's code page, so UTF-8 names go through
    // utf8_path.
    const fs::path folder = dir_ / tk::utf8_path("Łukasz Żółć");
    fs::create_directory(folder);
    tk::DiskFiles files(folder);
    files.write(tk::utf8_path("wyniki ąęś.dkw"), "x\r\n");
    EXPECT_TRUE(files.exists(tk::utf8_path("wyniki ąęś.dkw")));
    EXPECT_EQ(files.read(tk::utf8_path("wyniki ąęś.dkw"), 10), "x\r\n");
    // The file "a" is not created: locate is used only for the folder part of its result, which
    // must convert back to the same UTF-8 text.
    EXPECT_EQ(tk::path_utf8(files.locate("a").parent_path().filename()), "Łukasz Żółć");
    EXPECT_TRUE(files.remove(tk::utf8_path("wyniki ąęś.dkw")));
    EXPECT_FALSE(files.exists(tk::utf8_path("wyniki ąęś.dkw")));
}

TEST_F(FilesTest, AFileOpenInAnotherProgramIsReadOnceItIsFree) {
    put("f.txt", "abc");
    tk::DiskFiles files(dir_);
    {
        // The hold ends by itself after 200 ms, so this read succeeds only by waiting for it.
        Holder holder(dir_ / "f.txt", 200);
        ASSERT_TRUE(holder.held());
        EXPECT_EQ(files.read("f.txt", 10), "abc");
    }
    // This hold lasts to the end of the test body, so the read must report the file as busy. It is
    // released before TearDown deletes the folder.
    Holder holder(dir_ / "f.txt", -1);
    try {
        files.read("f.txt", 10);
        ADD_FAILURE() << "read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::Unreadable);
        EXPECT_STREQ(e.what(), "plik jest otwarty w innym programie");
    }
}

}  // namespace
