// Game: the game of runs. Builds the level once, then plays runs of it: the frame loop until
// the lives are gone or the goal is reached, the win or game-over screen for three seconds,
// from which the player may play again at once (R starts a new run at any moment of play),
// until the player quits, closes the window or lets an end screen run out. While the game is
// paused (Space, or the player looking at another window) the loop waits for the window system
// and the world stands still.
#pragma once

#include "app/FramePacer.h"
#include "app/GameMenus.h"
#include "app/PointerMotion.h"
#include "app/ScreenMode.h"
#include "app/ScreenshotWriter.h"
#include "audio/GameSounds.h"
#include "effects/Hud.h"
#include "game/FrameTiming.h"
#include "game/Level.h"
#include "game/Run.h"
#include "game/RunRecords.h"

#include <functional>

struct GLFWwindow;

namespace qel {

class ContactReportCallback;
class PhysicsWorld;
struct Settings;

// Builds the level and plays runs of it until the game ends.
void runGame(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics,
             ContactReportCallback& contactReport, const RecordsFolder& records);

// The seconds on a timer that only looks at differences: the window system's in the game.
using Timer = std::function<double()>;

// The window system's timer, in seconds.
double windowSystemTime();

class Game {
public:
    // How long the win or game-over screen stays when no key asks for a new run.
    static constexpr int kEndScreenSeconds = 3;

    // Builds the level, hands the camera and the ship to the controls, loads the ghost of the
    // best run kept in `records` (a broken one is named in one warning line) and attaches the
    // first run to the contact report and the controls. The frames are timed with `timer`.
    Game(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics, ContactReportCallback& contactReport,
         RecordsFolder records, Timer timer = windowSystemTime);
    // Detaches the run from the contact report and the controls and takes the camera and the
    // ship back from them; the level goes after the run.
    // Quitting waits for the records to keep the last run (at most a lock's wait a file).
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Plays runs until the window is asked to close (Escape, in play or on an end screen) or
    // an end screen has shown its three seconds without a new run asked for.
    void play();

    // One frame of the loop, from the clear to the buffer swap, without the end checks; the
    // frame's clock runs from the Game's construction (or the last new run). play() is made of
    // these; the frame benchmarks drive it directly.
    void runFrame();
    // Starts a run afresh, without reading any file: the level's meteors, ship, camera and video
    // put back, a fresh Run (hits, goal, play mode, pause, clock, billboard, bursts, path)
    // attached to the contact report and the controls, the sounds and the frame clock
    // restarted; a pending request for a new run is answered. Prints "New run".
    void startNewRun();

    // The level being played, for the benchmarks that time its parts.
    Level& getLevel() { return level; }
    // The run being played.
    const Run& currentRun() const { return run; }
    // The best times and the ghost the runs show.
    const RunRecords& getRecords() const { return records; }

private:
    // What the physics reports and the keys change from now on belongs to the current run.
    void attachRun();
    // The run has been won or lost: its clock stands and nothing more is counted into it.
    void endRun();
    // Frames until the run is won or lost (the clock then stops) or the window is asked to
    // close; a new run asked for meanwhile starts at once.
    Ending playRun();
    // A run has ended: its time is printed and the run handed to the records, which keep a win
    // among the best times and its path as the ghost when it is the new best. What the end
    // screen can say of it at once; the records' answer comes later (see showEndScreen).
    RunOutcome finishRun(Ending ending);
    // The end screen of a won or lost run, for kEndScreenSeconds, drawing and answering the
    // window system meanwhile, and drawn again with the place and the best time when the
    // records answer. True when the player asked for a new run.
    bool showEndScreen(RunOutcome outcome);
    void drawEndScreen(const RunOutcome& outcome);

    void readMouse();
    void updateSound();
    // The level as it stands, `dt` seconds on for the billboard's turn and the sparks.
    void drawScene(float dt);
    void setLighting(Shader& shader);
    void drawBillboard(float dt);
    void drawNodes();
    // Each hit the run's tally counted since the last frame that took a life: its meteor's
    // burst and bang, and its console line.
    void processNewHits();
    void drawExplosions(float dt);
    // The best run's ship where it was at this moment of its run, see-through and without its
    // outline, in one draw; nothing when the ghost is off, there is none, or it is out of view.
    void drawGhost();
    void drawHud();
    // While the game is paused: the picture once more with the "Paused" line and the pause
    // menu, then waiting for the window system until play goes on, the window closes or a new
    // run is asked for, the menus answering the keys, the pointer and the pad meanwhile. No time
    // passes for the world, the sounds or the frame clock.
    void sitOutPause();
    void drawPausedFrame();


    // Does what the player asked of the window since the last frame: full screen or back, a new
    // framebuffer size (the viewport, the camera's aspect and the text's projection follow it).
    void applyWindowRequests();
    // Puts the drawn frame on screen, saving it first when a screenshot was asked for.
    void present();
    GLFWwindow* window;
    Timer timer;
    PhysicsWorld& physics;
    ContactReportCallback& contactReport;
    Level level;
    FrameTiming timing;
    PointerMotion pointer;
    ScreenMode screenMode;
    ScreenshotWriter screenshots;
    glm::ivec2 framebufferSize{0};  // pixels, as the frame is drawn
    int objectsDrawn = 0;
    RunRecords records;
    Run run;
    GameSounds sounds;  // opened once the level is built, so the hum starts with the first frame
    FramePacer pacer;  // the frames of play kept to the display's rate where the swap does not wait
    int swapIntervalInPlay;  // playSwapInterval: the settings', or 0 on Wayland
    GameMenus menus;  // the pause's menus and the options they set
    // A frame of play has run: a pause from here on that began with the focus lost is the
    // player's once the menu shows (one the game opened in has not begun with a loss).
    bool hasPlayed = false;
};

}  // namespace qel
