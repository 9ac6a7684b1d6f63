// The times file on disk: wins recorded into a folder made for them, files this game cannot
// read left byte for byte as they were with their one warning, places that cannot be written
// named, and two games ending at once both keeping their time.
#include "WinEntry.h"
#include "records/TimesFile.h"
#include "records/TimesText.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"
#include "support/Unprivileged.h"
#include "util/FileDescriptor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace qel {
namespace {

using test::bytesOf;
using test::win;

std::string timeNotKept(const std::filesystem::path& path, const char* problem)
{
    return "WARNING: " + path.string() + problem + "; this run's time is not kept.";
}

TEST(TimesFile, RecordsWinsInAFolderItCreates)
{
    const test::TempDirectory temp;
    const std::filesystem::path folder = temp.path() / "data" / "qel";
    const std::filesystem::path times = folder / "times.txt";

    const WinRecord first = recordWin(folder, win(30000, "Alice"));
    EXPECT_EQ(first.warning, "");
    EXPECT_EQ(first.placing.place, 1);
    EXPECT_TRUE(first.placing.newBest);
    const WinRecord second = recordWin(folder, win(20000, "Bob"));
    EXPECT_EQ(second.placing.place, 1);
    EXPECT_EQ(second.placing.previousBest, 30000);
    EXPECT_TRUE(second.placing.newBest);
    // An entry made by hand is made writable: the line must read back.
    const WinRecord third = recordWin(folder, {25000, 1797409542, 4, " Carol\n"});
    EXPECT_EQ(third.placing.place, 2);
    EXPECT_FALSE(third.placing.newBest);

    EXPECT_EQ(bytesOf(times), formatTimesText({win(20000, "Bob"), win(25000, "Carol"), win(30000, "Alice")}));
    const TimesFileRead read = readTimesFile(times);
    EXPECT_EQ(read.state, TimesFileRead::State::loaded);
    EXPECT_EQ(read.entries.size(), 3u);
    // Nothing else is left in the folder: no temporary file of the replacement.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"times.lock", "times.txt"}));

    // An empty file and a missing one are an empty list.
    EXPECT_EQ(readTimesFile(folder / "none.txt").state, TimesFileRead::State::loaded);
    temp.writeFile("empty.txt", "");
    EXPECT_EQ(readTimesFile(temp.path() / "empty.txt").state, TimesFileRead::State::loaded);
}

TEST(TimesFile, LeavesAFileItCannotReadAsItWas)
{
    const std::string good = "24516 2026-12-16T08:25:42Z 5 Alice\n";
    struct Case {
        const char* what;
        std::string contents;
    };
    const Case cases[] = {
        {"another program's file", "name,time\nAlice,24.5\n"},
        {"a later version", "qel-times 2\n" + good},
        {"a broken line", "qel-times 1\n" + good + "24.6 2026-12-16T08:25:42Z 5 Bob\n"},
        {"not best first", "qel-times 1\n25000 2026-12-16T08:25:42Z 5 Bob\n" + good},
        {"larger than any times file", "qel-times 1\n" + good + std::string(70 * 1024, '#')},
        {"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10)},
    };
    for (const Case& c : cases) {
        const test::TempDirectory temp;
        const std::filesystem::path times = temp.path() / "times.txt";
        temp.writeFile("times.txt", c.contents);
        EXPECT_EQ(readTimesFile(times).state, TimesFileRead::State::refused) << c.what;
        const WinRecord record = recordWin(temp.path(), win(1000, "Zed"));
        EXPECT_EQ(record.warning, timeNotKept(times, " is not a times file this game can read")) << c.what;
        EXPECT_FALSE(record.placing.place.has_value()) << c.what;
        EXPECT_FALSE(record.placing.newBest) << c.what;
        EXPECT_EQ(bytesOf(times), c.contents) << c.what;
    }

    // Not a file at all: a folder, or a pipe that nothing writes to (opening it must not wait).
    const std::pair<const char*, std::function<void(const std::filesystem::path&)>> notFiles[] = {
        {"a folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
        {"a pipe", [](const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const auto& [what, make] : notFiles) {
        const test::TempDirectory temp;
        const std::filesystem::path times = temp.path() / "times.txt";
        make(times);
        EXPECT_EQ(recordWin(temp.path(), win(1000, "Zed")).warning,
                  timeNotKept(times, " is not a times file this game can read"))
            << what;
        EXPECT_FALSE(std::filesystem::is_regular_file(times)) << what;
    }
}

TEST(TimesFile, NamesWhatCannotBeWritten)
{
    const test::TempDirectory temp;
    temp.writeFile("plain-file", "");
    // A folder that cannot be made: a file stands where one of its parents should.
    const std::filesystem::path underFile = temp.path() / "plain-file" / "qel";
    EXPECT_EQ(recordWin(underFile, win(1000, "Zed")).warning, timeNotKept(underFile, " cannot be written"));
    EXPECT_EQ(recordWin(std::nullopt, win(1000, "Zed")).warning,
              "WARNING: neither XDG_DATA_HOME nor HOME names a folder; this run's time is not kept.");

    // A lock file that cannot be opened: a folder stands there.
    const test::TempDirectory folder;
    const std::string before = formatTimesText({win(2000, "Alice")});
    folder.writeFile("times.txt", before);
    std::filesystem::create_directory(folder.path() / "times.lock");
    const WinRecord record = recordWin(folder.path(), win(1000, "Zed"));
    EXPECT_EQ(record.warning, timeNotKept(folder.path() / "times.lock", " cannot be written"));
    EXPECT_FALSE(record.placing.previousBest.has_value());
    EXPECT_FALSE(record.placing.place.has_value());
    EXPECT_FALSE(record.placing.newBest);
    EXPECT_EQ(bytesOf(folder.path() / "times.txt"), before);
}

TEST(TimesFile, NamesTheFileWhenTheNewTimesCannotBeWrittenBesideIt)
{
    // A folder the player may not add files to (0500): the times and the lock file open, the
    // temporary file the new times go into cannot be made.
    const test::TempDirectory temp;
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    const std::filesystem::path folder = temp.path() / "qel";
    const std::string before = formatTimesText({win(2000, "Alice")});
    temp.writeFile("qel/times.txt", before);
    temp.writeFile("qel/times.lock", "");
    test::handOver(folder);
    test::handOver(folder / "times.txt");
    test::handOver(folder / "times.lock");
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);

    const test::UnprivilegedRun run = test::runUnprivileged([&folder] {
        const WinRecord record = recordWin(folder, win(1000, "Zed"));
        std::fprintf(stderr, "%s\n", record.warning.c_str());
        return record.warning == timeNotKept(folder / "times.txt", " cannot be written") &&
               record.placing.previousBest == 2000 && !record.placing.place && !record.placing.newBest;
    });
    chmod(folder.c_str(), 0700);
    if (run == test::UnprivilegedRun::notPossible) {
        GTEST_SKIP() << "cannot run as a user the file permissions bind";
    }
    EXPECT_EQ(run, test::UnprivilegedRun::passed);
    EXPECT_EQ(bytesOf(folder / "times.txt"), before);
}

TEST(TimesFile, ATemporaryFileLeftByACrashChangesNothing)
{
    const test::TempDirectory temp;
    temp.writeFile("times.txt", formatTimesText({win(2000, "Alice")}));
    temp.writeFile("times.txt.new", "qel-times 1\n5 half a l");
    EXPECT_EQ(recordWin(temp.path(), win(3000, "Bob")).warning, "");
    EXPECT_EQ(bytesOf(temp.path() / "times.txt"), formatTimesText({win(2000, "Alice"), win(3000, "Bob")}));
}

// Forks `count` processes that wait at a gate, then all record a win in `folder` at once;
// true when every one of them reported no warning.
bool raceWins(const std::filesystem::path& folder, int count)
{
    int ends[2];
    if (pipe(ends) != 0) {
        return false;
    }
    FileDescriptor gateRead(ends[0]);
    FileDescriptor gateWrite(ends[1]);
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t child = fork();
        if (child == 0) {
            gateWrite.close();
            char byte = 0;
            while (read(gateRead.fd(), &byte, 1) < 0) {
            }  // the gate opens when the parent closes its end
            const WinRecord record = recordWin(folder, win(1000 + i, "Racer " + std::to_string(i)));
            _exit(record.warning.empty() && record.placing.place ? 0 : 1);
        }
        children.push_back(child);
    }
    gateWrite.close();
    bool allKept = true;
    for (pid_t child : children) {
        int status = 0;
        allKept = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && allKept;
    }
    return allKept && children.size() == static_cast<std::size_t>(count);
}

TEST(TimesFile, GamesEndingAtOnceAllKeepTheirTime)
{
    constexpr int kRounds = 5;
    constexpr int kGames = 4;
    for (int round = 0; round < kRounds; ++round) {
        const test::TempDirectory temp;
        const std::filesystem::path folder = temp.path() / "fresh" / "qel";  // made by the racers
        ASSERT_TRUE(raceWins(folder, kGames)) << "round " << round;
        const TimesFileRead read = readTimesFile(folder / "times.txt");
        ASSERT_EQ(read.state, TimesFileRead::State::loaded) << "round " << round;
        ASSERT_EQ(read.entries.size(), static_cast<std::size_t>(kGames)) << "round " << round;
        for (int i = 0; i < kGames; ++i) {
            EXPECT_EQ(read.entries[i].playerName, "Racer " + std::to_string(i)) << "round " << round;
        }
    }
}

}  // namespace
}  // namespace qel
