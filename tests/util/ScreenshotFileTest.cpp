// Screenshot files: the name from the second of the shot, and a new file for every shot, never
// one that was there (another shot of that second, a player's file, a link), even when shots
// race for the name.
#include "util/ScreenshotFile.h"

#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <vector>

namespace qel {
namespace {

using test::TempDirectory;

// 16 December 2026, 09:05:03.
std::tm shotTime()
{
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 11;
    time.tm_mday = 16;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 3;
    return time;
}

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
    const Case cases[] = {
        {"empty folder", {}, "qel-20261216-090503.png"},
        {"first name taken", {"qel-20261216-090503.png"}, "qel-20261216-090503-2.png"},
        {"two taken", {"qel-20261216-090503.png", "qel-20261216-090503-2.png"}, "qel-20261216-090503-3.png"},
        {"a gap", {"qel-20261216-090503-2.png"}, "qel-20261216-090503.png"},
        {"another second's", {"qel-20261216-090502.png"}, "qel-20261216-090503.png"},
    };
    for (const Case& c : cases) {
        TempDirectory folder;
        for (const char* name : c.existing) {
            folder.writeFile(name, "player's");
        }
        const SavedScreenshot saved = saveScreenshotFile(folder.path(), shotTime(), "png bytes");
        EXPECT_FALSE(saved.error) << c.what << ": " << saved.error.message();
        EXPECT_EQ(saved.path, folder.path() / c.expected) << c.what;
        EXPECT_EQ(contents(saved.path), "png bytes") << c.what;
        for (const char* name : c.existing) {
            EXPECT_EQ(contents(folder.path() / name), "player's") << c.what << ": " << name;
        }
    }
}

TEST(ScreenshotFile, WritesNothingThroughALinkInTheWay)
{
    TempDirectory folder;
    std::filesystem::create_symlink(folder.path() / "elsewhere", folder.path() / "qel-20261216-090503.png");

    const SavedScreenshot saved = saveScreenshotFile(folder.path(), shotTime(), "png bytes");

    EXPECT_EQ(saved.path, folder.path() / "qel-20261216-090503-2.png");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere"));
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
    std::vector<SavedScreenshot> saved(kThreads * kShotsEach);
    {
        std::vector<std::thread> shooters;
        for (int t = 0; t < kThreads; ++t) {
            shooters.emplace_back([&, t] {
                for (int s = 0; s < kShotsEach; ++s) {
                    const int shot = t * kShotsEach + s;
                    saved[shot] = saveScreenshotFile(folder.path(), shotTime(), "shot " + std::to_string(shot));
                }
            });
        }
        for (std::thread& shooter : shooters) {
            shooter.join();
        }
    }
    std::set<std::filesystem::path> names;
    for (std::size_t shot = 0; shot < saved.size(); ++shot) {
        EXPECT_FALSE(saved[shot].error) << saved[shot].error.message();
        EXPECT_EQ(contents(saved[shot].path), "shot " + std::to_string(shot));
        names.insert(saved[shot].path);
    }
    EXPECT_EQ(names.size(), saved.size());
    EXPECT_TRUE(names.count(folder.path() / "qel-20261216-090503-20.png"));
}

}  // namespace
}  // namespace qel
