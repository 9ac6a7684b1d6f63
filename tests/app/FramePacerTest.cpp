// Frames paced where the swap does not wait: a steady beat of one refresh, never a rush.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace qel {
namespace {

TEST(FramePacer, WaitsOutTheRestOfEachRefreshAndStartsAfreshAfterALateFrame)
{
    struct Case {
        const char* what;
        double frameSeconds;
        std::vector<double> presentedAt;  // timer values after each frame
        std::vector<double> delays;       // what the pacer waits after each
    };
    const Case cases[] = {
        {"unpaced", 0.0, {0.0, 0.001, 0.002}, {0.0, 0.0, 0.0}},
        {"quick frames keep the beat", 0.02, {1.0, 1.005, 1.025}, {0.0, 0.015, 0.015}},
        {"a late frame starts the beat afresh, no rush after it", 0.02, {1.0, 1.005, 1.1, 1.101},
         {0.0, 0.015, 0.0, 0.019}},
        {"a frame right on its beat waits nothing", 0.02, {1.0, 1.02, 1.03}, {0.0, 0.0, 0.01}},
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.frameSeconds);
        for (std::size_t i = 0; i < c.presentedAt.size(); ++i) {
            EXPECT_NEAR(pacer.delayAfterFrame(c.presentedAt[i]), c.delays[i], 1e-9) << c.what << ", frame " << i;
        }
    }
}

}  // namespace
}  // namespace qel
