// Memory benchmark: the real game played from start to end screen with nobody at the keys,
// and the largest resident set it reached. Runs in the run directory inside an X server and
// prints a Markdown table row:   qel-memory-bench QEL CACHE_DIR
#include "support/ChildProcess.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace qel::bench;

namespace {

// The flight through the tube takes about 21 s, the end screen 3 s.
constexpr double kGameTimeout = 120.0;
constexpr int kAttempts = 3;

int countLines(const std::string& output, const std::string& start)
{
    int count = 0;
    for (std::size_t at = output.find(start); at != std::string::npos; at = output.find(start, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qel-memory-bench QEL CACHE_DIR\n");
        return 2;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const ChildResult run =
            runChild(argv[1], {}, {std::string("MESA_SHADER_CACHE_DIR=") + argv[2]}, kGameTimeout);
        // The X server now and then refuses a fresh connection: the game then ends at once.
        if (run.exitCode != 0 || run.output.find("ERROR: ") != std::string::npos) {
            continue;
        }
        const int hits = countLines(run.output, "Spaceship collided with: ");
        const bool won = run.output.find("Spaceship entered Goal") != std::string::npos;
        std::printf("| peak resident memory of a whole game | %.0f MiB | meteors hit: %d, %s |\n",
                    static_cast<double>(run.peakResidentKiB) / 1024.0, hits, won ? "goal reached" : "game over");
        return 0;
    }
    std::fprintf(stderr, "memory benchmark: the game did not play to its end\n");
    return 1;
}
