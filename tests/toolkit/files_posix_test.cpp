// What only POSIX systems have: file permissions and quotas.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <vector>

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

TEST(SystemReason, AFullQuotaIsAFullDisk) {
    EXPECT_EQ(tk::system_reason(EDQUOT), "brak miejsca na dysku");
}

}  // namespace
