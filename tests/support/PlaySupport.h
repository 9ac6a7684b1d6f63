// PlaySupport: what the end-to-end tests share for playing the real game: the colours and
// places they judge screenshots by, waiting for a picture, and the scripted flights.
#pragma once

#include "support/GameProcess.h"
#include "support/Screenshot.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace qel::test {

inline const Seconds kStartTimeout(60);
// Flying the whole tube takes about 21 seconds; a loaded machine may take much longer.
inline const Seconds kPlayTimeout(180);
inline const Seconds kEndScreenTimeout(20);
// The end screen stays three seconds; it counts as seen from the start of the first capture
// that shows it, and the capture before that may have begun just before it appeared, up to a
// second earlier on a busy machine (a capture takes that long there under the sanitizers).
inline constexpr double kEndScreenSeenAtLeast = 2.0;

// Colours nothing else in the level has: the meteors' outline, the HUD's hearts and text.
inline const glm::ivec3 kOutlineColour(178, 127, 178);
inline const glm::ivec3 kHeartColour(233, 93, 117);
inline const glm::ivec3 kHudTextColour(77, 179, 230);

// Places in the default 800 x 800 window (pixels from the top-left corner).
inline const Region kHeartRow{0, 0, 460, 80};
inline const Region kStatisticsLines{20, 125, 330, 200};
inline const Region kTaskLine{0, 720, 800, 800};
inline const Region kBelowTheHud{0, 90, 800, 710};
// The ship's hull and engine pods, in the middle of the picture behind the ship.
inline const Region kShipEngines{330, 395, 470, 435};

// Pixels of the region within `tolerance` of `colour` in every channel.
int pixelsNear(const Screenshot& shot, const Region& region, glm::ivec3 colour, int tolerance = 30);
// Hearts in the life row, counted as separate runs of the heart colour across its middle.
int heartsShown(const Screenshot& shot);
// Bright orange-to-red pixels of a spark burst (and the ship's engine glow).
int fieryPixels(const Screenshot& shot, const Region& region);
// The end screens, told by their titles' colour across the top and the colour of the picture
// above the band of lines along the bottom.
bool showsWinScreen(const Screenshot& shot);
bool showsGameOverScreen(const Screenshot& shot);
// How far the picture's content moved sideways from `before` to `after` within the region:
// the shift (pixels, negative: to the left, at most `limit` either way) under which the two
// pictures agree best.
int horizontalShift(const Screenshot& before, const Screenshot& after, const Region& region, int limit);

// A file in build/test-output/e2e/, where the tests leave their screenshots to look at.
std::filesystem::path shotFile(const std::string& name);

// Screenshots the window until one passes `test`; nothing after `timeout`.
std::optional<Screenshot> waitForPicture(GameProcess& game, const std::string& name,
                                         const std::function<bool(const Screenshot&)>& test, Seconds timeout);
// Waits until the first frame is on screen (the window appears before the level is built).
std::optional<Screenshot> waitForFirstFrame(GameProcess& game, const std::string& name);

// Holds `key` until `done` holds or `timeout` passes (`done` is asked every few
// milliseconds); true when it held.
bool holdUntil(GameProcess& game, const std::string& key, const std::function<bool()>& done, Seconds timeout);
// Holds a key for at least `seconds` and until the picture has changed, so that the game has
// seen it held even when a frame takes longer than the hold: the ship and the debug camera
// move 5 units a second. False when the picture never changed.
bool hold(GameProcess& game, const std::string& key, double seconds);
// Turns by `degrees` (positive: to the left), 0.05 degrees per unit of mouse motion. The game
// takes the motion in the frames that follow: wait for its effect.
void turn(GameProcess& game, double degrees);

// How far the picture's content moved up or down from `before` to `after` within the region:
// the shift (pixels, negative: up, at most `limit` either way) under which they agree best.
int verticalShift(const Screenshot& before, const Screenshot& after, const Region& region, int limit);

// What a test saw of an end screen, watching the window until the game ended.
struct EndScreenWatch {
    int sightings = 0;          // pictures that showed the end screen
    bool interrupted = false;   // a picture after the first sighting showed something else
    double seenSeconds = 0.0;   // from the first sighting until the game was found ended
    std::optional<int> exitCode;
};
// Takes pictures of the window until the game ends or `timeout` passes, judging each by
// `isEndScreen`; the first one that passes is saved as `name`.
EndScreenWatch watchEndScreen(GameProcess& game, const std::string& name,
                              const std::function<bool(const Screenshot&)>& isEndScreen, Seconds timeout);

// Starts play with the ship still: free movement is switched on before the first frame (the
// key waits in the window's queue while the level is built), so the ship stays at its start.
// The first frame, once the game has confirmed the mode; nothing when either did not come.
std::optional<Screenshot> startStill(GameProcess& game, const std::string& name);

// From a still start (startStill: mouse motion before the first frame is not taken, so the aim
// would be lost): aims the ship into the lane of the four meteors at (-0.8, -0.3), then
// drives it forward and back along the tube, sweeping from wall to wall, turning well before the
// goal and soon after leaving the tube's entrance, until `done` holds, the game ends or `timeout`
// passes. The meteors it bumps push it about, so which ones it hits is not known beforehand, but
// the lane and the meteors around it give a hit every few seconds. `done` is asked every few
// milliseconds.
void ramTheLowerLeftLane(GameProcess& game, const std::function<bool()>& done, Seconds timeout);
// How many times `text` stands in `output`.
std::size_t occurrences(const std::string& output, const std::string& text);
// Waits until the game's standard output holds `text` at least `count` times; false after
// `timeout` or once the game has ended without it. Other lines may come in between: the pulled
// ship can hit a meteor at any moment.
bool waitForOccurrences(GameProcess& game, const std::string& text, std::size_t count, Seconds timeout);

// Waits for the game's first whole "Screenshot saved: <path>" line and returns its path (a
// shot's `qel-YYYYMMDD-HHMMSS.png`); nothing when none came within the start timeout.
std::optional<std::filesystem::path> waitForSavedScreenshot(GameProcess& game);
// The collision lines the game has printed so far.
std::size_t collisionLineCount(const std::string& output);
// Switches to the debug camera and flies it out beside the tube to face the billboard from
// about 55 units away.
void lookAtTheBillboard(GameProcess& game);

}  // namespace qel::test
