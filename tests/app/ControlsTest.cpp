// The player's controls: the key rules without a window (the key poll, the switch keys and
// their lines, the play modes moving the camera on and off the ship, the run the keys act on,
// keys rebound and the capture of a key to bind), and the pause as the window system's events
// reach it through the installed callbacks.
#include "app/InputCallbacks.h"
#include "game/Controls.h"
#include "scene/CameraNode.h"
#include "support/GlContext.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>

namespace qel {
namespace {

// What releasing `key` prints.
std::string releaseAndCapture(Controls& controls, int key, KeyEffect* effect = nullptr)
{
    testing::internal::CaptureStdout();
    const KeyEffect e = controls.keyReleased(key);
    std::fflush(stdout);
    if (effect != nullptr) {
        *effect = e;
    }
    return testing::internal::GetCapturedStdout();
}

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ship = std::make_shared<CameraNode>(glm::vec3(0, 0, 53), 90.0f, 0.0f, 1.0f, 0.1f, 100.0f);
        camera = std::make_shared<CameraNode>(glm::vec3(-12, 0, 0), 0.0f, 0.0f, 1.0f, 0.1f, 100.0f);
        camera->setParent(ship);
        controls.camera = camera;
        controls.ship = ship;
        controls.run = &play;
    }

    bool forwardWith(std::set<int> held)
    {
        controls.pollMovementKeys([&held](int key) { return held.count(key) > 0; });
        return controls.input.forward;
    }

    PlayState play;  // the run being played
    Controls controls;
    std::shared_ptr<CameraNode> ship;  // any node serves as the camera's parent
    std::shared_ptr<CameraNode> camera;
};

TEST_F(ControlsTest, SwitchKeysToggleAndPrintTheirLines)
{
    struct Case {
        int key;
        const char* first;
        const char* second;
        KeyEffect effect;
    };
    const Case cases[] = {
        {GLFW_KEY_F1, "No help available, sorry!\n", "No help available, sorry!\n", KeyEffect::None},
        {GLFW_KEY_F2, "Frame Time: on\n", "Frame Time: off\n", KeyEffect::None},
        {GLFW_KEY_F3, "Wire Frame: on\n", "Wire Frame: off\n", KeyEffect::UpdatePolygonMode},
        {GLFW_KEY_F4, "HUD: off\n", "HUD: on\n", KeyEffect::None},
        {GLFW_KEY_F5, "Normal Mapping: off\n", "Normal Mapping: on\n", KeyEffect::None},
        {GLFW_KEY_F6, "Sound: off\n", "Sound: on\n", KeyEffect::None},
        {GLFW_KEY_F7, "Ghost: off\n", "Ghost: on\n", KeyEffect::None},
        {GLFW_KEY_F8, "View-frustum Culling: off\n", "View-frustum Culling: on\n", KeyEffect::UpdateFaceCulling},
        {GLFW_KEY_SPACE, "Pause: on\n", "Pause: off\n", KeyEffect::None},
        {GLFW_KEY_ESCAPE, "", "", KeyEffect::CloseWindow},
        {GLFW_KEY_F9, "", "", KeyEffect::None},
        {GLFW_KEY_Q, "", "", KeyEffect::None},
    };
    for (const Case& c : cases) {
        KeyEffect effect = KeyEffect::None;
        EXPECT_EQ(releaseAndCapture(controls, c.key, &effect), c.first) << c.key;
        EXPECT_EQ(effect, c.effect) << c.key;
        EXPECT_EQ(releaseAndCapture(controls, c.key), c.second) << c.key;
    }
    // Two releases each: every switch is back where it started.
    EXPECT_FALSE(controls.switches.frameTimeEnabled);
    EXPECT_FALSE(controls.switches.wireFrameEnabled);
    EXPECT_TRUE(controls.switches.hudEnabled);
    EXPECT_TRUE(controls.switches.normalMappingEnabled);
    EXPECT_TRUE(controls.switches.soundEnabled);
    EXPECT_TRUE(controls.switches.ghostEnabled);
    EXPECT_TRUE(controls.switches.frustumCullingEnabled);
}

TEST_F(ControlsTest, MouseMotionIsScaledByTheSensitivityAndTurnedRoundWhenInverted)
{
    struct Case {
        float sensitivity;
        bool invert;
        glm::vec2 expected;
    };
    const Case cases[] = {{1.0f, false, {20, -10}}, {2.0f, false, {40, -20}}, {0.5f, true, {10, 5}}};
    for (const Case& c : cases) {
        controls.mouseSensitivity = c.sensitivity;
        controls.invertMouseY = c.invert;
        controls.setMouseMotion({20.0, -10.0});
        EXPECT_EQ(glm::vec2(controls.input.mouseDeltaX, controls.input.mouseDeltaY), c.expected);
    }
}

TEST_F(ControlsTest, ThePullStopsInFreeMovementUnlessWIsHeld)
{
    EXPECT_TRUE(forwardWith({}));
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_I), "Play with free movement: on\n");
    EXPECT_FALSE(forwardWith({}));
    EXPECT_FALSE(controls.input.debugCam);
    EXPECT_TRUE(forwardWith({GLFW_KEY_W}));
    controls.pollMovementKeys([](int key) { return key == GLFW_KEY_A || key == GLFW_KEY_S; });
    EXPECT_TRUE(controls.input.left && controls.input.back && !controls.input.right);

    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_P), "Play against pulling force: on\n");
    EXPECT_TRUE(forwardWith({}));
    // P in the pulling mode only prints.
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_P), "Play against pulling force: on\n");
    EXPECT_EQ(controls.playMode(), PlayMode::Pulled);
}

TEST_F(ControlsTest, ReboundKeysActInsteadOfTheDefaultsAndTheFixedKeysStay)
{
    releaseAndCapture(controls, GLFW_KEY_I);  // free movement: forward only while held
    controls.keys.bind(Action::Forward, 0, GLFW_KEY_UP);
    EXPECT_TRUE(forwardWith({GLFW_KEY_UP}));
    EXPECT_FALSE(forwardWith({GLFW_KEY_W})) << "W no longer moves";
    controls.keys.bind(Action::Forward, 1, GLFW_KEY_W);
    EXPECT_TRUE(forwardWith({GLFW_KEY_W})) << "either key of two";
    controls.keys.clear(Action::Back, 0);
    controls.pollMovementKeys([](int key) { return key == GLFW_KEY_S; });
    EXPECT_FALSE(controls.input.back) << "an unbound action is never held";

    // Released: the new keys act with the lines of the old ones, the old ones do nothing.
    controls.keys.bind(Action::Hud, 0, GLFW_KEY_H);
    controls.keys.bind(Action::Pause, 0, GLFW_KEY_BACKSPACE);
    controls.keys.bind(Action::Screenshot, 0, GLFW_KEY_F9);
    controls.keys.clear(Action::Screenshot, 1);
    struct Case {
        int key;
        const char* printed;
    };
    const Case cases[] = {
        {GLFW_KEY_H, "HUD: off\n"},       {GLFW_KEY_F4, ""},
        {GLFW_KEY_BACKSPACE, "Pause: on\n"}, {GLFW_KEY_SPACE, ""},
        {GLFW_KEY_F3, "Wire Frame: on\n"},  {GLFW_KEY_PRINT_SCREEN, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(releaseAndCapture(controls, c.key), c.printed) << c.key;
    }
    EXPECT_FALSE(controls.window.screenshot) << "Print is unbound";
    releaseAndCapture(controls, GLFW_KEY_F9);
    EXPECT_TRUE(controls.window.screenshot);

    // On an end screen a rebound new-run key plays again, and Enter always does.
    controls.keys.bind(Action::NewRun, 0, GLFW_KEY_N);
    controls.onEndScreen = true;
    releaseAndCapture(controls, GLFW_KEY_R);
    EXPECT_FALSE(controls.newRunRequested);
    releaseAndCapture(controls, GLFW_KEY_N);
    EXPECT_TRUE(controls.newRunRequested);
}

TEST_F(ControlsTest, TheKeysTheCaptureTookDoNothingOnTheirRelease)
{
    play.pausedByPlayer = true;  // the options screen shows over a paused run
    // Space bound to a new run while the capture waits: its release neither resumes nor begins a run.
    controls.capture.start(Action::NewRun, 1);
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_SPACE, 0));
    EXPECT_FALSE(controls.capture.isOpen());
    EXPECT_EQ(controls.keys.actionOf(GLFW_KEY_SPACE), Action::NewRun) << "taken from the pause";
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_SPACE), "");
    EXPECT_TRUE(play.pausedByPlayer);
    EXPECT_FALSE(controls.newRunRequested);
    // The next release of Space is the new-run key's.
    releaseAndCapture(controls, GLFW_KEY_SPACE);
    EXPECT_TRUE(controls.newRunRequested);

    // Escape cancels the capture and does not quit; F1 refused says nothing on its release.
    controls.capture.start(Action::Pause, 0);
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_F1, 0));
    EXPECT_TRUE(controls.capture.isOpen()) << "a fixed key is refused and the wait goes on";
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_F1), "");
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_ESCAPE, 0));
    EXPECT_FALSE(controls.capture.isOpen());
    EXPECT_EQ(controls.keys.keysOf(Action::Pause)[0], kNoKey) << "cancelled: the slot as it was";
    KeyEffect effect = KeyEffect::CloseWindow;
    releaseAndCapture(controls, GLFW_KEY_ESCAPE, &effect);
    EXPECT_EQ(effect, KeyEffect::None);
    // Alt+Enter with the capture closed switches the screen again.
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_ENTER, GLFW_MOD_ALT));
    EXPECT_TRUE(controls.window.switchScreenMode);
}

// A game behind the menus that only notes what they asked of it.
class NotingHost : public MenuHost {
public:
    void resume() override { asked += "resume;"; }
    void startNewRun() override { asked += "new run;"; }
    void quit() override { asked += "quit;"; }
    void optionChanged(Option) override {}
    bool isFullscreen() const override { return false; }
    void saveOptions() override {}
    std::vector<TimeEntry> bestTimes() override { return {}; }
    std::string playerName() const override { return "Ada"; }
    std::string keyLabel(int) const override { return "?"; }

    std::string asked;
};

TEST_F(ControlsTest, AMenuTakesItsKeysPressesAndTheirReleasesDoNothingInTheGame)
{
    Settings settings;
    NotingHost host;
    MenuScreens menus(settings, controls.keys, controls.capture, host);
    controls.menus = &menus;
    play.pausedByPlayer = true;
    menus.open();
    // Down and Enter choose New run on their press; their releases neither act nor print.
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_DOWN, 0));
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_ENTER, 0));
    EXPECT_EQ(host.asked, "new run;");
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_DOWN), "");
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_ENTER), "");
    // Escape below the pause menu goes back, and its release does not quit.
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_DOWN, 0));
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_ENTER, 0));
    ASSERT_EQ(menus.screen(), MenuScreen::Options);
    EXPECT_TRUE(controls.keyPressed(GLFW_KEY_ESCAPE, 0));
    KeyEffect effect = KeyEffect::CloseWindow;
    releaseAndCapture(controls, GLFW_KEY_ESCAPE, &effect);
    EXPECT_EQ(effect, KeyEffect::None);
    // On the pause menu itself Escape is the game's: its release quits. Space resumes.
    EXPECT_FALSE(controls.keyPressed(GLFW_KEY_ESCAPE, 0));
    releaseAndCapture(controls, GLFW_KEY_ESCAPE, &effect);
    EXPECT_EQ(effect, KeyEffect::CloseWindow);
    EXPECT_FALSE(controls.keyPressed(GLFW_KEY_SPACE, 0));
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_SPACE), "Pause: off\n");
    // The pad's B on the pause menu goes back to the game.
    play.pausedByPlayer = true;
    GamepadReading b;
    b.bPressed = true;
    controls.applyGamepad(b);
    EXPECT_EQ(host.asked, "new run;resume;");
    controls.menus = nullptr;
}

TEST_F(ControlsTest, DebugCameraDetachesAndPRestoresThePositionFromTheFirstO)
{
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_O), "Debug Cam: on\n");
    EXPECT_EQ(play.mode, PlayMode::DebugCamera);
    EXPECT_TRUE(camera->isDebugMode());
    EXPECT_EQ(camera->getParent(), nullptr);
    EXPECT_FALSE(forwardWith({})) << "W flies the debug camera";
    EXPECT_TRUE(controls.input.debugCam) << "the nodes read the mode from the frame's input";

    // Fly away, then O again: printed, but nothing is saved anew.
    camera->setPosition(glm::vec3(5, 6, 7));
    camera->setYaw(33.0f);
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_O), "Debug Cam: on\n");
    releaseAndCapture(controls, GLFW_KEY_P);

    EXPECT_EQ(play.mode, PlayMode::Pulled);
    EXPECT_FALSE(camera->isDebugMode());
    EXPECT_EQ(camera->getParent(), ship);
    EXPECT_EQ(camera->getPosition(), glm::vec3(-12, 0, 0));
    EXPECT_EQ(camera->getYaw(), 0.0f);
}

TEST_F(ControlsTest, RAsksForANewRunInPlayAndOnAnEndScreenEnterAndROnlyAnswer)
{
    struct Case {
        const char* what;
        bool endScreen;
        int key;
        bool newRun;
        KeyEffect effect;
        const char* printed;
    };
    const Case cases[] = {
        {"R in play", false, GLFW_KEY_R, true, KeyEffect::None, ""},
        {"Enter in play", false, GLFW_KEY_ENTER, false, KeyEffect::None, ""},
        {"Enter on an end screen", true, GLFW_KEY_ENTER, true, KeyEffect::None, ""},
        {"keypad Enter on an end screen", true, GLFW_KEY_KP_ENTER, true, KeyEffect::None, ""},
        {"R on an end screen", true, GLFW_KEY_R, true, KeyEffect::None, ""},
        {"Escape on an end screen", true, GLFW_KEY_ESCAPE, false, KeyEffect::CloseWindow, ""},
        {"a switch on an end screen", true, GLFW_KEY_F3, false, KeyEffect::None, ""},
        {"a play mode on an end screen", true, GLFW_KEY_O, false, KeyEffect::None, ""},
        {"Space on an end screen", true, GLFW_KEY_SPACE, false, KeyEffect::None, ""},
    };
    for (const Case& c : cases) {
        PlayState freshRun;
        Controls fresh;
        fresh.camera = camera;
        fresh.ship = ship;
        fresh.run = &freshRun;
        fresh.onEndScreen = c.endScreen;
        KeyEffect effect = KeyEffect::None;
        EXPECT_EQ(releaseAndCapture(fresh, c.key, &effect), c.printed) << c.what;
        EXPECT_EQ(effect, c.effect) << c.what;
        EXPECT_EQ(fresh.newRunRequested, c.newRun) << c.what;
        EXPECT_FALSE(fresh.switches.wireFrameEnabled) << c.what;
        EXPECT_EQ(freshRun.mode, PlayMode::Pulled) << c.what;
        EXPECT_FALSE(freshRun.pausedByPlayer) << c.what;
    }
}

TEST_F(ControlsTest, AltEnterSwitchesTheScreenOnItsPressAndItsReleaseBeginsNoRun)
{
    struct Case {
        const char* what;
        bool endScreen;
        int mods;          // with the press of Enter
        bool switchesScreen;
        bool newRun;       // after the release of Enter
    };
    const Case cases[] = {
        {"Alt+Enter in play", false, GLFW_MOD_ALT, true, false},
        {"Alt+Enter on an end screen", true, GLFW_MOD_ALT, true, false},
        {"Alt and Shift with Enter on an end screen", true, GLFW_MOD_ALT | GLFW_MOD_SHIFT, true, false},
        {"Enter alone on an end screen", true, 0, false, true},
        {"Ctrl+Enter on an end screen", true, GLFW_MOD_CONTROL, false, true},
    };
    for (const Case& c : cases) {
        Controls fresh;
        fresh.onEndScreen = c.endScreen;
        fresh.keyPressed(GLFW_KEY_ENTER, c.mods);
        EXPECT_EQ(fresh.window.switchScreenMode, c.switchesScreen) << c.what;
        // Alt may be up by the time Enter is released: the release carries no modifiers.
        releaseAndCapture(fresh, GLFW_KEY_ENTER);
        EXPECT_EQ(fresh.newRunRequested, c.newRun) << c.what;
        // The next Enter is an Enter again.
        fresh.newRunRequested = false;
        releaseAndCapture(fresh, GLFW_KEY_ENTER);
        EXPECT_EQ(fresh.newRunRequested, c.endScreen) << c.what << ": the Enter after it";
    }
}

TEST_F(ControlsTest, TheWindowsKeysActInPlayAndOnAnEndScreen)
{
    for (const bool endScreen : {false, true}) {
        for (const auto& [key, screenshot] : {std::pair{GLFW_KEY_F11, false}, std::pair{GLFW_KEY_F12, true},
                                             std::pair{GLFW_KEY_PRINT_SCREEN, true}}) {
            Controls fresh;
            fresh.onEndScreen = endScreen;
            EXPECT_EQ(releaseAndCapture(fresh, key), "") << key;
            EXPECT_EQ(fresh.window.switchScreenMode, !screenshot) << key << (endScreen ? " on an end screen" : "");
            EXPECT_EQ(fresh.window.screenshot, screenshot) << key << (endScreen ? " on an end screen" : "");
            EXPECT_FALSE(fresh.newRunRequested);
        }
    }
}

TEST_F(ControlsTest, TheKeysChangeTheAttachedRunAndTheSwitchesOutlastIt)
{
    testing::internal::CaptureStdout();
    for (int key : {GLFW_KEY_F2, GLFW_KEY_F3, GLFW_KEY_F4, GLFW_KEY_F5, GLFW_KEY_F6, GLFW_KEY_F8, GLFW_KEY_O,
                    GLFW_KEY_I, GLFW_KEY_SPACE}) {
        controls.keyReleased(key);
    }
    testing::internal::GetCapturedStdout();
    controls.mouseSensitivity = 2.0f;
    const Switches switches = controls.switches;
    ASSERT_TRUE(play.mode == PlayMode::FreeMovement && play.pausedByPlayer);

    // The next run is attached: it plays pulled and unpaused, with the switches and the mouse
    // as the player set them.
    PlayState next;
    controls.run = &next;
    EXPECT_FALSE(controls.isPaused());
    EXPECT_EQ(controls.playMode(), PlayMode::Pulled);
    EXPECT_TRUE(forwardWith({})) << "pulled";
    EXPECT_FALSE(controls.input.debugCam);
    EXPECT_EQ(controls.switches.frameTimeEnabled, switches.frameTimeEnabled);
    EXPECT_EQ(controls.switches.wireFrameEnabled, switches.wireFrameEnabled);
    EXPECT_EQ(controls.switches.hudEnabled, switches.hudEnabled);
    EXPECT_EQ(controls.switches.normalMappingEnabled, switches.normalMappingEnabled);
    EXPECT_EQ(controls.switches.soundEnabled, switches.soundEnabled);
    EXPECT_EQ(controls.switches.frustumCullingEnabled, switches.frustumCullingEnabled);
    EXPECT_TRUE(controls.switches.frameTimeEnabled && !controls.switches.hudEnabled);
    EXPECT_EQ(controls.mouseSensitivity, 2.0f);

    // With no run attached the run's keys do nothing and say nothing; the others still act.
    controls.run = nullptr;
    for (int key : {GLFW_KEY_I, GLFW_KEY_O, GLFW_KEY_P, GLFW_KEY_SPACE}) {
        EXPECT_EQ(releaseAndCapture(controls, key), "") << key;
    }
    EXPECT_FALSE(controls.isPaused());
    EXPECT_EQ(camera->getParent(), ship) << "the camera stays on the ship";
    EXPECT_EQ(releaseAndCapture(controls, GLFW_KEY_F2), "Frame Time: off\n");
    EXPECT_EQ(next.mode, PlayMode::Pulled);
    EXPECT_FALSE(next.pausedByPlayer);
}

TEST_F(ControlsTest, ModeTransitionsFollowTheTable)
{
    enum Mode { Pull, Free, Debug };
    auto mode = [this] {
        switch (controls.playMode()) {
        case PlayMode::FreeMovement: return Free;
        case PlayMode::DebugCamera: return Debug;
        default: return Pull;
        }
    };
    auto enter = [this](Mode m) {
        play = PlayState();
        controls = Controls();
        controls.camera = camera;
        controls.ship = ship;
        controls.run = &play;
        camera->setDebugMode(false);
        camera->setParent(ship);
        if (m == Free) {
            controls.keyReleased(GLFW_KEY_I);
        } else if (m == Debug) {
            controls.keyReleased(GLFW_KEY_O);
        }
    };
    struct Case {
        Mode from;
        int key;
        Mode to;
    };
    const Case cases[] = {
        {Pull, GLFW_KEY_I, Free},  {Pull, GLFW_KEY_O, Debug},  {Pull, GLFW_KEY_P, Pull},
        {Free, GLFW_KEY_I, Free},  {Free, GLFW_KEY_O, Debug},  {Free, GLFW_KEY_P, Pull},
        {Debug, GLFW_KEY_I, Free}, {Debug, GLFW_KEY_O, Debug}, {Debug, GLFW_KEY_P, Pull},
    };
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        enter(c.from);
        controls.keyReleased(c.key);
        EXPECT_EQ(mode(), c.to) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(camera->getParent() == nullptr, c.to == Debug) << "from " << c.from << " key " << c.key;
    }
    testing::internal::GetCapturedStdout();
}

// The window system's events reach the one Controls instance through the callbacks the game
// installs on its window (here the tests' hidden one); each test takes them off again.
class InputCallbacksTest : public test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        installInputCallbacks(window());
    }
    void TearDown() override
    {
        glfwSetKeyCallback(window(), nullptr);
        glfwSetWindowFocusCallback(window(), nullptr);
        glfwSetWindowIconifyCallback(window(), nullptr);
        glfwSetWindowRefreshCallback(window(), nullptr);
        glfwSetFramebufferSizeCallback(window(), nullptr);
        glfwSetCursorEnterCallback(window(), nullptr);
        glfwSetJoystickCallback(nullptr);
        controls() = Controls();
        GlTest::TearDown();
    }

    // The callback installed on the window by `set` (GLFW 3.3 has no getter: set returns the
    // one it replaces, which is put back).
    template <typename Callback>
    static Callback installed(Callback (*set)(GLFWwindow*, Callback))
    {
        const Callback callback = set(window(), nullptr);
        set(window(), callback);
        return callback;
    }
};

TEST_F(InputCallbacksTest, KeysAreLabelledAsTheLayoutShowsThem)
{
    // The test's X server has a US layout: letters upper-cased, keys without a symbol by name.
    EXPECT_EQ(keyLabelOnLayout(GLFW_KEY_W), "W");
    EXPECT_EQ(keyLabelOnLayout(GLFW_KEY_UP), "Up");
    EXPECT_EQ(keyLabelOnLayout(GLFW_KEY_LEFT_SHIFT), "Left Shift");
}

TEST_F(InputCallbacksTest, TheGameStartsPausedWithoutTheFocusAndPausesWhileThePlayerLooksElsewhereOrPressesSpace)
{
    // What the window system and the player do, in order, from the start of play.
    enum Event { StartFocused, StartUnfocused, FocusGained, FocusLost, Iconified, Restored, Space, NewRun };
    struct Case {
        const char* what;
        std::vector<Event> events;
        bool paused;
    };
    const Case cases[] = {
        {"a normal start", {StartFocused}, false},
        {"a window manager that gives no focus", {StartUnfocused}, true},
        {"the focus comes later", {StartUnfocused, FocusGained}, false},
        {"another window takes the focus", {StartFocused, FocusLost}, true},
        {"and gives it back", {StartFocused, FocusLost, FocusGained}, false},
        {"iconified", {StartFocused, Iconified}, true},
        {"iconified and restored", {StartFocused, Iconified, Restored}, false},
        {"restored without the focus", {StartFocused, FocusLost, Iconified, Restored}, true},
        {"Space", {StartFocused, Space}, true},
        {"Space outlasts a look elsewhere", {StartFocused, Space, FocusLost, FocusGained}, true},
        {"Space pressed twice", {StartFocused, Space, Space}, false},
        {"a new run after Space", {StartFocused, Space, NewRun}, false},
        {"a new run while looking elsewhere", {StartFocused, FocusLost, NewRun}, true},
    };
    const GLFWwindowfocusfun focus = installed(glfwSetWindowFocusCallback);
    const GLFWwindowiconifyfun iconify = installed(glfwSetWindowIconifyCallback);
    const GLFWkeyfun key = installed(glfwSetKeyCallback);
    ASSERT_TRUE(focus && iconify && key);
    for (const Case& c : cases) {
        std::vector<PlayState> runs(c.events.size() + 1);  // no reallocation: the controls point in
        std::size_t run = 0;
        controls() = Controls();
        controls().run = &runs[run];
        for (Event event : c.events) {
            switch (event) {
            case StartFocused: controls().takeStartingFocus(true); break;
            case StartUnfocused: controls().takeStartingFocus(false); break;
            case FocusGained: focus(window(), GLFW_TRUE); break;
            case FocusLost: focus(window(), GLFW_FALSE); break;
            case Iconified: iconify(window(), GLFW_TRUE); break;
            case Restored: iconify(window(), GLFW_FALSE); break;
            case Space:
                testing::internal::CaptureStdout();
                key(window(), GLFW_KEY_SPACE, 0, GLFW_RELEASE, 0);
                testing::internal::GetCapturedStdout();
                break;
            case NewRun: controls().run = &runs[++run]; break;
            }
        }
        EXPECT_EQ(controls().isPaused(), c.paused) << c.what;
    }
}

}  // namespace
}  // namespace qel
