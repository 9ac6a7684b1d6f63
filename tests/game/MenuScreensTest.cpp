// The pause's menus as rules: where the keys and commands lead, what the options change and
// when they are kept, typing a name, rebinding a key and the best times' table.
#include "game/MenuScreens.h"

#include <gtest/gtest.h>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <string>
#include <vector>

namespace qel {
namespace {

// What the menus asked of the game.
class RecordingHost : public MenuHost {
public:
    void resume() override { calls.push_back("resume"); }
    void startNewRun() override { calls.push_back("new run"); }
    void quit() override { calls.push_back("quit"); }
    void optionChanged(Option option) override { changed.push_back(option); }
    bool isFullscreen() const override { return false; }
    void saveOptions() override { ++saves; }
    std::vector<TimeEntry> bestTimes() override { return times; }
    std::string playerName() const override { return "Ada"; }
    std::string keyLabel(int key) const override { return key == GLFW_KEY_UP ? "Up" : key == GLFW_KEY_W ? "W" : "?"; }

    std::vector<std::string> calls;
    std::vector<Option> changed;
    int saves = 0;
    std::vector<TimeEntry> times;
};

class MenuScreensTest : public ::testing::Test {
protected:
    MenuScreensTest() { menus.open(); }

    void commands(std::initializer_list<MenuCommand> list)
    {
        for (MenuCommand c : list) {
            menus.command(c);
        }
    }
    std::string focusedLabel() const
    {
        const MenuView view = menus.view();
        return view.menu->rows()[*view.menu->focus()].label;
    }
    // From the pause menu to the options' row `row`.
    void toOptionsRow(int row)
    {
        commands({MenuCommand::Down, MenuCommand::Down, MenuCommand::Choose});
        for (int i = 0; i < row; ++i) {
            menus.command(MenuCommand::Down);
        }
    }

    Settings settings;
    KeyBindings keys;
    KeyCapture capture;
    RecordingHost host;
    MenuScreens menus{settings, keys, capture, host};
};

TEST_F(MenuScreensTest, ThePauseMenuLeadsToEachScreenAndEscapeQuitsOnlyFromItsTop)
{
    EXPECT_EQ(menus.view().title, "Paused");
    EXPECT_EQ(focusedLabel(), "Resume");
    // Escape is not the menu's on its first screen: its release quits the game as in play.
    EXPECT_FALSE(menus.keyPressed(GLFW_KEY_ESCAPE));
    EXPECT_TRUE(menus.keyPressed(GLFW_KEY_DOWN));
    EXPECT_EQ(focusedLabel(), "New run");
    EXPECT_FALSE(menus.keyPressed(GLFW_KEY_SPACE)) << "Space resumes through its own action";
    // Each row of the pause menu, and where Escape or Backspace leads back from it.
    struct Case {
        int row;
        MenuScreen screen;
        int backKey;
    };
    for (const Case& c : {Case{2, MenuScreen::Options, GLFW_KEY_ESCAPE}, Case{3, MenuScreen::BestTimes, GLFW_KEY_BACKSPACE}}) {
        menus.open();
        for (int i = 0; i < c.row; ++i) {
            menus.keyPressed(GLFW_KEY_DOWN);
        }
        EXPECT_TRUE(menus.keyPressed(GLFW_KEY_ENTER));
        EXPECT_EQ(menus.screen(), c.screen);
        EXPECT_TRUE(menus.keyPressed(c.backKey));
        EXPECT_EQ(menus.screen(), MenuScreen::Pause);
    }
    menus.open();
    commands({MenuCommand::Up, MenuCommand::Choose});  // wraps round to Quit
    commands({MenuCommand::Down, MenuCommand::Choose, MenuCommand::Down, MenuCommand::Choose});
    commands({MenuCommand::Back});  // the pad's B on the first screen: back to the game
    EXPECT_EQ(host.calls, (std::vector<std::string>{"quit", "resume", "new run", "resume"}));
}

TEST_F(MenuScreensTest, OptionsStepWithinTheirRangesApplyAtOnceAndAreKeptOnLeaving)
{
    toOptionsRow(4);  // Volume, 80 %
    for (int i = 0; i < 6; ++i) {
        menus.command(MenuCommand::Right);
    }
    EXPECT_FLOAT_EQ(settings.soundVolume, 1.0f) << "held at 100 %";
    for (int i = 0; i < 25; ++i) {
        menus.command(MenuCommand::Left);
    }
    EXPECT_FLOAT_EQ(settings.soundVolume, 0.0f);
    menus.command(MenuCommand::Right);
    EXPECT_NEAR(settings.soundVolume, 0.05f, 1e-6f);
    EXPECT_EQ(host.changed.size(), 32u);
    EXPECT_EQ(host.changed.back(), Option::Volume);

    menus.command(MenuCommand::Up);  // HUD size, from 100 %
    commands({MenuCommand::Left, MenuCommand::Left, MenuCommand::Left});
    EXPECT_EQ(settings.hudSize, 75);
    commands({MenuCommand::Right, MenuCommand::Right, MenuCommand::Right, MenuCommand::Right});
    EXPECT_EQ(settings.hudSize, 150);
    commands({MenuCommand::Down, MenuCommand::Down});  // mouse sensitivity, 1 in tenths of a decade
    menus.command(MenuCommand::Left);
    EXPECT_NEAR(settings.mouseSensitivity, 0.794f, 0.001f);
    for (int i = 0; i < 30; ++i) {
        menus.command(MenuCommand::Right);
    }
    EXPECT_NEAR(settings.mouseSensitivity, 10.0f, 1e-4f);
    commands({MenuCommand::Down, MenuCommand::Down, MenuCommand::Down, MenuCommand::Down});  // dead zone
    for (int i = 0; i < 12; ++i) {
        menus.command(MenuCommand::Left);
    }
    EXPECT_FLOAT_EQ(settings.gamepad.deadZone, GamepadOptions::kMinDeadZone);

    // Nothing is written while the player is on the screen; once on leaving it.
    EXPECT_EQ(host.saves, 0);
    menus.command(MenuCommand::Back);
    EXPECT_EQ(host.saves, 1);
    // Leaving the menus altogether without a change writes nothing more.
    menus.command(MenuCommand::Down);
    menus.close();
    EXPECT_EQ(host.saves, 1);
}

TEST_F(MenuScreensTest, TheLanguageGoesRoundTheChoicesAndTheScreensAreBuiltAgainWhereThePlayerWas)
{
    toOptionsRow(0);
    ASSERT_EQ(focusedLabel(), "Language");
    EXPECT_EQ(menus.view().menu->rows()[0].value(), "System language");
    std::vector<std::string> chosen;
    for (int i = 0; i < 5; ++i) {
        menus.command(MenuCommand::Right);
        chosen.push_back(settings.language);
    }
    EXPECT_EQ(chosen, (std::vector<std::string>{"en", "de", "fr", "es", ""}));
    menus.command(MenuCommand::Left);
    EXPECT_EQ(settings.language, "es") << "round the other way";
    EXPECT_EQ(menus.view().menu->rows()[0].value(), "Espa\xC3\xB1ol");
    menus.command(MenuCommand::Choose);
    EXPECT_EQ(settings.language, "") << "Enter walks on, round to the system's";
    EXPECT_EQ(host.changed, std::vector<Option>(7, Option::Language));
    // The screens were made again: the focus stays on the row, Back still leads to the pause
    // menu where it was, and the change is kept on leaving.
    EXPECT_EQ(focusedLabel(), "Language");
    menus.command(MenuCommand::Back);
    EXPECT_EQ(menus.screen(), MenuScreen::Pause);
    EXPECT_EQ(focusedLabel(), "Options");
    EXPECT_EQ(host.saves, 1);
}

TEST_F(MenuScreensTest, ANameIsTypedWithEveryKeyTakenAndIsKeptCleanOrDropped)
{
    toOptionsRow(10);  // Player name
    ASSERT_EQ(focusedLabel(), "Player name");
    menus.command(MenuCommand::Choose);
    ASSERT_TRUE(menus.isTyping());
    EXPECT_EQ(menus.view().typedText, "Ada") << "the name as it stands";
    // Every key is the name's while it is typed: none may act in the game.
    for (const int key : {GLFW_KEY_SPACE, GLFW_KEY_R, GLFW_KEY_F11, GLFW_KEY_W}) {
        EXPECT_TRUE(menus.keyPressed(key)) << key;
    }
    menus.keyPressed(GLFW_KEY_BACKSPACE);
    menus.keyPressed(GLFW_KEY_BACKSPACE);
    menus.keyPressed(GLFW_KEY_BACKSPACE);
    for (const char32_t c : std::u32string(U"Zo\u00EB ;\u0007x")) {
        menus.character(c);
    }
    EXPECT_EQ(menus.view().typedText, "Zo\xC3\xAB ;x") << "the bell is no part of a name";
    menus.keyPressed(GLFW_KEY_ENTER);
    EXPECT_FALSE(menus.isTyping());
    EXPECT_EQ(settings.playerName, "Zo\xC3\xAB;x") << "kept so that the settings file reads it back whole";
    EXPECT_EQ(host.changed.back(), Option::PlayerName);

    // Escape cancels: the name stays.
    menus.command(MenuCommand::Choose);
    menus.character(U'Q');
    menus.keyPressed(GLFW_KEY_ESCAPE);
    EXPECT_EQ(menus.screen(), MenuScreen::Options);
    EXPECT_EQ(settings.playerName, "Zo\xC3\xAB;x");
}

TEST_F(MenuScreensTest, AKeyIsCapturedForTheChosenSlotAndTheScreenSaysWhatItTook)
{
    toOptionsRow(12);  // Controls
    menus.command(MenuCommand::Choose);
    ASSERT_EQ(menus.screen(), MenuScreen::Controls);
    EXPECT_EQ(menus.view().menu->rows()[0].value(), "[W]");
    // Push forward's first slot waits for a key; a fixed one is refused and the wait goes on.
    menus.command(MenuCommand::Choose);
    ASSERT_EQ(menus.screen(), MenuScreen::KeyCapture);
    EXPECT_EQ(menus.view().note, "Press a key for Push forward");
    menus.captureTaken(*capture.keyPressed(GLFW_KEY_F1, keys));
    EXPECT_EQ(menus.screen(), MenuScreen::KeyCapture);
    // S belongs to Push back: it moves, and the Controls screen says so.
    menus.captureTaken(*capture.keyPressed(GLFW_KEY_S, keys));
    ASSERT_EQ(menus.screen(), MenuScreen::Controls);
    EXPECT_EQ(menus.view().note, "? was taken from Push back");
    EXPECT_EQ(keys.keysOf(Action::Forward)[0], GLFW_KEY_S);
    EXPECT_EQ(menus.view().menu->rows()[1].value(), "[unbound]") << "no key is no conflict";
    EXPECT_EQ(host.changed.back(), Option::Keys);

    // Delete clears the second slot of Screenshot (Print); Right chose that slot.
    for (int i = 0; i < 9; ++i) {
        menus.command(MenuCommand::Down);
    }
    menus.command(MenuCommand::Right);
    EXPECT_TRUE(menus.keyPressed(GLFW_KEY_DELETE));
    EXPECT_EQ(keys.keysOf(Action::Screenshot)[1], kNoKey);

    // The pad's B leaves a capture without binding anything.
    menus.command(MenuCommand::Up);
    menus.command(MenuCommand::Choose);
    ASSERT_TRUE(capture.isOpen());
    menus.command(MenuCommand::Back);
    EXPECT_FALSE(capture.isOpen());
    EXPECT_EQ(menus.screen(), MenuScreen::Controls);

    // "Reset all controls" asks first: No keeps the keys, Yes resets them.
    menus.command(MenuCommand::Down);
    menus.command(MenuCommand::Down);
    ASSERT_EQ(focusedLabel(), "Reset all controls");
    menus.command(MenuCommand::Choose);
    ASSERT_EQ(menus.screen(), MenuScreen::ConfirmReset);
    menus.command(MenuCommand::Choose);
    EXPECT_EQ(keys.keysOf(Action::Forward)[0], GLFW_KEY_S);
    menus.command(MenuCommand::Choose);
    menus.command(MenuCommand::Down);
    menus.command(MenuCommand::Choose);
    EXPECT_EQ(menus.screen(), MenuScreen::Controls);
    EXPECT_EQ(keys.keysOf(Action::Forward)[0], GLFW_KEY_W);
    EXPECT_EQ(keys.keysOf(Action::Back)[0], GLFW_KEY_S);
}

TEST_F(MenuScreensTest, TheBestTimesAreATableWithThePlayersOwnLinesMarked)
{
    menus.command(MenuCommand::Down);
    menus.command(MenuCommand::Down);
    menus.command(MenuCommand::Down);
    menus.command(MenuCommand::Choose);
    ASSERT_EQ(menus.screen(), MenuScreen::BestTimes);
    EXPECT_EQ(menus.view().table.size(), 1u) << "the headings alone: no times yet";
    host.times = {{21'310, 0, 5, "Ada"}, {24'050, 0, 3, "Grace"}, {30'000, 0, 1, "Ada"}};
    const MenuView view = menus.view();
    ASSERT_EQ(view.table.size(), 4u);
    EXPECT_EQ(view.table[1], (std::vector<std::string>{"1", "21.31", "1970-01-01T00:00:00Z", "5", "Ada"}));
    EXPECT_EQ(view.ownRows, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace qel
