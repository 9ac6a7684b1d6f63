// GameFixture: the real game in-process on the GL tests' hidden window, its level built from the
// build's run directory, its frames timed by a clock the test steps by hand, and its best times
// and ghost kept in a folder of the test's own.
#pragma once

#include "app/Game.h"
#include "game/Controls.h"
#include "game/PhysicsWorld.h"
#include "game/Settings.h"
#include "scene/ContactReportCallback.h"
#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <memory>

namespace qel::test {

class GameFixture : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        cwd = std::make_unique<ScopedWorkingDirectory>(QEL_RUN_DIR);
        ASSERT_EQ(physics.createCore(), "");
        ASSERT_EQ(physics.createScene(report), "");
        game = std::make_unique<Game>(window(), Settings{}, physics, report, records.path(), [this] { return now; });
    }
    void TearDown() override
    {
        game.reset();
        physics.release();
        controls() = Controls();
        cwd.reset();
        GlTest::TearDown();
    }

    // One frame of the game's loop, ending `seconds` after the last.
    void playFrame(double seconds)
    {
        now += seconds;
        game->runFrame();
    }

    // Plays frames of `seconds` until `done` or `limit` frames; true when `done` came. By
    // default the longest frame the world takes whole, a quarter of a second in four chunks,
    // which plays the run in the fewest frames.
    template <typename Done>
    bool playUntil(Done done, double seconds = FrameTiming::kMaxFrameSeconds, int limit = 1000)
    {
        for (int frame = 0; frame < limit && !done(); ++frame) {
            playFrame(seconds);
        }
        return done();
    }

    Level& level() { return game->getLevel(); }
    const qel::Run& current() { return game->currentRun(); }

    double now = 1000.0;
    TempDirectory records;  // the game's best times and ghost
    std::unique_ptr<ScopedWorkingDirectory> cwd;
    ContactReportCallback report;
    PhysicsWorld physics;
    std::unique_ptr<Game> game;
};

}  // namespace qel::test
