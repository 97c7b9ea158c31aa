// What only POSIX systems have: file permissions and quotas.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files_fixture.h"
#include "toolkit/files.h"

namespace {

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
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

TEST(SystemReason, AFullQuotaIsAFullDisk) {
    EXPECT_EQ(tk::system_reason(EDQUOT), "brak miejsca na dysku");
}

}  // namespace
