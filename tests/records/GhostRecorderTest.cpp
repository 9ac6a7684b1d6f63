// The recorder: whatever the frame rate, at most 60 poses a second of run clock, the first and
// the final pose always kept, nothing after the run's end.
#include "records/GhostRecorder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qel {
namespace {

const glm::quat kLevel{1.0f, 0.0f, 0.0f, 0.0f};

// Records a run of `seconds` at the frame times `frameSeconds` gives frame by frame, the ship
// at x = the clock, then finishes it.
template <typename FrameSeconds>
GhostRecorder recordRun(double seconds, FrameSeconds frameSeconds)
{
    GhostRecorder recorder;
    double clock = 0.0;
    for (int frame = 0; clock < seconds; ++frame) {
        recorder.record(clock, {clock, 0.0f, 0.0f}, kLevel);
        clock += frameSeconds(frame);
    }
    recorder.finish(clock, {clock, 0.0f, 0.0f}, kLevel);
    return recorder;
}

TEST(GhostRecorder, KeepsAtMostSixtyPosesASecondWhateverTheFrameRate)
{
    struct Case {
        const char* what;
        double (*frameSeconds)(int frame);
        std::size_t fewest;  // poses a 10 s run keeps at least
        std::size_t most;
    };
    const Case cases[] = {
        {"30 frames a second: every frame", [](int) { return 1.0 / 30.0; }, 301, 302},
        {"60 frames a second", [](int) { return 1.0 / 60.0; }, 301, 602},
        {"144 frames a second", [](int) { return 1.0 / 144.0; }, 480, 602},
        {"1000 frames a second", [](int) { return 0.001; }, 550, 602},
        {"uneven frames: one kept in every 38 ms", [](int frame) { return frame % 3 == 0 ? 0.03 : 0.004; }, 264, 602},
    };
    for (const Case& c : cases) {
        const GhostRecorder recorder = recordRun(10.0, c.frameSeconds);
        const std::vector<GhostPose>& poses = recorder.poses();
        ASSERT_GE(poses.size(), c.fewest) << c.what;
        EXPECT_LE(poses.size(), c.most) << c.what;
        EXPECT_EQ(poses.front().clock, 0.0f) << c.what;
        EXPECT_GE(poses.back().clock, 10.0f - 1e-3f) << c.what;
        EXPECT_EQ(poses.back().position.x, poses.back().clock) << c.what;  // the final pose
        // Every pose kept along the way at least 1/60 s after the one before.
        for (std::size_t i = 1; i + 1 < poses.size(); ++i) {
            EXPECT_GE(poses[i].clock - poses[i - 1].clock, 1.0f / 60.0f - 1e-5f) << c.what << ", pose " << i;
        }
    }
}

TEST(GhostRecorder, EndsWithTheFinalPoseAndStartsAfresh)
{
    GhostRecorder recorder;
    recorder.record(0.0, {0, 0, 0}, kLevel);
    recorder.record(0.01, {1, 0, 0}, kLevel);  // too soon: passed over
    recorder.record(0.02, {2, 0, 0}, {2.0f, 0.0f, 0.0f, 0.0f});
    recorder.finish(0.02, {3, 0, 0}, kLevel);  // the clock of the last pose: takes its place
    recorder.record(1.0, {4, 0, 0}, kLevel);   // after the end: passed over
    ASSERT_EQ(recorder.poses().size(), 2u);
    EXPECT_EQ(recorder.poses()[1].position.x, 3.0f);

    recorder.reset();
    recorder.record(5.0, {0, 0, 0}, {2.0f, 0.0f, 0.0f, 0.0f});
    recorder.finish(5.5, {1, 0, 0}, kLevel);
    ASSERT_EQ(recorder.poses().size(), 2u);
    // Orientations are kept at unit length, as the ghost file wants them.
    EXPECT_EQ(recorder.poses()[0].orientation, kLevel);

    const Ghost ghost = recorder.ghost("Alice", 5500);
    EXPECT_EQ(ghost.playerName, "Alice");
    EXPECT_EQ(ghost.milliseconds, 5500u);
    EXPECT_EQ(ghost.poses.size(), 2u);
}

TEST(GhostRecorder, StopsAtTheMostPosesAGhostHolds)
{
    const GhostRecorder recorder = recordRun(700.0, [](int) { return 1.0 / 60.0 + 1e-6; });
    ASSERT_EQ(recorder.poses().size(), kMaxGhostPoses);
    // The final pose takes the last place.
    EXPECT_NEAR(recorder.poses().back().clock, 700.0f, 0.02f);
}

}  // namespace
}  // namespace qel
