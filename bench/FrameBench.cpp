// Frame benchmark: the real game's frames (Game::runFrame) in a view of FrameViews against
// the floor program run in turn; the same frame pass by pass; what its frames ask of GL (with
// the GL call counter preloaded); a view's first frame saved as a picture. The last two may show
// a best run's ghost in the view. Runs in the run directory inside an X server; prints Markdown
// table rows.
#include "effects/NoiseImage.h"
#include "frame/FrameCounts.h"
#include "frame/FramePasses.h"
#include "frame/FrameViews.h"
#include "support/BenchGame.h"
#include "support/ChildProcess.h"
#include "support/Clocks.h"
#include "support/Statistics.h"

#include <GL/glew.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace qel;
using namespace qel::bench;

namespace {

const char* const kUsage =
    "usage: qel-frame-bench measure VIEW FLOOR_PROGRAM ROUNDS FRAMES\n"
    "       qel-frame-bench passes VIEW FRAMES\n"
    "       qel-frame-bench picture VIEW PNG [ghost]\n"
    "       qel-frame-bench counts VIEW FRAMES [ghost]   (with libqel-gl-counter.so preloaded)\n";

// Frames before any counting: the driver builds its shader variants on first use.
constexpr int kWarmUpFrames = 60;
// The burst of the pass benchmark starts again after this many frames.
constexpr int kBurstFrames = 120;


std::vector<double> parseTimes(const std::string& text)
{
    std::vector<double> times;
    std::istringstream lines(text);
    double ms = 0.0;
    while (lines >> ms) {
        times.push_back(ms);
    }
    return times;
}

std::vector<double> gameFrames(Game& game, int frames)
{
    std::vector<double> times;
    double last = monotonicSeconds();
    for (int i = 0; i < frames; ++i) {
        game.runFrame();
        const double now = monotonicSeconds();
        times.push_back((now - last) * 1000.0);
        last = now;
    }
    return times;
}

// Steady frames after the opening hit: rounds of the floor program's frames, then as many of the
// game's; each round gives its own ratios, so a machine that speeds up or slows down between
// rounds moves both sides.
int measure(const FrameView& view, const std::string& floorProgram, int rounds, int frames)
{
    BenchGame bench;
    view.place(bench.game());
    gameFrames(bench.game(), kWarmUpFrames);
    if (!hitMeteorInView(bench)) {
        std::fprintf(stderr, "frame benchmark: no meteor in view to hit\n");
        return 1;
    }
    const double hit = monotonicSeconds();
    while (monotonicSeconds() - hit < kSparksGoneSeconds) {
        bench.game().runFrame();
    }
    std::vector<double> game;
    std::vector<double> floor;
    std::vector<double> medianRatios;
    std::vector<double> tailRatios;
    double processorTime = 0.0;
    for (int round = 0; round < rounds; ++round) {
        const ChildResult child = runChild(floorProgram, {std::to_string(frames)}, {}, 120.0);
        const std::vector<double> floorRound = parseTimes(child.output);
        if (child.exitCode != 0 || floorRound.empty()) {
            std::fprintf(stderr, "frame benchmark: the floor program failed\n");
            return 1;
        }
        const double processorBefore = processorSeconds();
        const std::vector<double> gameRound = gameFrames(bench.game(), frames);
        processorTime += processorSeconds() - processorBefore;
        medianRatios.push_back(median(gameRound) / median(floorRound));
        tailRatios.push_back(quantile(gameRound, 0.95) / median(floorRound));
        game.insert(game.end(), gameRound.begin(), gameRound.end());
        floor.insert(floor.end(), floorRound.begin(), floorRound.end());
    }
    std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.1f | %.1f | %.2f |\n", view.name, median(game),
                quantile(game, 0.95), median(floor), quantile(floor, 0.95), median(medianRatios),
                median(tailRatios), 1000.0 * processorTime / static_cast<double>(game.size()));
    return 0;
}

int passes(const FrameView& view, int frames)
{
    BenchGame bench;
    view.place(bench.game());
    gameFrames(bench.game(), kWarmUpFrames);
    FramePasses frame(bench, kBurstFrames);
    std::vector<std::vector<double>> wall(kPassCount);
    std::vector<std::vector<double>> processor(kPassCount);
    double last = monotonicSeconds();
    for (int i = 0; i < frames + kWarmUpFrames; ++i) {
        const double now = monotonicSeconds();
        const PassTimes times = frame.run(static_cast<float>(now - last));
        last = now;
        for (std::size_t p = 0; i >= kWarmUpFrames && p < kPassCount; ++p) {
            wall[p].push_back(times.wall[p]);
            processor[p].push_back(times.processor[p]);
        }
    }
    double wallTotal = 0.0;
    double processorTotal = 0.0;
    for (std::size_t p = 0; p < kPassCount; ++p) {
        wallTotal += median(wall[p]);
        processorTotal += median(processor[p]);
    }
    for (std::size_t p = 0; p < kPassCount; ++p) {
        std::printf("| %s | %s | %.2f | %.2f | %.0f %% |\n", view.name, passName(static_cast<Pass>(p)),
                    median(wall[p]), median(processor[p]), 100.0 * median(processor[p]) / processorTotal);
    }
    std::printf("| %s | sum | %.2f | %.2f | |\n", view.name, wallTotal, processorTotal);
    return 0;
}

// The first frame after the level is built: its clock has not run yet, so nothing has moved.
// The noise colours, which the game draws from the time of day, are set to fixed ones.
int picture(const FrameView& view, const std::string& png, bool ghostShown)
{
    BenchGame bench(ghostShown ? std::optional<Ghost>(parkedGhost(view)) : std::nullopt);
    const std::vector<std::uint8_t> noise =
        paintNoiseImage(noiseImageValues(PerlinNoise(237)), {40, 90, 200}, {230, 200, 60});
    glBindTexture(GL_TEXTURE_2D, bench.level().noiseTexture->getHandle());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kNoiseImageSize, kNoiseImageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 noise.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    view.place(bench.game());
    bench.game().runFrame();

    const int width = bench.settings().width;
    const int height = bench.settings().height;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(png.c_str(), width, height, 4, pixels.data(), width * 4) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const FrameView* view = findFrameView(args[1]);
    if (view == nullptr) {
        std::fprintf(stderr, "frame benchmark: no view %s\n", args[1].c_str());
        return 2;
    }
    if (args[0] == "measure" && args.size() == 5) {
        return measure(*view, args[2], std::atoi(args[3].c_str()), std::atoi(args[4].c_str()));
    }
    // Counts and pictures may show the parked ghost.
    const bool ghostShown = args.size() == 4 && args[3] == "ghost";
    if (args[0] == "passes" && args.size() == 3) {
        return passes(*view, std::atoi(args[2].c_str()));
    }
    if (args[0] == "counts" && (args.size() == 3 || ghostShown)) {
        return countFrames(*view, std::atoi(args[2].c_str()), ghostShown);
    }
    if (args[0] == "picture" && (args.size() == 3 || ghostShown)) {
        return picture(*view, args[2], ghostShown);
    }
    std::fputs(kUsage, stderr);
    return 2;
}
