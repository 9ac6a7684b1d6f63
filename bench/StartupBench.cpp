// Start-up benchmark: from starting the real game to its first frame on screen (Mesa's shader
// cache warm), and the set-up's phases, each run in a fresh process (phase-run, level-run).
// Runs in the run directory inside an X server; prints Markdown table rows.
#include "startup/SetupPhases.h"
#include "support/ChildProcess.h"
#include "support/Statistics.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace qel::bench;

namespace {

const char* const kUsage =
    "usage: qel-startup-bench first-frame QEL PROBE CACHE_DIR RUNS\n"
    "       qel-startup-bench phases RUNS\n";

constexpr double kRunTimeout = 60.0;
// A run that could not reach the X server (it resets a fresh connection now and then) is
// started again, this many times at most.
constexpr int kAttempts = 3;


// Seconds from starting the game to its first presented frame; negative when it never got there.
double firstFrameSeconds(const std::string& qel, const std::string& probe, const std::string& cacheDir)
{
    const std::string stampFile = "/tmp/qel-first-frame-" + std::to_string(getpid());
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        std::remove(stampFile.c_str());
        const ChildResult run = runChild(qel, {},
                                         {"MESA_SHADER_CACHE_DIR=" + cacheDir, "LD_PRELOAD=" + probe,
                                          "QEL_FIRST_FRAME_FILE=" + stampFile},
                                         kRunTimeout);
        double shownAt = 0.0;
        std::ifstream stamp(stampFile);
        if (run.exitCode == 0 && stamp >> shownAt) {
            std::remove(stampFile.c_str());
            return shownAt - run.startedAt;
        }
    }
    return -1.0;
}

int firstFrame(const std::string& qel, const std::string& probe, const std::string& cacheDir, int runs)
{
    // The first run fills the shader cache; it is not counted.
    if (firstFrameSeconds(qel, probe, cacheDir) < 0) {
        std::fprintf(stderr, "start-up benchmark: the game showed no frame\n");
        return 1;
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const double seconds = firstFrameSeconds(qel, probe, cacheDir);
        if (seconds < 0) {
            std::fprintf(stderr, "start-up benchmark: the game showed no frame\n");
            return 1;
        }
        ms.push_back(seconds * 1000.0);
    }
    std::printf("| process start to first presented frame | %.0f | %.0f | %.0f |\n", median(ms), quantile(ms, 0.0),
                quantile(ms, 1.0));
    return 0;
}

// Runs this program again with `mode`, in a fresh process, and returns what it printed.
std::string runSelf(const std::string& self, const std::string& mode)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const ChildResult run = runChild(self, {mode}, {}, kRunTimeout);
        if (run.exitCode == 0) {
            return run.output;
        }
    }
    std::fprintf(stderr, "start-up benchmark: %s failed\n", mode.c_str());
    std::exit(1);
}

// Medians over `runs` fresh processes, per piece, then per phase (the sum of its pieces).
int phases(const std::string& self, int runs)
{
    std::vector<std::string> order;
    std::map<std::string, std::string> phaseOf;
    std::map<std::string, std::vector<double>> pieceMs;
    std::vector<double> levelMs;
    for (int i = 0; i < runs; ++i) {
        std::istringstream lines(runSelf(self, "phase-run"));
        std::string phase;
        std::string piece;
        std::string ms;
        while (std::getline(lines, phase, '\t') && std::getline(lines, piece, '\t') && std::getline(lines, ms)) {
            if (pieceMs.count(piece) == 0) {
                order.push_back(piece);
                phaseOf[piece] = phase;
            }
            pieceMs[piece].push_back(std::stod(ms));
        }
        levelMs.push_back(std::stod(runSelf(self, "level-run")));
    }
    std::map<std::string, double> phaseMs;
    std::vector<std::string> phaseOrder;
    double total = 0.0;
    for (const std::string& piece : order) {
        const double ms = median(pieceMs[piece]);
        std::printf("| piece | %s | %s | %.1f |\n", phaseOf[piece].c_str(), piece.c_str(), ms);
        if (phaseMs.count(phaseOf[piece]) == 0) {
            phaseOrder.push_back(phaseOf[piece]);
        }
        phaseMs[phaseOf[piece]] += ms;
        total += ms;
    }
    for (const std::string& phase : phaseOrder) {
        std::printf("| phase | %s | | %.1f |\n", phase.c_str(), phaseMs[phase]);
    }
    std::printf("| total | all pieces | | %.1f |\n", total);
    std::printf("| total | the level built whole (Game's constructor) | | %.1f |\n", median(levelMs));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "first-frame") {
        return firstFrame(args[1], args[2], args[3], std::atoi(args[4].c_str()));
    }
    if (args.size() == 2 && args[0] == "phases") {
        return phases("/proc/self/exe", std::atoi(args[1].c_str()));
    }
    if (args.size() == 1 && args[0] == "phase-run") {
        for (const PhaseTime& time : runSetupPhases()) {
            std::printf("%s\t%s\t%.3f\n", time.phase.c_str(), time.piece.c_str(), time.ms);
        }
        return 0;
    }
    if (args.size() == 1 && args[0] == "level-run") {
        std::printf("%.3f\n", timeWholeLevel());
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
