#include "support/PlaySupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <regex>
#include <thread>

namespace qel::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLifeRowMiddle = 35;
// The end screens fill the window, each with its title across the top: "YOU WIN!" in dark gold
// on blue, "GAME OVER" in dark red on a darker red. About 12 000 and 6 500 pixels of the title's
// colour; play has none of either there, sparks and all.
const Region kEndTitle{0, 0, 800, 150};
const glm::ivec3 kWinTitleColour(128, 108, 26);
const glm::ivec3 kGameOverTitleColour(118, 15, 12);
constexpr int kEndTitlePixels = 3000;
// The largest mouse step sent at once, as a hand would move it.
constexpr int kLargestMouseStep = 300;
// How long a held key waits at most for the picture to show it.
const Seconds kHoldSeen(10);
// Pixels below the HUD that must change for a held key to count as seen.
constexpr int kHoldChangedPixels = 500;
constexpr double kDegreesPerPixel = 0.05;
// The first meteor of the lane, (-0.8, -0.3, 40.5), seen from the ship's start (0, 0, 53): 3.66
// degrees to the left and 1.37 down, reached after 12.5 units at 5 units a second.
constexpr int kLaneAimRight = -73;
constexpr int kLaneAimDown = 27;
constexpr double kIntoTheLane = 2.5;
// The passes along the lane: 60 units forward, from z = 40.5 to z = -19.5 at most, and 70
// back. The meteors the ship slides around shorten a pass, never lengthen it, so the ship stays
// short of the goal at z = -50 unless a pass back is cut short by 40 units. A pass back that
// outruns those forward takes the ship out of the tube's entrance: it ends once the chase camera,
// 12 units behind the ship, sees the sky around the entrance fill most of the picture (this many
// dark pixels below the HUD: the ship about 10 units out, a look every few tenths of a second).
constexpr double kForwardPass = 12.0;
constexpr double kBackPass = 14.0;
constexpr int kOutsideTheTube = 200000;
constexpr double kLookOutside = 0.3;
// On its passes the ship also sweeps the tube from side to side, so that it does not keep to
// one line where a meteor it pushes ahead of it, or the wall, is all it touches: 3.5 units a
// sweep, from the lane or one wall to the other (the ship's centre keeps 1.7 from the axis).
const char* const kSweepKeys[2] = {"d", "a"};
constexpr double kWallToWall = 0.7;
const char* const kHitLine = "Spaceship collided with: ";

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
        runs += heart && !inside ? 1 : 0;
        inside = heart;
    }
    return runs;
}

int fieryPixels(const Screenshot& shot, const Region& region)
{
    return shot.count(region, [](glm::ivec3 c) { return c.r > 180 && c.g > 50 && c.b < 110 && c.r > c.g + 40; });
}

// The shift along `axis` ((1, 0): sideways, (0, 1): up and down) under which the region of
// `after` agrees best with that of `before`.
int shiftAlong(const Screenshot& before, const Screenshot& after, const Region& region, int limit, glm::ivec2 axis)
{
    if (!before.holds(region) || !after.holds(region)) {
        return 0;
    }
    auto grey = [](glm::ivec3 c) { return c.r + c.g + c.b; };
    int best = 0;
    double bestDifference = -1.0;
    for (int shift = -limit; shift <= limit; shift += 2) {
        const glm::ivec2 offset = axis * shift;
        double difference = 0.0;
        long samples = 0;
        for (int y = std::max(region.top, region.top - offset.y); y < std::min(region.bottom, region.bottom - offset.y);
             y += 4) {
            for (int x = std::max(region.left, region.left - offset.x);
                 x < std::min(region.right, region.right - offset.x); x += 4) {
                difference += std::abs(grey(after.at(x + offset.x, y + offset.y)) - grey(before.at(x, y)));
                ++samples;
            }
        }
        difference /= static_cast<double>(std::max(samples, 1L));
        if (bestDifference < 0.0 || difference < bestDifference) {
            bestDifference = difference;
            best = shift;
        }
    }
    return best;
}

int horizontalShift(const Screenshot& before, const Screenshot& after, const Region& region, int limit)
{
    return shiftAlong(before, after, region, limit, {1, 0});
}

int verticalShift(const Screenshot& before, const Screenshot& after, const Region& region, int limit)
{
    return shiftAlong(before, after, region, limit, {0, 1});
}

// The end picture above the band of lines along the bottom of an end screen.
Region abovePictureBand(const Screenshot& shot)
{
    return {0, 0, shot.width(), shot.height() * 3 / 5};
}

bool showsWinScreen(const Screenshot& shot)
{
    const glm::vec3 m = shot.mean(abovePictureBand(shot));
    return pixelsNear(shot, kEndTitle, kWinTitleColour) > kEndTitlePixels && m.b > m.r;
}

bool showsGameOverScreen(const Screenshot& shot)
{
    const glm::vec3 m = shot.mean(abovePictureBand(shot));
    return pixelsNear(shot, kEndTitle, kGameOverTitleColour) > kEndTitlePixels && m.r > 2.0f * m.b;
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
    const auto deadline = Clock::now() + timeout;
    const glm::ivec2 size = game.windowSize();
    std::optional<Screenshot> last;
    do {
        std::optional<Screenshot> shot = game.capture();
        if (!shot && game.hasExited()) {
            break;
        }
        // Pictures taken while the window manager maps or unmaps the window are only part of it.
        const bool whole = shot && glm::ivec2(shot->width(), shot->height()) == size;
        if (whole && test(*shot)) {
            shot->savePng(shotFile(name));
            return shot;
        }
        if (shot) {
            last = std::move(shot);
        }
        pause(0.05);
    } while (Clock::now() < deadline);
    // What the test saw last, to look at when it fails.
    if (last) {
        last->savePng(shotFile(name));
        if (glm::ivec2(last->width(), last->height()) != size) {
            ADD_FAILURE() << "the last picture of the window was " << last->width() << " x " << last->height()
                          << ", the window " << size.x << " x " << size.y;
        }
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

bool holdUntil(GameProcess& game, const std::string& key, const std::function<bool()>& done, Seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    game.keyDown(key);
    bool held = done();
    while (!held && Clock::now() < deadline) {
        pause(0.005);
        held = done();
    }
    game.keyUp(key);
    return held;
}

bool hold(GameProcess& game, const std::string& key, double seconds)
{
    const std::optional<Screenshot> before = waitForPicture(game, "hold-" + key, [](const Screenshot&) { return true; },
                                                            kHoldSeen);
    if (!before) {
        return false;
    }
    const auto long_enough = Clock::now() + Seconds(seconds);
    return holdUntil(game, key, [&] {
        if (Clock::now() < long_enough) {
            return false;
        }
        return waitForPicture(game, "hold-" + key, [&](const Screenshot& s) {
            return s.differingPixels(*before, kBelowTheHud, 24) > kHoldChangedPixels;
        }, Seconds(0)).has_value();
    }, Seconds(seconds) + kHoldSeen);
}

void turn(GameProcess& game, double degrees)
{
    int pixels = static_cast<int>(std::lround(-degrees / kDegreesPerPixel));
    while (pixels != 0) {
        const int step = std::max(-kLargestMouseStep, std::min(kLargestMouseStep, pixels));
        game.moveMouse(step, 0);
        pixels -= step;
    }
}

std::size_t occurrences(const std::string& output, const std::string& text)
{
    std::size_t count = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
        ++count;
    }
    return count;
}

bool waitForOccurrences(GameProcess& game, const std::string& text, std::size_t count, Seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (occurrences(game.output(), text) < count) {
        if (std::chrono::steady_clock::now() > deadline || game.hasExited()) {
            return occurrences(game.output(), text) >= count;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::size_t collisionLineCount(const std::string& output)
{
    return occurrences(output, kHitLine);
}

std::optional<Screenshot> startStill(GameProcess& game, const std::string& name)
{
    if (game.waitForWindow(kStartTimeout).empty()) {
        return std::nullopt;
    }
    game.pressKey("i");
    std::optional<Screenshot> first = waitForFirstFrame(game, name);
    if (!first || !game.waitForOutput("Play with free movement: on\n", Seconds(10))) {
        return std::nullopt;
    }
    return first;
}

void ramTheLowerLeftLane(GameProcess& game, const std::function<bool()>& done, Seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    bool finished = false;
    auto outsideTheTube = [&game] {
        const std::optional<Screenshot> shot = game.capture();
        return shot && shot->count(kBelowTheHud, [](glm::ivec3 c) { return c.r + c.g + c.b < 60; }) > kOutsideTheTube;
    };
    // Holds `key` for `seconds`, or until the route is over (false then) or, with `backwards`,
    // until the ship is out of the tube; the ship also moves from wall to wall, left and right in
    // turn, when `sweeping`.
    auto drive = [&](const char* key, double seconds, bool sweeping, bool backwards) {
        game.keyDown(key);
        const char* side = nullptr;
        auto turnAt = Clock::now() + Seconds(0);
        auto lookAt = Clock::now() + Seconds(0);
        const auto end = std::min(deadline, Clock::now() + Seconds(seconds));
        bool out = false;
        while (!finished && !out && Clock::now() < end) {
            if (sweeping && Clock::now() >= turnAt) {
                if (side != nullptr) {
                    game.keyUp(side);
                }
                side = side == kSweepKeys[0] ? kSweepKeys[1] : kSweepKeys[0];
                game.keyDown(side);
                turnAt = Clock::now() + Seconds(kWallToWall);
            }
            if (backwards && Clock::now() >= lookAt) {
                out = outsideTheTube();
                lookAt = Clock::now() + Seconds(kLookOutside);
            }
            finished = done() || game.hasExited();
            pause(0.005);
        }
        if (side != nullptr) {
            game.keyUp(side);
        }
        game.keyUp(key);
        return !finished && Clock::now() < deadline;
    };
    game.moveMouse(kLaneAimRight, kLaneAimDown);
    const bool inTheLane = drive("w", kIntoTheLane, false, false);
    game.moveMouse(-kLaneAimRight, -kLaneAimDown);  // facing along the tube again
    if (inTheLane) {
        while (drive("w", kForwardPass, true, false) && drive("s", kBackPass, true, true)) {
        }
    }
}

EndScreenWatch watchEndScreen(GameProcess& game, const std::string& name,
                              const std::function<bool(const Screenshot&)>& isEndScreen, Seconds timeout)
{
    EndScreenWatch watch;
    const auto deadline = Clock::now() + timeout;
    Clock::time_point firstSighting;
    while (Clock::now() < deadline && !game.hasExited()) {
        // The picture shows the window at some moment of the capture, which takes up to a
        // second on a busy machine: the screen counts as seen from the capture's start.
        const auto captureStarted = Clock::now();
        // A capture fails once the window has gone with the game.
        const std::optional<Screenshot> shot = game.capture();
        if (!shot) {
            pause(0.02);
            continue;
        }
        if (isEndScreen(*shot)) {
            if (watch.sightings++ == 0) {
                firstSighting = captureStarted;
                shot->savePng(shotFile(name));
            }
        } else if (watch.sightings > 0) {
            watch.interrupted = true;
        }
    }
    watch.exitCode = game.waitForExit(Seconds(0));
    if (watch.sightings > 0) {
        watch.seenSeconds = Seconds(Clock::now() - firstSighting).count();
    }
    return watch;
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

std::optional<std::filesystem::path> waitForSavedScreenshot(GameProcess& game)
{
    if (!waitForOccurrences(game, ".png\n", 1, kStartTimeout)) {
        return std::nullopt;
    }
    std::smatch line;
    const std::string output = game.output();
    if (!std::regex_search(output, line, std::regex("Screenshot saved: (.*/qel-[0-9]{8}-[0-9]{6}\\.png)\n"))) {
        return std::nullopt;
    }
    return std::filesystem::path(line[1].str());
}

}  // namespace qel::test
