// The gamepad without a device: GLFW gamepad states turned into the ship's input (the sticks'
// dead zone, the turn's curve, full deflection, keys and stick together), the buttons' lines,
// and the lines of pads coming and going.
#include "app/Gamepad.h"
#include "game/Controls.h"
#include "scene/PlayerNode.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qel {
namespace {

// Long enough that a full turn gives a round figure: 120 degrees a second over 0.1 s is 12 degrees
// a frame.
constexpr float kFrameSeconds = 0.1f;
// A stick half way between the dead zone's edge and full deflection.
constexpr float kHalfPastDeadZone = 0.575f;

// A pad state with the given axes deflected (the others at rest) and the given buttons down.
GLFWgamepadstate padState(std::vector<std::pair<int, float>> axes, std::vector<int> buttonsDown = {})
{
    // Value-initialised, so both sticks start centred and each button starts as GLFW_RELEASE,
    // which is 0; without the braces the fields not named by the caller would be indeterminate.
    GLFWgamepadstate state{};
    for (const auto& [axis, value] : axes) {
        // Indexed by GLFW's axis constants with no range check; an axis listed twice keeps its
        // last value.
        state.axes[axis] = value;
    }
    for (int button : buttonsDown) {
        state.buttons[button] = GLFW_PRESS;
    }
    return state;
}

// What `act` prints on standard output.
template <typename Act>
std::string printed(Act act)
{
    // Googletest keeps one stdout capture at a time, so `act` must not call printed() itself.
    testing::internal::CaptureStdout();
    act();
    // Pushes out what stdio still buffers while the capture is on, so the text belongs to this
    // call and not to a later one.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// Joins a Controls and a Gamepad as a frame of play would, with key states and pad states supplied
// by the test. The Gamepad remembers what was down in the frame before, so the order of the frames
// within a test matters wherever presses are checked.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pause and the play mode live in the run, so the tests set or read them on `play` and
        // the controls reach them through this pointer.
        controls.run = &play;
        // The returned text is dropped on purpose: connecting prints a line, which would otherwise
        // clutter the test's output.
        printed([this] { pad.joystickConnected(0, "Test Pad"); });
    }

    // One frame of `dt` seconds: the mouse still, `held` keys down, then the pad in `state`.
    const InputState& frame(const GLFWgamepadstate& state, std::set<int> held = {}, float dt = kFrameSeconds)
    {
        // The mouse goes first because the stick's turn is added to the mouse's motion in the same
        // deltas; applying the pad comes last for that reason.
        controls.setMouseMotion({0.0, 0.0});
        controls.pollMovementKeys([&held](int key) { return held.count(key) > 0; });
        // The options are taken from the controls at each frame, so a test that changes
        // controls.gamepad sees the effect in its next frame.
        controls.applyGamepad(pad.read(state, dt, controls.gamepad));
        // A reference to the live input, not a snapshot: check it before playing another frame.
        return controls.input;
    }

    // What the pad in `state` prints in one frame.
    std::string linesOf(const GLFWgamepadstate& state)
    {
        // Plays a whole frame, so besides returning the text it also changes the controls and the
        // run, and moves on the pad's memory of what is held.
        return printed([&] { frame(state); });
    }

    // Declared before the controls that point to it, so it is destroyed after them.
    PlayState play;  // the run being played
    Controls controls;
    Gamepad pad;  // the pad in use, joystick 0 once connected
};

// The expected amounts are keys plus stick, held within -1 to 1 in free movement and 0 to 1 when
// pulled. W with the stick forward would be 2 and gives 1; pulled, the ship starts from 1, so half
// the stick back leaves 0.5, and S with the stick fully back would be -1 and gives 0.
TEST_F(GamepadTest, TheLeftStickMovesAsTheKeysDoAndNeverFasterTogether)
{
    struct Case {
        const char* what;
        bool pulled;
        std::set<int> keys;
        float stickX;
        float stickY;  // GLFW's: + is down, towards the player
        float forward;
        float right;
    };
    // Movement is linear past the dead zone: (0.575 - 0.15) / (1 - 0.15) = 0.5.
    const float half = 0.5f;
    // The dead zone applies to each axis by itself: 0.15 on both is a deflection of about 0.21 in
    // length and still gives nothing. Nor is a diagonal shortened, as full back and left gives -1
    // on both.
    const Case cases[] = {
        {"at rest", false, {}, 0.0f, 0.0f, 0.0f, 0.0f},
        {"on the dead zone's edge", false, {}, 0.15f, -0.15f, 0.0f, 0.0f},
        {"full forward, as W", false, {}, 0.0f, -1.0f, 1.0f, 0.0f},
        {"full back and left, as S and A", false, {}, -1.0f, 1.0f, -1.0f, -1.0f},
        {"half way past the dead zone: half speed", false, {}, kHalfPastDeadZone, -kHalfPastDeadZone, half, half},
        {"W and the stick forward: no faster", false, {GLFW_KEY_W}, 0.0f, -1.0f, 1.0f, 0.0f},
        {"D and half the stick right: no faster", false, {GLFW_KEY_D}, kHalfPastDeadZone, 0.0f, 0.0f, 1.0f},
        {"A against the stick right: they cancel", false, {GLFW_KEY_A}, 1.0f, 0.0f, 0.0f, 0.0f},
        {"W against half the stick back", false, {GLFW_KEY_W}, 0.0f, kHalfPastDeadZone, half, 0.0f},
        {"pulled: the stick forward adds nothing", true, {}, 0.0f, -1.0f, 1.0f, 0.0f},
        {"pulled: half the stick back, half speed", true, {}, 0.0f, kHalfPastDeadZone, half, 0.0f},
        {"pulled: the stick back holds it still, as S", true, {}, 0.0f, 1.0f, 0.0f, 0.0f},
        {"pulled: S and the stick back, still", true, {GLFW_KEY_S}, 0.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Set before the frame, since the same stick gives different amounts in the two modes.
        play.mode = c.pulled ? PlayMode::Pulled : PlayMode::FreeMovement;
        const InputState& input = frame(padState({{GLFW_GAMEPAD_AXIS_LEFT_X, c.stickX},
                                                  {GLFW_GAMEPAD_AXIS_LEFT_Y, c.stickY}}),
                                        c.keys);
        EXPECT_NEAR(input.forwardAmount(), c.forward, 1e-6) << c.what;
        EXPECT_NEAR(input.rightAmount(), c.right, 1e-6) << c.what;
        EXPECT_EQ(input.mouseDeltaX, 0.0f) << c.what << ": the left stick does not turn";
    }
}

// The stick's turn arrives in the mouse's deltas, so the checks turn pixels back into degrees.
// Past the dead zone the deflection is squared with its sign kept: half way is 0.5, squared 0.25,
// so 3 of the 12 degrees.
TEST_F(GamepadTest, TheRightStickTurnsUpTo120DegreesASecondOnASquaredCurve)
{
    struct Case {
        const char* what;
        float stickX;
        float stickY;
        float sensitivity;
        bool invertTurn;   // [gamepad] invertTurnY
        bool invertMouse;  // [input] invertMouseY
        float dt;
        float yawDegrees;    // how far the turn to the right goes this frame
        float pitchDegrees;  // how far the turn down goes this frame
    };
    const float full = 120.0f * kFrameSeconds;
    // The squaring too is done axis by axis: half way on both axes gives a quarter on each. Rows
    // that differ only in sensitivity or frame length show that the turn grows in proportion to
    // both.
    const Case cases[] = {
        {"on the dead zone's edge", 0.15f, -0.15f, 1.0f, false, false, kFrameSeconds, 0.0f, 0.0f},
        {"full right", 1.0f, 0.0f, 1.0f, false, false, kFrameSeconds, full, 0.0f},
        {"full up", 0.0f, -1.0f, 1.0f, false, false, kFrameSeconds, 0.0f, -full},
        {"half way past the dead zone: a quarter", kHalfPastDeadZone, -kHalfPastDeadZone, 1.0f, false, false, kFrameSeconds,
         full / 4, -full / 4},
        {"half way left: the sign kept", -kHalfPastDeadZone, 0.0f, 1.0f, false, false, kFrameSeconds, -full / 4, 0.0f},
        {"twice the sensitivity", 1.0f, 1.0f, 2.0f, false, false, kFrameSeconds, 2 * full, 2 * full},
        {"inverted: up turns down", 0.0f, -1.0f, 1.0f, true, false, kFrameSeconds, 0.0f, full},
        {"the mouse's inversion is the mouse's own", 0.0f, -1.0f, 1.0f, false, true, kFrameSeconds, 0.0f, -full},
        {"a frame twice as long", 1.0f, 0.0f, 1.0f, false, false, 2 * kFrameSeconds, 2 * full, 0.0f},
        {"no time, no turn", 1.0f, 1.0f, 1.0f, false, false, 0.0f, 0.0f, 0.0f},
    };
    // Each row writes all three settings, so none carries over from the row before.
    for (const Case& c : cases) {
        controls.mouseSensitivity = c.sensitivity;
        controls.gamepad.invertTurnY = c.invertTurn;
        controls.invertMouseY = c.invertMouse;
        const InputState& input = frame(
            padState({{GLFW_GAMEPAD_AXIS_RIGHT_X, c.stickX}, {GLFW_GAMEPAD_AXIS_RIGHT_Y, c.stickY}}), {}, c.dt);
        // The sensitivity is already in the delta here; only the degrees per pixel remain to be
        // applied.
        EXPECT_NEAR(input.mouseDeltaX * PlayerNode::kDegreesPerPixel, c.yawDegrees, 1e-3) << c.what;
        EXPECT_NEAR(input.mouseDeltaY * PlayerNode::kDegreesPerPixel, c.pitchDegrees, 1e-3) << c.what;
        // Looks at the stick's own share, because forwardAmount() also depends on the keys and the
        // mode.
        EXPECT_EQ(input.stickForward, 0.0f) << c.what << ": the right stick does not move";
    }

    // The mouse and the stick turn together.
    controls.mouseSensitivity = 1.0f;
    // Set again so that this check does not depend on which row came last.
    controls.invertMouseY = false;
    controls.gamepad.invertTurnY = false;
    // Done without frame(), which would set the mouse motion to zero. The 20 pixels count for 1
    // degree, so with the stick's 12 the turn is 13 degrees.
    controls.setMouseMotion({20.0, 0.0});
    controls.applyGamepad(pad.read(padState({{GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f}}), kFrameSeconds));
    EXPECT_NEAR(controls.input.mouseDeltaX * PlayerNode::kDegreesPerPixel, 1.0f + full, 1e-3);
}

// A press acts in the frame where the button goes down and not while it stays down, so each step
// checks both the printed lines and the switches behind them.
TEST_F(GamepadTest, StartAndBackActAsSpaceAndF4OncePerPress)
{
    const GLFWgamepadstate start = padState({}, {GLFW_GAMEPAD_BUTTON_START});
    const GLFWgamepadstate back = padState({}, {GLFW_GAMEPAD_BUTTON_BACK});
    const GLFWgamepadstate released = padState({});
    // All fifteen buttons GLFW defines for a gamepad, so a button that gained an unexpected action
    // in play would show up as an extra line.
    const GLFWgamepadstate everyButton = padState({}, {GLFW_GAMEPAD_BUTTON_A, GLFW_GAMEPAD_BUTTON_B,
                                                       GLFW_GAMEPAD_BUTTON_X, GLFW_GAMEPAD_BUTTON_Y,
                                                       GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
                                                       GLFW_GAMEPAD_BUTTON_BACK, GLFW_GAMEPAD_BUTTON_START,
                                                       GLFW_GAMEPAD_BUTTON_GUIDE, GLFW_GAMEPAD_BUTTON_LEFT_THUMB,
                                                       GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, GLFW_GAMEPAD_BUTTON_DPAD_UP,
                                                       GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, GLFW_GAMEPAD_BUTTON_DPAD_DOWN,
                                                       GLFW_GAMEPAD_BUTTON_DPAD_LEFT});
    struct Step {
        const char* what;
        // A reference to one of the named states above, which outlive the table; a temporary built
        // in a row would need a copy instead.
        const GLFWgamepadstate& state;
        const char* lines;
        bool paused;
        bool hud;
    };
    // The steps form one sequence: each expects the pause and HUD left by the one before. The
    // releases matter, as without "all released" Back would still be held and the last step would
    // not switch the HUD on again.
    const Step steps[] = {
        {"Start pressed", start, "Pause: on\n", true, true},
        {"Start held", start, "", true, true},
        {"Start released", released, "", true, true},
        {"Start pressed again", start, "Pause: off\n", false, true},
        {"Back pressed", back, "HUD: off\n", false, false},
        {"Back held", back, "", false, false},
        {"all released", released, "", false, false},
        {"every button at once: only Start and Back act", everyButton, "Pause: on\nHUD: on\n", true, true},
    };
    for (const Step& s : steps) {
        // Cleared by hand so that a redraw asked for in one step is not taken for one in the next.
        controls.redrawDue = false;
        // This call plays the frame, so the checks below must come after it.
        EXPECT_EQ(linesOf(s.state), s.lines) << s.what;
        EXPECT_EQ(play.pausedByPlayer, s.paused) << s.what;
        EXPECT_EQ(controls.switches.hudEnabled, s.hud) << s.what;
        // A paused game draws again when a button changed what it shows.
        EXPECT_EQ(controls.redrawDue, *s.lines != '\0') << s.what;
    }
}

// The buttons are tied to the actions themselves, so rebinding or unbinding a key changes nothing
// for the pad.
TEST_F(GamepadTest, StartAndBackStandForThePauseAndHudActionsWhateverTheirKeys)
{
    controls.keys.bind(Action::Pause, 0, GLFW_KEY_BACKSPACE);
    controls.keys.bind(Action::Hud, 0, GLFW_KEY_H);
    EXPECT_EQ(linesOf(padState({}, {GLFW_GAMEPAD_BUTTON_START})), "Pause: on\n");
    // Only Back is down in this state, which also releases Start.
    EXPECT_EQ(linesOf(padState({}, {GLFW_GAMEPAD_BUTTON_BACK})), "HUD: off\n");
    // Unbound from every key, they are still the pad's.
    controls.keys.clear(Action::Pause, 0);
    // A frame with nothing down prints nothing and leaves the game paused, which is why the next
    // press of Start turns the pause off.
    EXPECT_EQ(linesOf(padState({})), "");
    EXPECT_EQ(linesOf(padState({}, {GLFW_GAMEPAD_BUTTON_START})), "Pause: off\n");
}

TEST_F(GamepadTest, TheOptionsSwapTheSticksAndSetTheDeadZone)
{
    struct Case {
        const char* what;
        GamepadOptions options;
        float leftX;
        float rightY;
        float right;  // how far the ship moves right
        float forward;
        float yawDegrees;
    };
    const float full = 120.0f * kFrameSeconds;
    const Case cases[] = {
        {"as shipped", {}, 1.0f, -1.0f, 1.0f, 0.0f, 0.0f},
        {"swapped: the left stick turns, the right one moves", {true, false, 0.15f}, 1.0f, -1.0f, 0.0f, 1.0f, full},
        {"a wider dead zone swallows more", {false, false, 0.3f}, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"and rescales the rest", {false, false, 0.3f}, 0.65f, 0.0f, 0.5f, 0.0f, 0.0f},
        {"one beyond the range is taken as its end", {false, false, 0.9f}, 0.75f, 0.0f, 0.5f, 0.0f, 0.0f},
        {"as is one below", {false, false, 0.0f}, 0.05f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    // Free movement, so that the forward amount is the stick's alone, with no pull added.
    play.mode = PlayMode::FreeMovement;
    for (const Case& c : cases) {
        // Replaces the options as a whole, so the empty ones of the first row mean the defaults.
        controls.gamepad = c.options;
        const InputState& input =
            frame(padState({{GLFW_GAMEPAD_AXIS_LEFT_X, c.leftX}, {GLFW_GAMEPAD_AXIS_RIGHT_Y, c.rightY}}));
        EXPECT_NEAR(input.rightAmount(), c.right, 1e-6) << c.what;
        EXPECT_NEAR(input.forwardAmount(), c.forward, 1e-6) << c.what;
        EXPECT_NEAR(input.mouseDeltaX * PlayerNode::kDegreesPerPixel, c.yawDegrees, 1e-3) << c.what;
    }
}

// Menu directions are edges, reported in the frame where they begin. The stick begins one half way
// past the dead zone, at 0.575, but ends it only further back, so a thumb trembling around that
// point does not move a menu twice.
TEST_F(GamepadTest, MenusGetTheDpadTheLeftStickAndBOncePerPush)
{
    using Edges = DirectionEdges;
    struct Step {
        const char* what;
        // Held by value, since the rows build their states in place.
        GLFWgamepadstate state;
        Edges dpad;
        Edges stick;
        bool b;
    };
    const auto leftStick = [](float x, float y) {
        return padState({{GLFW_GAMEPAD_AXIS_LEFT_X, x}, {GLFW_GAMEPAD_AXIS_LEFT_Y, y}});
    };
    // Order matters here as well. Easing back from 0.6 to 0.45 does not end the push, so the next
    // 0.6 reports nothing; only the return to rest lets "up again" count. In the last step down is
    // still held from the step before, so left alone is reported.
    const Step steps[] = {
        {"d-pad up", padState({}, {GLFW_GAMEPAD_BUTTON_DPAD_UP}), {true, false, false, false}, {}, false},
        {"held", padState({}, {GLFW_GAMEPAD_BUTTON_DPAD_UP}), {}, {}, false},
        {"d-pad down and left, and B", padState({}, {GLFW_GAMEPAD_BUTTON_DPAD_DOWN, GLFW_GAMEPAD_BUTTON_DPAD_LEFT,
                                                   GLFW_GAMEPAD_BUTTON_B}),
         {false, true, true, false}, {}, true},
        {"d-pad right", padState({}, {GLFW_GAMEPAD_BUTTON_DPAD_RIGHT}), {false, false, false, true}, {}, false},
        {"a stick drifting inside its dead zone", leftStick(0.14f, -0.14f), {}, {}, false},
        {"short of half way past the dead zone", leftStick(0.0f, -0.5f), {}, {}, false},
        {"past half way: up", leftStick(0.0f, -0.6f), {}, {true, false, false, false}, false},
        {"held there", leftStick(0.0f, -0.6f), {}, {}, false},
        {"eased back a little: not yet again", leftStick(0.0f, -0.45f), {}, {}, false},
        {"pushed again", leftStick(0.0f, -0.6f), {}, {}, false},
        {"back to rest", leftStick(0.0f, 0.0f), {}, {}, false},
        {"up again", leftStick(0.0f, -1.0f), {}, {true, false, false, false}, false},
        {"right and down at once", leftStick(1.0f, 1.0f), {}, {false, true, false, true}, false},
        {"across to the left", leftStick(-1.0f, 1.0f), {}, {false, false, true, false}, false},
    };
    const auto same = [](const Edges& a, const Edges& b) {
        return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right;
    };
    // The menu stick is the left one, also with the sticks swapped for play.
    for (const bool swapped : {false, true}) {
        // A fresh pad for the second round, so that nothing held at the end of the first is
        // remembered; it has to be connected again before use.
        pad = Gamepad();
        printed([this] { pad.joystickConnected(0, "Test Pad"); });
        const GamepadOptions options{swapped, false, 0.15f};
        for (const Step& s : steps) {
            // Read directly and not applied to the controls, because the edges are checked in the
            // reading itself.
            const GamepadReading reading = pad.read(s.state, kFrameSeconds, options);
            EXPECT_TRUE(same(reading.dpad, s.dpad)) << s.what;
            EXPECT_TRUE(same(reading.stick, s.stick)) << s.what << (swapped ? " (swapped)" : "");
            EXPECT_EQ(reading.bPressed, s.b) << s.what;
        }
    }
}

// On an end screen the pad's buttons change meaning: Start asks for a new run and does not pause,
// Back leaves the HUD alone, and fully deflected sticks neither move nor turn.
TEST_F(GamepadTest, OnAnEndScreenAOrStartPlaysAgainAndNothingElseActs)
{
    struct Case {
        const char* what;
        GLFWgamepadstate state;
        bool newRun;
    };
    const Case cases[] = {
        {"A", padState({}, {GLFW_GAMEPAD_BUTTON_A}), true},
        {"Start", padState({}, {GLFW_GAMEPAD_BUTTON_START}), true},
        {"Back", padState({}, {GLFW_GAMEPAD_BUTTON_BACK}), false},
        {"B and the sticks", padState({{GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f}, {GLFW_GAMEPAD_AXIS_RIGHT_X, 1.0f}},
                                      {GLFW_GAMEPAD_BUTTON_B}), false},
    };
    for (const Case& c : cases) {
        // Starts each case without the last one's request for a new run. This also clears the run
        // pointer, so it must be set again below, before the frame is played.
        controls = Controls();
        // Forgets the buttons of the last case, so each press counts as new.
        pad = Gamepad();
        controls.run = &play;
        printed([this] { pad.joystickConnected(0, "Test Pad"); });
        controls.onEndScreen = true;
        EXPECT_EQ(linesOf(c.state), "") << c.what;
        EXPECT_EQ(controls.newRunRequested, c.newRun) << c.what;
        EXPECT_FALSE(play.pausedByPlayer) << c.what;
        EXPECT_TRUE(controls.switches.hudEnabled) << c.what;
        EXPECT_EQ(controls.input.stickForward, 0.0f) << c.what;
        EXPECT_EQ(controls.input.mouseDeltaX, 0.0f) << c.what;
    }
}

TEST_F(GamepadTest, OnePadIsUsedTheNextOnePresentTakesOverWhenItGoesAndTheirComingsAndGoingsArePrinted)
{
    // The joysticks the window system knows, by id: their gamepad names (null: no mapping).
    std::map<int, const char*> present = {{0, "Test Pad"}};
    // Returns null both for an unknown joystick and for one without a mapping. It holds the map by
    // reference, so it answers from the joysticks present at the time of each event.
    const GamepadLookup lookUp = [&present](int jid) -> const char* {
        const auto found = present.find(jid);
        return found == present.end() ? nullptr : found->second;
    };
    // The fixture's pad, joystick 0, is in use.
    struct Step {
        const char* what;
        int event;
        int jid;
        const char* gamepadName;  // what the joystick that comes is; ignored when one goes
        const char* lines;
        bool inUse;  // a pad is in use afterwards
    };
    // The steps build on one another. When joystick 0 goes, 2 has already gone and 3 is the
    // gamepad left, so the pad prints the loss first and then the new name. The second departure
    // of 3 finds no pad in use and prints nothing.
    const Step steps[] = {
        {"a joystick without a mapping comes", GLFW_CONNECTED, 2, nullptr, "", true},
        {"a second gamepad comes and is not used", GLFW_CONNECTED, 3, "PS4 Controller", "", true},
        {"a joystick not in use goes", GLFW_DISCONNECTED, 2, nullptr, "", true},
        {"the pad in use goes: the next gamepad present takes over", GLFW_DISCONNECTED, 0, nullptr,
         "Gamepad disconnected\nGamepad connected: PS4 Controller\n", true},
        {"that one goes: none is left", GLFW_DISCONNECTED, 3, nullptr, "Gamepad disconnected\n", false},
        {"it goes again", GLFW_DISCONNECTED, 3, nullptr, "", false},
        {"another comes", GLFW_CONNECTED, 1, "Xbox Controller", "Gamepad connected: Xbox Controller\n", true},
    };
    for (const Step& s : steps) {
        // The map is brought up to date before the event is passed on, so a lookup during the
        // event finds the joystick that came and no longer finds the one that went.
        if (s.event == GLFW_CONNECTED) {
            present[s.jid] = s.gamepadName;
        } else {
            present.erase(s.jid);
        }
        EXPECT_EQ(printed([&] { pad.onJoystickEvent(s.jid, s.event, lookUp); }), s.lines) << s.what;
        EXPECT_EQ(pad.isConnected(), s.inUse) << s.what;
    }
}

// The stick's last deflection stays in the input until another reading is applied, so the empty
// reading of a missing pad must overwrite it; otherwise the ship would fly on at full speed.
TEST_F(GamepadTest, AGamepadThatGoesStopsTheShip)
{
    play.mode = PlayMode::FreeMovement;
    EXPECT_EQ(frame(padState({{GLFW_GAMEPAD_AXIS_LEFT_Y, -1.0f}})).forwardAmount(), 1.0f);
    // True because joystick 0 is the pad in use.
    EXPECT_TRUE(pad.joystickDisconnected(0));
    // Without a pad the poll reads nothing, and asks nothing of GLFW.
    controls.applyGamepad(pad.poll(kFrameSeconds));
    EXPECT_EQ(controls.input.forwardAmount(), 0.0f);
}

}  // namespace
}  // namespace qel
