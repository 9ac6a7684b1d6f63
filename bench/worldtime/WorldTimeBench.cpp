// World-time benchmark: how fast the game's world runs against real time in the real game, at
// the game's window size and in a small one (a much higher frame rate). Meteor10 drifts along
// the tube's axis at 2 units a second from its start until it meets Meteor9; the drift probe,
// preloaded, notes where the game draws it and when. The ship is held at its start (free
// movement from the first frame) so that it never touches the meteor. A run may hold every
// frame back by a delay drawn from a range (the probe's QEL_FRAME_DELAY_MS), which makes the
// frames as long and as uneven as a busy machine does. Prints one Markdown table row per run:
//   qel-world-time-bench QEL PROBE RUN...
//   (RUN: WIDTHxHEIGHT, or WIDTHxHEIGHT:MIN-MAX for a delay of MIN to MAX ms a frame; run
//   inside an X server)
#include "support/ChildProcess.h"
#include "support/TempDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace qel::bench;
using qel::test::TempDirectory;

namespace {

constexpr double kDrift = 2.0;  // Meteor10's speed along -Z, units a second
// The stretch of its way the speed is measured on: after its first step, well before Meteor9
// (z = 45) stops it.
constexpr double kFrom = 49.9;
constexpr double kTo = 46.5;
// The game runs this long, the level's set-up included, then it is ended.
constexpr double kRunSeconds = 8.0;
const char* const kTitle = "qel-world-time";

struct Sample {
    double time;
    double z;
};

std::vector<Sample> readSamples(const std::string& path)
{
    std::vector<Sample> samples;
    std::ifstream in(path);
    Sample s{};
    while (in >> s.time >> s.z) {
        if (s.z < kFrom && s.z > kTo) {
            samples.push_back(s);
        }
    }
    return samples;
}

// The least-squares slope of place over time (units a second).
double slope(const std::vector<Sample>& samples)
{
    double t = 0, z = 0, tt = 0, tz = 0;
    for (const Sample& s : samples) {
        t += s.time;
        z += s.z;
        tt += s.time * s.time;
        tz += s.time * s.z;
    }
    const double n = static_cast<double>(samples.size());
    return (n * tz - t * z) / (n * tt - t * t);
}

// One game as `run` asks (a window size, and perhaps a frame delay); false when it drew too
// little of the drift to measure.
bool measure(const std::string& qel, const std::string& probe, const std::string& run)
{
    const std::size_t colon = run.find(':');
    const std::string size = run.substr(0, colon);
    const std::string delay = colon == std::string::npos ? "" : run.substr(colon + 1);
    const std::size_t x = size.find('x');
    TempDirectory folder;
    folder.writeFile("config/qel/settings.ini", "[window]\nwidth = " + size.substr(0, x) +
                                                    "\nheight = " + size.substr(x + 1) + "\ntitle = " + kTitle + "\n");
    const std::string drift = (folder.path() / "drift.txt").string();
    // Free movement from the first frame: the key waits in the window's queue while the level
    // is built.
    std::thread holdTheShip([] {
        const std::string command = std::string("xdotool search --sync --onlyvisible --name '^") + kTitle +
                                    "$' windowfocus --sync key i >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "world-time benchmark: the game's window did not take its key\n");
        }
    });
    std::vector<std::string> environment = {"LD_PRELOAD=" + probe, "QEL_DRIFT_FILE=" + drift,
                                            "XDG_CONFIG_HOME=" + (folder.path() / "config").string()};
    if (!delay.empty()) {
        environment.push_back("QEL_FRAME_DELAY_MS=" + delay);
    }
    runChild(qel, {}, environment, kRunSeconds);
    holdTheShip.join();

    const std::vector<Sample> samples = readSamples(drift);
    if (samples.size() < 10) {
        return false;
    }
    const double speed = -slope(samples);
    const double seconds = samples.back().time - samples.front().time;
    std::printf("| %s | %s | %.0f | %.3f units/s | %.1f %% |\n", size.c_str(),
                delay.empty() ? "none" : (delay + " ms").c_str(), (samples.size() - 1) / seconds, speed,
                100.0 * speed / kDrift);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: qel-world-time-bench QEL PROBE RUN...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        if (!measure(argv[1], argv[2], argv[i])) {
            std::fprintf(stderr, "world-time benchmark: too little of Meteor10's drift drawn at %s\n", argv[i]);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
