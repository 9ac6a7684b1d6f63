// Key bindings: the rules of binding (a key taken from the action that had it, clearing, the
// defaults back, the fixed keys refused), the settings file's text form of an action's keys, and
// the capture of the key to bind.
#include "game/KeyBindings.h"
#include "game/KeyCapture.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <optional>
#include <variant>

namespace qel {
namespace {

// Drives the key bindings, the parser of their text form and the key capture through tables of
// cases. Two tables hold independent cases. The other two are sequences run against one object,
// where each row starts from the state the row before it left, so their rows cannot be reordered
// or dropped alone. A capture owns no bindings: it is handed a KeyBindings with each press and
// changes that one, so the tests read the result back through keysOf. Every row carries a label or
// text that is printed when a check fails.
TEST(KeyBindings, TheDefaultsAreTheGamesKeys)
{
    const KeyBindings keys;
    struct Case {
        Action action;
        const char* settingsName;
        const char* text;
    };
    const Case cases[] = {
        {Action::Forward, "forward", "W"},     {Action::Back, "back", "S"},
        {Action::Left, "left", "A"},           {Action::Right, "right", "D"},
        {Action::Pause, "pause", "Space"},     {Action::NewRun, "newrun", "R"},
        {Action::Hud, "hud", "F4"},            {Action::Ghost, "ghost", "F7"},
        {Action::FullScreen, "fullscreen", "F11"}, {Action::Screenshot, "screenshot", "F12, Print"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(actionInfo(c.action).settingsName, c.settingsName);
        // Looks the name up in the other direction, so the name and the action must map to each
        // other both ways.
        EXPECT_EQ(actionNamed(c.settingsName), c.action);
        EXPECT_EQ(keys.settingsText(c.action), c.text) << c.settingsName;
        // What the settings file says reads back as the same keys.
        const KeysSetting read = parseKeysSetting(keys.settingsText(c.action));
        // Stops the test here, because std::get on the next line throws when the variant holds one
        // of the error types.
        ASSERT_TRUE(std::holds_alternative<ActionKeys>(read)) << c.settingsName;
        EXPECT_EQ(std::get<ActionKeys>(read), keys.keysOf(c.action)) << c.settingsName;
    }
    // Names are matched in any case, although the table's own spelling is lower case.
    EXPECT_EQ(actionNamed("NEWRUN"), Action::NewRun);
    EXPECT_FALSE(actionNamed("jump").has_value());
}

TEST(KeyBindings, AKeyBelongsToOneActionAndTheFixedKeysToNone)
{
    enum class Op { Bind, Clear, Reset };
    struct Step {
        const char* what;
        Op op;
        Action action;
        int slot;
        int key;
        bool bound;                     // for Bind
        // Empty when the key was free, already belonged to the same action, or was refused.
        std::optional<Action> takenFrom;
        ActionKeys forward;             // the forward keys afterwards
        ActionKeys pause;               // the pause keys afterwards
    };
    const int W = GLFW_KEY_W;
    const int Up = GLFW_KEY_UP;
    const int Space = GLFW_KEY_SPACE;
    // Slots keep their places: losing W leaves forward as {none, Up}, not {Up, none}. Moving W to
    // pause's first slot overwrites Space and empties the second slot, so the action never holds W
    // twice. That is also what frees Space, which forward can later take with no action named as
    // its former owner.
    const Step steps[] = {
        {"a second key", Op::Bind, Action::Forward, 1, Up, true, std::nullopt, {W, Up}, {Space, kNoKey}},
        {"a key another action has", Op::Bind, Action::Pause, 1, W, true, Action::Forward, {kNoKey, Up},
         {Space, W}},
        {"the same key again", Op::Bind, Action::Pause, 1, W, true, std::nullopt, {kNoKey, Up}, {Space, W}},
        {"the action's own key in its other slot", Op::Bind, Action::Pause, 0, W, true, std::nullopt, {kNoKey, Up},
         {W, kNoKey}},
        {"Escape", Op::Bind, Action::Forward, 0, GLFW_KEY_ESCAPE, false, std::nullopt, {kNoKey, Up}, {W, kNoKey}},
        {"a debug key", Op::Bind, Action::Forward, 0, GLFW_KEY_F3, false, std::nullopt, {kNoKey, Up}, {W, kNoKey}},
        {"a play-mode key", Op::Bind, Action::Pause, 1, GLFW_KEY_I, false, std::nullopt, {kNoKey, Up}, {W, kNoKey}},
        {"Enter", Op::Bind, Action::Pause, 1, GLFW_KEY_ENTER, false, std::nullopt, {kNoKey, Up}, {W, kNoKey}},
        {"keypad Enter", Op::Bind, Action::Pause, 1, GLFW_KEY_KP_ENTER, false, std::nullopt, {kNoKey, Up},
         {W, kNoKey}},
        {"a key GLFW cannot name", Op::Bind, Action::Pause, 1, GLFW_KEY_UNKNOWN, false, std::nullopt, {kNoKey, Up},
         {W, kNoKey}},
        {"clearing the last key: unbound", Op::Clear, Action::Forward, 1, kNoKey, false, std::nullopt,
         {kNoKey, kNoKey}, {W, kNoKey}},
        {"clearing an empty slot", Op::Clear, Action::Pause, 1, kNoKey, false, std::nullopt, {kNoKey, kNoKey},
         {W, kNoKey}},
        {"a freed default key", Op::Bind, Action::Forward, 0, Space, true, std::nullopt, {Space, kNoKey},
         {W, kNoKey}},
        {"the defaults back", Op::Reset, Action::Forward, 0, kNoKey, false, std::nullopt, {W, kNoKey},
         {Space, kNoKey}},
    };
    // One object lives through all the steps; making it inside the loop would break every row that
    // builds on an earlier one.
    KeyBindings keys;
    for (const Step& s : steps) {
        switch (s.op) {
        case Op::Bind: {
            const Binding result = keys.bind(s.action, s.slot, s.key);
            EXPECT_EQ(result.bound, s.bound) << s.what;
            EXPECT_EQ(result.takenFrom, s.takenFrom) << s.what;
            // The refusal is null exactly when the key was bound, so both directions are checked
            // at once.
            EXPECT_EQ(result.refusal == nullptr, s.bound) << s.what << ": a refusal says why";
            break;
        }
        case Op::Clear: keys.clear(s.action, s.slot); break;
        // Restores every action, not just the one in the row: pause gets Space back as well, and
        // the row's action, slot and key go unused.
        case Op::Reset: keys.resetToDefaults(); break;
        }
        EXPECT_EQ(keys.keysOf(Action::Forward), s.forward) << s.what;
        EXPECT_EQ(keys.keysOf(Action::Pause), s.pause) << s.what;
        // Every key bound is found again, under its one action.
        for (Action action : kActions) {
            for (int key : keys.keysOf(action)) {
                // Empty slots are skipped, since kNoKey sits in many actions at once and has no
                // single owner.
                if (key != kNoKey) {
                    EXPECT_EQ(keys.actionOf(key), action) << s.what;
                }
            }
        }
    }
    // After the reset there are still empty slots holding kNoKey, so a lookup that merely compared
    // slots would wrongly find an action here.
    EXPECT_FALSE(keys.actionOf(kNoKey).has_value());
    EXPECT_FALSE(keys.actionOf(GLFW_KEY_ESCAPE).has_value());
}

TEST(KeyBindings, TheSettingsTextNamesOneOrTwoKeys)
{
    struct Case {
        const char* text;
        KeysSetting read;
        const char* written;  // the keys written back; null when the text does not read
    };
    const int W = GLFW_KEY_W;
    // Empty or blank text is valid and means no keys, but a comma promises another name, so "W,"
    // fails with an empty one. A key given twice collapses into one. An unknown name is reported
    // trimmed but in its own spelling: "Uup " gives "Uup".
    const Case cases[] = {
        {"W, Up", ActionKeys{W, GLFW_KEY_UP}, "W, Up"},
        {"  left shift ,keypad 5 ", ActionKeys{GLFW_KEY_LEFT_SHIFT, GLFW_KEY_KP_5}, "Left Shift, Keypad 5"},
        {"w", ActionKeys{W, kNoKey}, "W"},
        {"W, w", ActionKeys{W, kNoKey}, "W"},
        {"", ActionKeys{kNoKey, kNoKey}, ""},
        {"   ", ActionKeys{kNoKey, kNoKey}, ""},
        {"W, Up, S", TooManyKeys{}, nullptr},
        {"Wq", UnknownKeyName{"Wq"}, nullptr},
        {"W, Uup ", UnknownKeyName{"Uup"}, nullptr},
        {"W,", UnknownKeyName{""}, nullptr},
    };
    for (const Case& c : cases) {
        const KeysSetting read = parseKeysSetting(c.text);
        // Both variants must hold the same alternative before the std::get calls on the expected
        // value below. It also keeps rows whose written text is null away from the last
        // comparison.
        ASSERT_EQ(read.index(), c.read.index()) << c.text;
        if (const auto* unknown = std::get_if<UnknownKeyName>(&read)) {
            EXPECT_EQ(unknown->name, std::get<UnknownKeyName>(c.read).name) << c.text;
        }
        if (const auto* keys = std::get_if<ActionKeys>(&read)) {
            EXPECT_EQ(*keys, std::get<ActionKeys>(c.read)) << c.text;
            KeyBindings bindings;
            // Left starts with A in its first slot; without this, empty text would be written back
            // as "A".
            bindings.clear(Action::Left, 0);
            for (int slot = 0; slot < kSlotsPerAction; ++slot) {
                if ((*keys)[slot] != kNoKey) {
                    // W is taken from forward here, which affects no other case because the
                    // bindings are made anew for each.
                    bindings.bind(Action::Left, slot, (*keys)[slot]);
                }
            }
            EXPECT_EQ(bindings.settingsText(Action::Left), c.written) << c.text;
        }
    }
}

TEST(KeyCapture, TheNextPressBindsEscapeCancelsDeleteClearsAndFixedKeysAreRefused)
{
    struct Step {
        const char* what;
        int pressed;
        std::optional<CaptureOutcome::Kind> outcome;  // none: the capture took nothing
        bool openAfter;
        ActionKeys newRunKeys;                        // afterwards
    };
    const int R = GLFW_KEY_R;
    const Step steps[] = {
        {"a fixed key: refused, still waiting", GLFW_KEY_F1, CaptureOutcome::Kind::Refused, true, {R, kNoKey}},
        {"Enter: refused too", GLFW_KEY_ENTER, CaptureOutcome::Kind::Refused, true, {R, kNoKey}},
        {"a free key: bound", GLFW_KEY_N, CaptureOutcome::Kind::Bound, false, {R, GLFW_KEY_N}},
        {"closed: nothing taken", GLFW_KEY_M, std::nullopt, false, {R, GLFW_KEY_N}},
    };
    KeyBindings bindings;
    KeyCapture capture;
    // Slot 1 is the empty second slot, so R stays in the first while N is added beside it.
    capture.start(Action::NewRun, 1);
    for (const Step& s : steps) {
        const std::optional<CaptureOutcome> outcome = capture.keyPressed(s.pressed, bindings);
        EXPECT_EQ(outcome.has_value(), s.outcome.has_value()) << s.what;
        // The press of M gives no outcome, so there is nothing to dereference in that row.
        if (outcome && s.outcome) {
            EXPECT_EQ(outcome->kind, *s.outcome) << s.what;
            EXPECT_EQ(outcome->action, Action::NewRun) << s.what;
            EXPECT_EQ(outcome->slot, 1) << s.what;
        }
        EXPECT_EQ(capture.isOpen(), s.openAfter) << s.what;
        EXPECT_EQ(bindings.keysOf(Action::NewRun), s.newRunKeys) << s.what;
    }
    // The releases of the keys it took are its own, once each; any other is not.
    EXPECT_TRUE(capture.swallowRelease(GLFW_KEY_F1));
    EXPECT_TRUE(capture.swallowRelease(GLFW_KEY_N));
    // The first call used up the release of N, so a second one is no longer the capture's.
    EXPECT_FALSE(capture.swallowRelease(GLFW_KEY_N));
    EXPECT_FALSE(capture.swallowRelease(GLFW_KEY_M));

    // Escape leaves the slot as it was; Delete empties it.
    capture.start(Action::NewRun, 0);
    // Escape ends the capture as a cancel, where binding it directly is refused.
    EXPECT_EQ(capture.keyPressed(GLFW_KEY_ESCAPE, bindings)->kind, CaptureOutcome::Kind::Cancelled);
    EXPECT_FALSE(capture.isOpen());
    EXPECT_EQ(bindings.keysOf(Action::NewRun), (ActionKeys{R, GLFW_KEY_N}));
    capture.start(Action::NewRun, 0);
    // Only the first slot is emptied; N stays in the second and does not move up.
    EXPECT_EQ(capture.keyPressed(GLFW_KEY_DELETE, bindings)->kind, CaptureOutcome::Kind::Cleared);
    EXPECT_EQ(bindings.keysOf(Action::NewRun), (ActionKeys{kNoKey, GLFW_KEY_N}));
    // The Escape press came before a second capture was started, so starting one must not forget
    // releases still due.
    EXPECT_TRUE(capture.swallowRelease(GLFW_KEY_ESCAPE));
    EXPECT_TRUE(capture.swallowRelease(GLFW_KEY_DELETE));

    // A key taken from another action says which.
    capture.start(Action::NewRun, 0);
    const std::optional<CaptureOutcome> taken = capture.keyPressed(GLFW_KEY_SPACE, bindings);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->binding.takenFrom, Action::Pause);
    // Space was pause's only key, so taking it leaves that action with none.
    EXPECT_EQ(bindings.keysOf(Action::Pause), (ActionKeys{kNoKey, kNoKey}));
}

}  // namespace
}  // namespace qel
