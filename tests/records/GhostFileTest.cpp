// The ghost on disk: saved into a folder made for it and loaded back, no ghost and no word for
// a missing file, a file this game cannot read named once and never written over, and a faster
// ghost already kept staying.
#include "records/GhostFile.h"
#include "records/GhostFormat.h"
#include "support/FileBytes.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>


namespace qel {
namespace {

using test::bytesOf;

Ghost ghostOf(const std::string& name, std::uint32_t milliseconds)
{
    const float seconds = static_cast<float>(milliseconds) / 1000.0f;
    return {name, milliseconds, {{0.0f, {0, 0, 0}, {1, 0, 0, 0}}, {seconds, {0, 0, -seconds * 5}, {1, 0, 0, 0}}}};
}

TEST(GhostFile, SavesIntoAFolderItCreatesAndLoadsBack)
{
    const test::TempDirectory temp;
    const std::filesystem::path folder = temp.path() / "data" / "qel";
    const GhostLoad none = loadGhost(folder);
    EXPECT_FALSE(none.ghost.has_value());
    EXPECT_EQ(none.warning, "");
    EXPECT_EQ(readGhostFile(folder / "best.ghost").state, GhostFileRead::State::missing);

    const GhostSave save = saveGhost(folder, ghostOf("Alice", 30000));
    EXPECT_TRUE(save.saved);
    EXPECT_EQ(save.warning, "");
    const GhostLoad load = loadGhost(folder);
    ASSERT_TRUE(load.ghost.has_value());
    EXPECT_EQ(load.warning, "");
    EXPECT_EQ(encodeGhost(*load.ghost), encodeGhost(ghostOf("Alice", 30000)));
    EXPECT_FALSE(std::filesystem::exists(folder / "best.ghost.new"));

    // Without a folder there is no ghost, and nothing to say: recording the time has warned.
    EXPECT_FALSE(loadGhost(std::nullopt).ghost.has_value());
    EXPECT_EQ(loadGhost(std::nullopt).warning, "");
    EXPECT_FALSE(saveGhost(std::nullopt, ghostOf("Alice", 1000)).saved);
}

TEST(GhostFile, KeepsTheFasterOfTwoGhosts)
{
    struct Case {
        std::uint32_t kept;
        std::uint32_t saved;
        bool replaces;
    };
    const Case cases[] = {{30000, 20000, true}, {20000, 30000, false}, {20000, 20000, false}};
    for (const Case& c : cases) {
        const test::TempDirectory temp;
        ASSERT_TRUE(saveGhost(temp.path(), ghostOf("Kept", c.kept)).saved);
        const GhostSave save = saveGhost(temp.path(), ghostOf("New", c.saved));
        EXPECT_EQ(save.saved, c.replaces) << c.kept << " then " << c.saved;
        EXPECT_EQ(save.warning, "");
        EXPECT_EQ(loadGhost(temp.path()).ghost->playerName, c.replaces ? "New" : "Kept");
    }
    // A run too long for a ghost is left out without a word.
    const test::TempDirectory temp;
    Ghost tooLong = ghostOf("Slow", 600000);
    tooLong.poses.back().clock = 600.5f;
    EXPECT_FALSE(saveGhost(temp.path(), tooLong).saved);
    EXPECT_EQ(saveGhost(temp.path(), tooLong).warning, "");
}

TEST(GhostFile, NamesAFileItCannotReadAndLeavesItAsItWas)
{
    const std::string good = *encodeGhost(ghostOf("Alice", 30000));
    for (const std::string& broken : {good.substr(0, good.size() - 3), "QELGHOST\x02" + good.substr(9),
                                      std::string("not a ghost at all\n")}) {
        const test::TempDirectory temp;
        const std::filesystem::path path = temp.path() / "best.ghost";
        temp.writeFile("best.ghost", broken);
        const GhostLoad load = loadGhost(temp.path());
        EXPECT_FALSE(load.ghost.has_value());
        EXPECT_EQ(load.warning, "WARNING: " + path.string() + " is not a ghost this game can read; no ghost is shown.");
        const GhostSave save = saveGhost(temp.path(), ghostOf("Bob", 1000));
        EXPECT_FALSE(save.saved);
        EXPECT_EQ(save.warning,
                  "WARNING: " + path.string() + " is not a ghost this game can read; this run's ghost is not kept.");
        EXPECT_EQ(bytesOf(path), broken);
    }

    const test::TempDirectory temp;
    temp.writeFile("plain-file", "");
    const std::filesystem::path underFile = temp.path() / "plain-file" / "qel";
    EXPECT_EQ(saveGhost(underFile, ghostOf("Bob", 1000)).warning,
              "WARNING: " + underFile.string() + " cannot be written; this run's ghost is not kept.");
}

}  // namespace
}  // namespace qel
