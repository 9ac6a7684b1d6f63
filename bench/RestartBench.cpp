// Restart benchmark: runs of the real game in one process, each a few frames with a hit on a
// meteor in view (so a burst is made, and dropped by the new run), then a new run as R starts
// one. Times each new run (Game::startNewRun: from R handled to the new run's first frame,
// drawing excluded) and checks that the runs hold their resources: GL objects, physics bodies
// and open files the same after every run from the second on, peak resident memory within
// kPeakGrowthMiB. Needs libqel-gl-counter.so preloaded and the run directory as working
// directory inside an X server; prints Markdown table rows, exits with 1 when a figure moved.
//   qel-restart-bench RUNS FRAMES
#include "frame/FrameViews.h"
#include "restart/RunResources.h"
#include "support/BenchGame.h"
#include "support/Clocks.h"
#include "support/Statistics.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace qel;
using namespace qel::bench;

namespace {

// How far the peak resident memory may rise after the second run over all the others.
constexpr double kPeakGrowthMiB = 5.0;
// The run whose figures every later one is held to: the first warms the driver up.
constexpr int kHeldFromRun = 2;

// One figure of RunResources and how far it may rise above its value after kHeldFromRun; a
// figure that may not change at all has 0 and must stay exactly the same.
struct Figure {
    std::string name;
    std::function<double(const RunResources&)> value;
    double allowedGrowth;
    bool checked;  // false: shown, not held to anything
};

std::vector<Figure> figures()
{
    std::vector<Figure> list;
    for (int kind = 0; kind < QEL_GL_OBJECT_KINDS; ++kind) {
        list.push_back({std::string("GL ") + kQelGlObjectKindNames[kind] + " alive",
                        [kind](const RunResources& r) { return static_cast<double>(r.glAlive[kind]); }, 0.0, true});
    }
    list.push_back({"GL buffers created in all (each run's burst makes its own)",
                    [](const RunResources& r) { return static_cast<double>(r.glCreated[QEL_GL_BUFFERS]); }, 0.0,
                    false});
    list.push_back({"physics scene's bodies",
                    [](const RunResources& r) { return static_cast<double>(r.sceneBodies); }, 0.0, true});
    list.push_back({"Bullet world's collision objects",
                    [](const RunResources& r) { return static_cast<double>(r.bulletObjects); }, 0.0, true});
    list.push_back({"open files (/proc/self/fd)",
                    [](const RunResources& r) { return static_cast<double>(r.openFiles); }, 0.0, true});
    list.push_back({"peak resident memory (MiB)", [](const RunResources& r) { return r.peakResidentMiB; },
                    kPeakGrowthMiB, true});
    list.push_back({"resident memory now (MiB)", [](const RunResources& r) { return r.residentMiB; }, 0.0, false});
    return list;
}

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value == std::floor(value) ? "%.0f" : "%.1f", value);
    return text;
}

// The figure's verdict over the runs from kHeldFromRun on; false when it moved further than
// allowed.
bool judge(const Figure& figure, const std::vector<RunResources>& afterRun, std::string& verdict)
{
    const double held = figure.value(afterRun[kHeldFromRun - 1]);
    if (!figure.checked) {
        verdict = "";
        return true;
    }
    for (std::size_t run = kHeldFromRun; run < afterRun.size(); ++run) {
        const double value = figure.value(afterRun[run]);
        const bool moved = figure.allowedGrowth == 0.0 ? value != held : value - held > figure.allowedGrowth;
        if (moved) {
            verdict = "NOT held: " + number(value) + " after run " + std::to_string(run + 1);
            return false;
        }
    }
    verdict = figure.allowedGrowth == 0.0 ? "the same from run " + std::to_string(kHeldFromRun) + " on"
                                          : "+" + number(figure.value(afterRun.back()) - held) + " MiB (at most " +
                                                number(figure.allowedGrowth) + ")";
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[1]) < kHeldFromRun || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: qel-restart-bench RUNS FRAMES   (RUNS >= %d, FRAMES >= 1)\n", kHeldFromRun);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int frames = std::atoi(argv[2]);
    const QelGlCounterReadObjects readObjects = findObjectCounter();
    if (readObjects == nullptr) {
        std::fprintf(stderr, "restart benchmark: needs libqel-gl-counter.so preloaded (LD_PRELOAD)\n");
        return 2;
    }

    BenchGame bench;
    std::vector<double> restartMs;
    std::vector<RunResources> afterRun;
    for (int run = 0; run < runs; ++run) {
        if (!hitMeteorInView(bench)) {
            std::fprintf(stderr, "restart benchmark: no meteor in view to hit\n");
            return 1;
        }
        for (int frame = 0; frame < frames; ++frame) {
            bench.game().runFrame();
        }
        if (bench.game().currentRun().explosions.empty()) {
            std::fprintf(stderr, "restart benchmark: the hit made no burst\n");
            return 1;
        }
        const double start = monotonicSeconds();
        bench.game().startNewRun();
        restartMs.push_back((monotonicSeconds() - start) * 1000.0);
        afterRun.push_back(takeRunResources(readObjects, bench.physics()));
    }

    std::printf("| a new run: R handled to the new run's first frame (Game::startNewRun), %d runs of %d frames | "
                "%.1f | %.1f | %.1f |\n",
                runs, frames, median(restartMs), quantile(restartMs, 0.0), quantile(restartMs, 1.0));
    bool held = true;
    for (const Figure& figure : figures()) {
        std::string verdict;
        held = judge(figure, afterRun, verdict) && held;
        std::printf("| %s | %s | %s | %s | %s |\n", figure.name.c_str(), number(figure.value(afterRun.front())).c_str(),
                    number(figure.value(afterRun[kHeldFromRun - 1])).c_str(),
                    number(figure.value(afterRun.back())).c_str(), verdict.c_str());
    }
    return held ? 0 : 1;
}
