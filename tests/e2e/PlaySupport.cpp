/*
 * Measures pictures of the game and drives the running game for the end-to-end tests. The picture
 * functions reduce a Screenshot to a count, a shift or a yes or no, and waitForPicture photographs
 * the game repeatedly until a caller's condition holds or time runs out. The input functions send
 * keys and mouse motion in real time, so how far something flies depends on how long its key is
 * held.
 */
#include "PlaySupport.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace qel::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLifeRowMiddle = 35;
// The largest mouse step sent at once: the pointer starts in the window's centre and must not
// reach the screen's edge.
constexpr int kLargestMouseStep = 300;
constexpr double kDegreesPerPixel = 0.05;

void pause(double seconds)
{
    std::this_thread::sleep_for(Seconds(seconds));
}

}  // namespace

int pixelsNear(const Screenshot& shot, const Region& region, glm::ivec3 colour, int tolerance)
{
    return shot.count(region, [&](glm::ivec3 c) { return near(c, colour, tolerance); });
}

int heartsShown(const Screenshot& shot)
{
    int runs = 0;
    bool inside = false;
    for (int x = kHeartRow.left; x < kHeartRow.right; ++x) {
        const bool heart = near(shot.at(x, kLifeRowMiddle), kHeartColour, 40);
        // Counts only the step from background into heart colour, so a heart many pixels wide adds
        // one: off, on, on, off, on gives 2.
        runs += heart && !inside ? 1 : 0;
        inside = heart;
    }
    return runs;
}

int fieryPixels(const Screenshot& shot, const Region& region)
{
    return shot.count(region, [](glm::ivec3 c) { return c.r > 180 && c.g > 50 && c.b < 110 && c.r > c.g + 40; });
}

// Tries every second shift from -limit to limit and returns the one with the smallest mean grey
// difference; a positive result means the picture moved right. The limit must stay below the
// region's width, because a shift without overlap has no samples and a mean of 0.
int horizontalShift(const Screenshot& before, const Screenshot& after, const Region& region, int limit)
{
    auto grey = [](glm::ivec3 c) { return c.r + c.g + c.b; };
    int best = 0;
    double bestDifference = -1.0;
    for (int shift = -limit; shift <= limit; shift += 2) {
        double difference = 0.0;
        long samples = 0;
        for (int y = region.top; y < region.bottom; y += 4) {
            for (int x = std::max(region.left, region.left - shift); x < std::min(region.right, region.right - shift);
                 x += 4) {
                difference += std::abs(grey(after.at(x + shift, y)) - grey(before.at(x, y)));
                ++samples;
            }
        }
        // The overlap shrinks as the shift grows, so means are compared rather than sums.
        difference /= static_cast<double>(std::max(samples, 1L));
        if (bestDifference < 0.0 || difference < bestDifference) {
            bestDifference = difference;
            best = shift;
        }
    }
    return best;
}

bool showsWinScreen(const Screenshot& shot)
{
    const glm::vec3 m = shot.mean(shot.whole());
    return m.b > m.r && m.b > 40.0f;
}

bool showsGameOverScreen(const Screenshot& shot)
{
    const glm::vec3 m = shot.mean(shot.whole());
    // The floor of 25 keeps a nearly black picture from passing on its ratio alone: a red of 3
    // against a blue of 1 is not enough.
    return m.r > 2.0f * m.b && m.r > 25.0f;
}

std::filesystem::path shotFile(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::path(QEL_RUN_DIR).parent_path() / "test-output" / "e2e";
    std::filesystem::create_directories(folder);
    return folder / (name + ".png");
}

std::optional<Screenshot> waitForPicture(GameProcess& game, const std::string& name,
                                         const std::function<bool(const Screenshot&)>& test, Seconds timeout)
{
    const std::filesystem::path file = shotFile(name);
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // Each round overwrites the same file, so the last picture taken stays on disk. A failed
        // capture ends the wait early, while a file that does not load is simply tried again.
        if (!game.screenshot(file)) {
            break;
        }
        std::optional<Screenshot> shot = Screenshot::load(file);
        if (shot && test(*shot)) {
            return shot;
        }
        pause(0.1);
    }
    return std::nullopt;
}

std::optional<Screenshot> waitForFirstFrame(GameProcess& game, const std::string& name)
{
    if (game.waitForWindow(kStartTimeout).empty()) {
        return std::nullopt;
    }
    return waitForPicture(game, name, [](const Screenshot& s) { return heartsShown(s) > 0; }, kStartTimeout);
}

void hold(GameProcess& game, const std::string& key, double seconds)
{
    game.keyDown(key);
    pause(seconds);
    game.keyUp(key);
}

// Positive degrees move the mouse left: 20 degrees become -400 pixels, sent as -300 and then -100.
void turn(GameProcess& game, double degrees)
{
    int pixels = static_cast<int>(std::lround(-degrees / kDegreesPerPixel));
    while (pixels != 0) {
        const int step = std::max(-kLargestMouseStep, std::min(kLargestMouseStep, pixels));
        game.moveMouse(step, 0);
        pixels -= step;
    }
}

void flyTheLowerLeftLane(GameProcess& game)
{
    game.pressKey("i");  // free movement: the ship stops
    pause(2.0);          // the meteor drifting along the axis moves out of the way
    game.moveMouse(0, 300);  // nose down by 15 degrees
    hold(game, "w", 0.23);
    // Undoes the dive's pitch exactly, so the ship is level again before it slides sideways.
    game.moveMouse(0, -300);
    hold(game, "a", 0.16);
    game.pressKey("p");  // pulled forward again
}

void lookAtTheBillboard(GameProcess& game)
{
    // The debug camera starts at (-12, 0, 0) facing +X; the billboard stands at (-7, 0, -50).
    game.pressKey("o");
    turn(game, 90.0);       // now facing -Z
    hold(game, "d", 1.0);   // to x = -7
    hold(game, "s", 1.0);   // back to z = 5
    game.moveMouse(0, -60);  // raise the view by 3 degrees: ball and screens in the middle
}

}  // namespace qel::test
