// Replacing a records file, as the times and the ghost both do it: a link in the file's place
// (a synced copy the player linked in) is left alone and named, and a folder that cannot be
// flushed after the rename is said.
#include "WinEntry.h"
#include "records/GhostFile.h"
#include "records/GhostFormat.h"
#include "records/TimesFile.h"
#include "records/TimesText.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>

namespace qel {
namespace {

using test::bytesOf;
using test::win;

Ghost ghostOf(const std::string& name, std::uint32_t milliseconds)
{
    const float seconds = static_cast<float>(milliseconds) / 1000.0f;
    return {name, milliseconds, {{0.0f, {0, 0, 0}, {1, 0, 0, 0}}, {seconds, {0, 0, -seconds * 5}, {1, 0, 0, 0}}}};
}

// What writing a new best did: the warning (empty for none), and whether the run counts as
// kept (the time has its place, the ghost was saved).
struct Written {
    std::string warning;
    bool kept;
};

// One kind of records file: its name, what it holds before, and a new best written into a
// folder.
struct RecordKind {
    const char* fileName;
    const char* kept;  // "time" or "ghost", as the warnings say
    std::string before;
    std::function<Written(const std::filesystem::path& folder)> writeNewBest;
};

std::vector<RecordKind> recordKinds()
{
    return {
        {"times.txt", "time", formatTimesText({win(30000, "Alice")}),
         [](const std::filesystem::path& folder) {
             const WinRecord record = recordWin(folder, win(20000, "Bob"));
             return Written{record.warning, record.placing.place.has_value()};
         }},
        {"best.ghost", "ghost", *encodeGhost(ghostOf("Alice", 30000)),
         [](const std::filesystem::path& folder) {
             const GhostSave save = saveGhost(folder, ghostOf("Bob", 20000));
             return Written{save.warning, save.saved};
         }},
    };
}

TEST(RecordFileUpdate, LeavesALinkInTheFilesPlaceAndSaysTheFileCannotBeWritten)
{
    for (const RecordKind& kind : recordKinds()) {
        const test::TempDirectory temp;
        const std::filesystem::path folder = temp.path() / "qel";
        const std::filesystem::path target = temp.path() / "synced" / kind.fileName;
        const std::filesystem::path link = folder / kind.fileName;
        temp.writeFile(std::string("synced/") + kind.fileName, kind.before);
        std::filesystem::create_directory(folder);
        std::filesystem::create_symlink(target, link);

        const Written written = kind.writeNewBest(folder);
        EXPECT_EQ(written.warning,
                  "WARNING: " + link.string() + " cannot be written; this run's " + kind.kept + " is not kept.")
            << kind.fileName;
        EXPECT_FALSE(written.kept) << kind.fileName;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << kind.fileName;
        EXPECT_EQ(bytesOf(target), kind.before) << kind.fileName;
    }
}

TEST(RecordFileUpdate, SaysWhenTheFolderCannotBeFlushedAfterTheRename)
{
    // A folder the player may write into but not list (0300): the rename works, and the folder
    // cannot be opened to flush it.
    const test::TempDirectory temp;
    std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
    const std::filesystem::path folder = temp.path() / "qel";
    std::filesystem::create_directory(folder);
    test::handOver(folder);
    ASSERT_EQ(chmod(folder.c_str(), 0300), 0);

    const test::UnprivilegedRun run = test::runUnprivileged([&folder] {
        bool asSaid = true;
        for (const RecordKind& kind : recordKinds()) {
            const std::string expected = "WARNING: " + folder.string() +
                                         " could not be flushed to the disk; this run's " + kind.kept +
                                         " may not survive a crash.";
            const Written written = kind.writeNewBest(folder);
            if (written.warning != expected || !written.kept) {
                std::fprintf(stderr, "%s: said \"%s\", %s\n", kind.fileName, written.warning.c_str(),
                             written.kept ? "kept" : "not kept");
                asSaid = false;
            }
        }
        // Both were written all the same.
        const TimesFileRead times = readTimesFile(folder / "times.txt");
        return asSaid && times.entries.size() == 1 && readGhostFile(folder / "best.ghost").ghost.playerName == "Bob";
    });
    chmod(folder.c_str(), 0700);
    if (run == test::UnprivilegedRun::notPossible) {
        GTEST_SKIP() << "cannot run as a user the file permissions bind";
    }
    EXPECT_EQ(run, test::UnprivilegedRun::passed);
}

}  // namespace
}  // namespace qel
