/*
 * Saves and reads files in a temporary folder under conditions peculiar to Unix: a limit on file
 * size, permissions, symbolic links and named pipes. The tests look at the folder afterwards, as a
 * save must leave neither damage nor leftovers.
 */
#include "platform/system/Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestu::platform {
namespace {

TEST(LinuxFiles, ASaveThatFailsHalfWayKeepsTheOldFile)
{
    const test::TTempFolder folder;
    const std::string file = folder.Write("kit", "old");

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit drops, to 100 bytes, so saving 1000 fails midway. The hard limit stays,
    // since an ordinary process couldn't raise it again.
    const rlimit tight{100, limit.rlim_max};
    // The default action of SIGXFSZ ends the process; ignored, it lets the write fail with an
    // error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    EXPECT_THROW(SaveFile(file, TBytes(1000)), EFileError);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(folder.Read("kit"), "old");
    // One entry means that the failed save left no temporary file beside the kit.
    EXPECT_EQ(ListFolder(folder.Path()).size(), 1u);
}

TEST(LinuxFiles, ASaveKeepsPermissionsAndLinks)
{
    const test::TTempFolder folder;
    const std::string file = folder.Write("kit", "old");
    // Both calls return 0 or -1, so the sum is 0 only if both succeed.
    ASSERT_EQ(chmod(file.c_str(), 0600) + symlink("kit", (folder / "link").c_str()), 0);

    SaveTextFile(folder / "link", "new");
    struct stat status {};
    stat(file.c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.Read("kit"), "new");
}

TEST(LinuxFiles, ASaveRemovesNoTemporaryThroughALink)
{
    const test::TTempFolder folder;
    const std::string mine = folder.Write("mine.wav", "mine");
    // The access time is left alone and the modification time put in January 1970, so that age is
    // no reason to spare either file.
    const timespec longAgo[2] = {{0, UTIME_OMIT}, {1'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, mine.c_str(), longAgo, 0), 0);
    const std::string link = folder / ".Kestu-0123ABCD-4567.tmp";
    ASSERT_EQ(symlink("mine.wav", link.c_str()), 0);
    // This dates the link itself, not the file it leads to.
    ASSERT_EQ(utimensat(AT_FDCWD, link.c_str(), longAgo, AT_SYMLINK_NOFOLLOW), 0);

    SaveTextFile(folder / "Kit.dkt", "kit");
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(folder.Read("mine.wav"), "mine");
}

TEST(LinuxFiles, APipeIsNoFileAndNeverBlocksAReader)
{
    const test::TTempFolder folder;
    ASSERT_EQ(mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    EXPECT_FALSE(FileExists(folder / "pipe.wav"));
    // Opening a pipe that has no writer would normally wait for one, so the reader must refuse it
    // first.
    EXPECT_THROW(ReadFileBytes(folder / "pipe.wav"), EFileError);
}

} // namespace
} // namespace kestu::platform
