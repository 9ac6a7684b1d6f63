// Screenshot files: the name from the second of the shot, and a new file for every shot, never
// one that was there (another shot of that second, a player's file, a link), even when shots
// race for the name, and never a picture cut short under a shot's name, even when the game is
// killed while writing it.
#include "util/ScreenshotFile.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qel {
namespace {

using test::TempDirectory;

// 16 December 2026, 09:05:03.
std::tm shotTime()
{
    std::tm time{};
    // A std::tm counts years from 1900 and months from 0, so 2026 is stored as 126 and December as
    // 11. The fields not set here stay zero from the braces above.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 16;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 3;
    return time;
}

// Reads the raw bytes, with no line-end translation. A file that cannot be opened gives an empty
// string, so a missing shot shows up as a failed comparison and not as an exception.
std::string contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScreenshotFile, NamedForTheSecondWithACountAfterTheFirst)
{
    struct Case {
        int year, month, day, hour, minute, second;
        int sequence;
        const char* expected;
    };
    // The first shot of a second carries no count and the second gets "-2", so no case expects a
    // "-1". Date and time parts are padded to two digits (9:05:03 becomes 090503), but the count
    // is not padded.
    const Case cases[] = {
        {2026, 12, 16, 9, 5, 3, 1, "qel-20261216-090503.png"},
        {2026, 12, 16, 9, 5, 3, 2, "qel-20261216-090503-2.png"},
        {2026, 12, 16, 9, 5, 3, 12, "qel-20261216-090503-12.png"},
        {2027, 1, 1, 0, 0, 0, 1, "qel-20270101-000000.png"},
        {1999, 12, 31, 23, 59, 59, 3, "qel-19991231-235959-3.png"},
    };
    for (const Case& c : cases) {
        std::tm time{};
        time.tm_year = c.year - 1900;
        time.tm_mon = c.month - 1;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_EQ(screenshotFileName(time, c.sequence), c.expected);
    }
}

TEST(ScreenshotFile, TakesTheFirstFreeNameOfTheSecondAndKeepsWhatWasThere)
{
    struct Case {
        const char* what;
        std::vector<const char*> existing;
        const char* expected;
    };
    // The search starts at the plain name each time and does not continue from the highest count:
    // in the gap case "-2" exists, yet the plain name is free and is the one taken.
    const Case cases[] = {
        {"empty folder", {}, "qel-20261216-090503.png"},
        {"first name taken", {"qel-20261216-090503.png"}, "qel-20261216-090503-2.png"},
        {"two taken", {"qel-20261216-090503.png", "qel-20261216-090503-2.png"}, "qel-20261216-090503-3.png"},
        {"a gap", {"qel-20261216-090503-2.png"}, "qel-20261216-090503.png"},
        {"another second's", {"qel-20261216-090502.png"}, "qel-20261216-090503.png"},
    };
    // A new folder for each case keeps one case's files from occupying names in the next.
    for (const Case& c : cases) {
        TempDirectory folder;
        for (const char* name : c.existing) {
            folder.writeFile(name, "player's");
        }
        const SavedScreenshot saved = saveScreenshotFile(folder.path(), shotTime(), "png bytes");
        EXPECT_FALSE(saved.error) << c.what << ": " << saved.error.message();
        EXPECT_EQ(saved.path, folder.path() / c.expected) << c.what;
        EXPECT_EQ(contents(saved.path), "png bytes") << c.what;
        // Reading the old files back catches a save that reports a new name but also replaced or
        // truncated an existing file.
        for (const char* name : c.existing) {
            EXPECT_EQ(contents(folder.path() / name), "player's") << c.what << ": " << name;
        }
    }
}

TEST(ScreenshotFile, WritesNothingThroughALinkInTheWay)
{
    TempDirectory folder;
    // The link dangles, as nothing named "elsewhere" exists. A test for existence that follows
    // links would call this name free, and opening it for writing would create the target, so the
    // link itself has to count as a taken name.
    std::filesystem::create_symlink(folder.path() / "elsewhere", folder.path() / "qel-20261216-090503.png");

    const SavedScreenshot saved = saveScreenshotFile(folder.path(), shotTime(), "png bytes");

    EXPECT_EQ(saved.path, folder.path() / "qel-20261216-090503-2.png");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere"));
}

TEST(ScreenshotFile, AGameKilledWhileWritingLeavesNoFileUnderAShotsName)
{
    TempDirectory folder;
    // 64 KiB against a limit of 4096 bytes leaves 61440 bytes unwritten when the signal comes, so
    // the kill falls inside the write and not after it.
    const std::string png(64 * 1024, 'p');
    constexpr rlim_t kWrittenBeforeTheKill = 4096;
    // A child process stands for the game: past its file-size limit the system kills it
    // (SIGXFSZ) in the middle of the write, as a player's kill would.
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // An ignored signal stays ignored across fork, and the write would then fail with EFBIG
        // instead of killing the child. Setting the default action makes the kill certain.
        std::signal(SIGXFSZ, SIG_DFL);
        // The default action of SIGXFSZ also dumps core, and a core limit of zero keeps that file
        // from being written.
        const rlimit noCore{0, 0};
        const rlimit fileSize{kWrittenBeforeTheKill, kWrittenBeforeTheKill};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &fileSize);
        saveScreenshotFile(folder.path(), shotTime(), png);
        // Reached only if the save outlives the limit, which the parent then reports as a write
        // not cut short. _exit skips destructors and exit handlers, so the child neither removes
        // the parent's folder nor runs the remaining tests.
        _exit(0);
    }
    int status = 0;
    // Waiting also ensures that the child has finished with the folder before it is listed.
    ASSERT_EQ(waitpid(game, &status, 0), game);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short";

    // What was written stays in the hidden temporary; nothing has a shot's name.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.push_back(entry.path().filename().string());
        EXPECT_EQ(names.back().rfind(".qel-", 0), 0u) << names.back();
        EXPECT_EQ(entry.file_size(), kWrittenBeforeTheKill) << names.back();
    }
    // The count is needed because the loop above passes on an empty folder, where nothing would
    // show that the write had begun.
    EXPECT_EQ(names.size(), 1u);
}

TEST(ScreenshotFile, LeavesNothingButTheShotsAndAFailedShotNothingAtAll)
{
    TempDirectory folder;
    const SavedScreenshot first = saveScreenshotFile(folder.path(), shotTime(), "one");
    const SavedScreenshot second = saveScreenshotFile(folder.path(), shotTime(), "two");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        names.insert(entry.path().filename().string());
    }
    // Comparing the whole set of names also catches a temporary left behind by a successful save.
    EXPECT_EQ(names, (std::set<std::string>{"qel-20261216-090503.png", "qel-20261216-090503-2.png"}));

    // A write that fails (here past a file-size limit, with the signal ignored: EFBIG) leaves
    // neither its temporary nor a shot.
    TempDirectory failing;
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &before);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops to 16 bytes. Keeping the hard limit as it was lets an unprivileged
    // process raise the soft one again below.
    const rlimit small{16, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    const SavedScreenshot cut = saveScreenshotFile(failing.path(), shotTime(), std::string(1024, 'p'));
    // Limit and signal action hold for the whole process, so both go back before the expectations,
    // whose messages may themselves go to a file. The limit goes first: with the default action
    // back and 16 bytes still in force, a longer write would kill the test run.
    setrlimit(RLIMIT_FSIZE, &limit);
    sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(cut.error, std::error_code(EFBIG, std::generic_category()));
    // The path is filled in even on failure, so a caller can say which file could not be written.
    EXPECT_EQ(cut.path, failing.path() / "qel-20261216-090503.png");
    EXPECT_TRUE(std::filesystem::is_empty(failing.path()));
}

TEST(ScreenshotFile, MakesTheFolderWithItsParents)
{
    TempDirectory home;
    const std::filesystem::path folder = home.path() / "Pictures" / "Qel";

    const SavedScreenshot saved = saveScreenshotFile(folder, shotTime(), "png bytes");

    EXPECT_FALSE(saved.error) << saved.error.message();
    EXPECT_EQ(contents(folder / "qel-20261216-090503.png"), "png bytes");
}

TEST(ScreenshotFile, AFolderThatCannotBeMadeNamesTheFileAndTheSystemsReason)
{
    TempDirectory home;
    // A regular file in the place of a parent folder makes creating "Qel" below it fail with
    // ENOTDIR, whatever rights the user running the test has.
    home.writeFile("Pictures", "a file where the folder should be");
    const std::filesystem::path folder = home.path() / "Pictures" / "Qel";

    const SavedScreenshot saved = saveScreenshotFile(folder, shotTime(), "png bytes");

    EXPECT_EQ(saved.path, folder / "qel-20261216-090503.png");
    EXPECT_EQ(saved.error.message(), std::strerror(ENOTDIR));
    EXPECT_EQ(contents(home.path() / "Pictures"), "a file where the folder should be");
}

TEST(ScreenshotFile, ShotsRacingForOneSecondGetAFileEach)
{
    TempDirectory folder;
    constexpr int kThreads = 4;
    constexpr int kShotsEach = 5;
    // Sized before the threads start, so the vector never reallocates under them. Each thread
    // writes only its own elements, which is why no lock is needed.
    std::vector<SavedScreenshot> saved(kThreads * kShotsEach);
    {
        std::vector<std::thread> shooters;
        for (int t = 0; t < kThreads; ++t) {
            // The thread's number is captured by value because the loop goes on changing t while
            // the threads run.
            shooters.emplace_back([&, t] {
                for (int s = 0; s < kShotsEach; ++s) {
                    // Gives every shot its own slot and text: thread 2's shot 3 is 2 * 5 + 3 = 13.
                    const int shot = t * kShotsEach + s;
                    saved[shot] = saveScreenshotFile(folder.path(), shotTime(), "shot " + std::to_string(shot));
                }
            });
        }
        // Joining makes the results visible to this thread before they are read, and destroying a
        // thread that is still joinable would end the program.
        for (std::thread& shooter : shooters) {
            shooter.join();
        }
    }
    std::set<std::filesystem::path> names;
    for (std::size_t shot = 0; shot < saved.size(); ++shot) {
        EXPECT_FALSE(saved[shot].error) << saved[shot].error.message();
        // Two shots given the same file would leave one of them reading back the other's number.
        EXPECT_EQ(contents(saved[shot].path), "shot " + std::to_string(shot));
        names.insert(saved[shot].path);
    }
    EXPECT_EQ(names.size(), saved.size());
    // Twenty shots of one second take the plain name and the counts 2 to 20, so the last name is
    // "-20".
    EXPECT_TRUE(names.count(folder.path() / "qel-20261216-090503-20.png"));
}

}  // namespace
}  // namespace qel
