// Playing a ghost back: positions interpolated linearly and orientations by slerp between the
// two poses around the clock, the first pose before the run and the last after it.
#include "records/GhostTrack.h"

#include <gtest/gtest.h>

namespace qel {
namespace {

glm::quat aboutY(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The angle between two orientations, in degrees, whichever sign each has.
float degreesBetween(const glm::quat& a, const glm::quat& b)
{
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

TEST(GhostTrack, InterpolatesBetweenPosesAndHoldsTheEnds)
{
    // The second orientation is stored with its sign turned: the same rotation, which slerp must
    // reach the short way.
    const GhostTrack track({"Alice", 3000,
                            {{1.0f, {0, 0, 0}, aboutY(0)},
                             {2.0f, {10, 0, 0}, -aboutY(90)},
                             {2.0f, {10, 0, 0}, aboutY(90)},
                             {3.0f, {10, 20, 0}, aboutY(90)}}});
    struct Case {
        double clock;
        glm::vec3 position;
        float degrees;  // about Y
    };
    const Case cases[] = {
        {-5.0, {0, 0, 0}, 0},     {0.0, {0, 0, 0}, 0},      {1.0, {0, 0, 0}, 0},
        {1.25, {2.5f, 0, 0}, 22.5f}, {1.5, {5, 0, 0}, 45},    {2.0, {10, 0, 0}, 90},
        {2.75, {10, 15, 0}, 90},  {3.0, {10, 20, 0}, 90},   {100.0, {10, 20, 0}, 90},
    };
    for (const Case& c : cases) {
        const GhostPose pose = track.poseAt(c.clock);
        EXPECT_FLOAT_EQ(pose.clock, static_cast<float>(c.clock));
        EXPECT_NEAR(glm::distance(pose.position, c.position), 0.0f, 1e-5f) << c.clock;
        EXPECT_NEAR(degreesBetween(pose.orientation, aboutY(c.degrees)), 0.0f, 0.05f) << c.clock;
        EXPECT_NEAR(glm::length(pose.orientation), 1.0f, 1e-5f) << c.clock;
    }
}

TEST(GhostTrack, ASinglePoseStandsStill)
{
    const GhostTrack track({"Alice", 0, {{0.0f, {1, 2, 3}, aboutY(30)}}});
    for (double clock : {-1.0, 0.0, 7.0}) {
        EXPECT_EQ(track.poseAt(clock).position, glm::vec3(1, 2, 3));
    }
}

}  // namespace
}  // namespace qel
