// Game: the playing state. Builds the level, runs the frame loop until the window closes, the
// lives are gone or the goal is reached, shows the end screen for three seconds and releases
// the level. While the game is paused (Space, or the player looking at another window) the
// loop waits for the window system and the world stands still.
#pragma once

#include "app/FrameTiming.h"
#include "app/Level.h"
#include "app/Lives.h"
#include "app/PointerMotion.h"
#include "audio/GameSounds.h"

#include <memory>
#include <vector>

struct GLFWwindow;

namespace qel {

class ContactReportCallback;
class ParticleRenderer;
class PhysicsWorld;
struct Settings;

// Builds the level, plays it to its end and releases it.
void runGame(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics,
             ContactReportCallback& contactReport);

class Game {
public:
    // How long the win or game-over screen stays.
    static constexpr int kEndScreenSeconds = 3;

    // Builds the level and hands the camera and the ship to the controls.
    Game(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics, ContactReportCallback& contactReport);
    // Takes the camera and the ship back from the controls; the level goes after the bursts.
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs frames until the game is over or the window is asked to close; sits out pauses.
    Ending play();
    // The win or game-over screen, for three seconds; nothing for a closed window.
    void showEndScreen(Ending ending);

    // One frame of the loop, from the clear to the buffer swap, without the end checks; the
    // frame's clock runs from the Game's construction. play() is made of these; the frame
    // benchmarks drive it directly.
    void runFrame();
    // The level being played, for the benchmarks that time its parts.
    Level& getLevel() { return level; }

private:
    void readMouse();
    void updateSound();
    // The level as it stands, `dt` seconds on for the billboard's turn and the sparks.
    void drawScene(float dt);
    void setLighting(Shader& shader);
    void drawBillboard(float dt);
    void drawNodes();
    void processNewHit();
    void drawExplosions(float dt);
    void drawHud();
    // While the game is paused: the picture once more with the "Paused" line, then waiting
    // for the window system until play goes on (or the window closes). No time passes for the
    // world, the sounds or the frame clock.
    void sitOutPause();
    void drawPausedFrame();

    GLFWwindow* window;
    PhysicsWorld& physics;
    ContactReportCallback& contactReport;
    Level level;
    FrameTiming timing;
    Lives lives;
    PointerMotion pointer;
    int objectsDrawn = 0;
    // The meteors hit and their bursts, in hit order (entry i belongs to entry i), while the
    // burst has sparks left.
    std::vector<std::shared_ptr<MeteorNode>> hitMeteors;
    std::vector<std::unique_ptr<ParticleRenderer>> explosions;
    GameSounds sounds;  // opened once the level is built, so the hum starts with the first frame
};

}  // namespace qel
