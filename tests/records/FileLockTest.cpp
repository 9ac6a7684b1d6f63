// The lock writers of a records file queue on: taken once another game lets it go, given up
// after a bounded wait while another game keeps it, taken from a lock file the player may only
// read, and never through a link.
#include "util/FileLock.h"
#include "records/TimesFile.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace qel {
namespace {

// Far longer than the wait for a lock: a child still waiting then is taken to hang.
constexpr unsigned kHangSeconds = 10;

using test::bytesOf;

// Another game's hold on the lock: an open file description of its own, locked.
FileDescriptor holdLock(const std::filesystem::path& path)
{
    FileDescriptor holder(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    EXPECT_TRUE(holder.isOpen());
    EXPECT_EQ(flock(holder.fd(), LOCK_EX), 0);
    return holder;
}

TEST(FileLock, GivesUpOnALockAnotherGameKeepsAndTakesOneLetGo)
{
    const test::TempDirectory temp;
    const std::filesystem::path lock = temp.path() / "times.lock";
    FileDescriptor holder = holdLock(lock);
    // A stopped game keeps its lock for ever: acquiring must come back, with nothing. It runs in
    // a child, so that a wait without end fails the test instead of hanging it.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(kHangSeconds);
        _exit(FileLock::acquire(lock) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "still waiting for the lock after " << kHangSeconds << " s";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "took a lock another game holds";

    // A lock let go while this game waits for it is taken.
    std::promise<void> held;
    std::thread otherGame([&lock, &held] {
        FileDescriptor briefly = holdLock(lock);
        held.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    });
    holder.close();
    held.get_future().wait();
    EXPECT_TRUE(FileLock::acquire(lock).has_value());
    otherGame.join();
}

TEST(FileLock, TakesTheLockOfAFileThePlayerMayOnlyRead)
{
    // A lock file left by a game run as someone else (under sudo), in the player's own folder.
    const test::TempDirectory temp;
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    const std::filesystem::path folder = temp.path() / "qel";
    std::filesystem::create_directory(folder);
    test::handOver(folder);
    temp.writeFile("qel/times.lock", "");
    ASSERT_EQ(chmod((folder / "times.lock").c_str(), 0444), 0);

    const test::UnprivilegedRun run = test::runUnprivileged([&folder] {
        if (!FileLock::acquire(folder / "times.lock")) {
            std::fprintf(stderr, "no lock from a lock file open for reading\n");
            return false;
        }
        const WinRecord record = recordWin(folder, {21000, 1797409542, 5, "Ada"});
        std::fprintf(stderr, "%s\n", record.warning.c_str());
        return record.warning.empty() && record.placing.place == 1;
    });
    if (run == test::UnprivilegedRun::notPossible) {
        GTEST_SKIP() << "cannot run as a user the file permissions bind";
    }
    EXPECT_EQ(run, test::UnprivilegedRun::passed) << "a lock file the player may only read refused the win";
}

TEST(FileLock, RefusesALinkInTheLockFilesPlace)
{
    struct Case {
        const char* what;
        bool targetExists;
    };
    for (const Case& c : {Case{"a link to a file", true}, Case{"a link to nothing", false}}) {
        const test::TempDirectory temp;
        const std::filesystem::path target = temp.path() / "elsewhere";
        const std::filesystem::path lock = temp.path() / "times.lock";
        if (c.targetExists) {
            temp.writeFile("elsewhere", "kept\n");
        }
        std::filesystem::create_symlink(target, lock);
        EXPECT_FALSE(FileLock::acquire(lock).has_value()) << c.what;
        EXPECT_TRUE(std::filesystem::is_symlink(lock)) << c.what;
        EXPECT_EQ(std::filesystem::exists(target), c.targetExists) << c.what;
        if (c.targetExists) {
            EXPECT_EQ(bytesOf(target), "kept\n") << c.what;
        }
    }
}

}  // namespace
}  // namespace qel
