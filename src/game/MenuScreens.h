// MenuScreens: the menus of a paused game as rules without a window: the pause menu, the options,
// the controls with their key capture, the player's name being typed and the best times, as a
// stack of screens. The keys, the pad and the mouse come in as commands; what the screens ask of
// the game goes out through a MenuHost; the drawing reads the screen on top (view()).
#pragma once

#include "game/KeyBindings.h"
#include "game/KeyCapture.h"
#include "game/Menu.h"
#include "game/Settings.h"
#include "records/TimeEntry.h"

#include <memory>
#include <string>
#include <vector>

namespace qel {

// A setting an options row changed, for the game to apply at once.
enum class Option {
    Fullscreen,
    Vsync,
    HudSize,
    Volume,
    Mouse,      // sensitivity or invert
    Gamepad,    // the sticks' roles, the turning stick's invert, the dead zone
    PlayerName,
    Ghost,
    Keys,
    Language,   // the game's texts: the menus are shown again in the new language
};

// What the menus ask of the game.
class MenuHost {
public:
    virtual ~MenuHost() = default;
    // Play goes on (Resume, Space, the pad's Start).
    virtual void resume() = 0;
    virtual void startNewRun() = 0;
    virtual void quit() = 0;
    // `option` changed in the settings the menus were given: the game applies it now. Full
    // screen is asked as a switch, since F11 switches it too: the game says how it stands.
    virtual void optionChanged(Option option) = 0;
    virtual bool isFullscreen() const = 0;
    // The player left the options: the settings as they stand are kept in the player's file.
    virtual void saveOptions() = 0;
    // The best times, best first, as the times file holds them now.
    virtual std::vector<TimeEntry> bestTimes() = 0;
    // The name the runs are kept under now, for marking the player's own lines.
    virtual std::string playerName() const = 0;
    // What a key says on the player's keyboard: its label on the layout where the window
    // system has one, else its name.
    virtual std::string keyLabel(int key) const = 0;
};

// The navigation a key, a button or the stick gives.
enum class MenuCommand { Up, Down, Left, Right, Choose, Back };

enum class MenuScreen { Pause, Options, Controls, ConfirmReset, KeyCapture, NameEntry, BestTimes };

// What the screen on top shows.
struct MenuView {
    MenuScreen screen = MenuScreen::Pause;
    std::string title;
    const Menu* menu = nullptr;  // the rows and the focus; null on a screen without rows
    // A line under the title or the rows: the key capture's prompt, what a binding took away.
    std::string note;
    // The Best times screen's table: a heading row, then one row a time; `ownRows[i]` marks
    // the player's own (i counts the rows after the heading).
    std::vector<std::vector<std::string>> table;
    std::vector<bool> ownRows;
    // The name being typed, on the name's screen.
    std::string typedText;
};

class MenuScreens {
public:
    // The menus change `settings` (the game's own, live) and the key bindings `keys` the
    // controls play by, rebinding through `capture`, and ask `host` to apply each change.
    MenuScreens(Settings& settings, KeyBindings& keys, KeyCapture& capture, MenuHost& host);
    ~MenuScreens();
    MenuScreens(const MenuScreens&) = delete;
    MenuScreens& operator=(const MenuScreens&) = delete;

    // The pause menu shows, its first row in focus; every screen below it is closed.
    void open();
    // Play goes on: the options are kept when they were changed, the screens closed.
    void close();
    bool isOpen() const { return !stack_.empty(); }
    MenuScreen screen() const;
    // What the screen on top shows (the best times read afresh from their file).
    MenuView view() const;
    // The row in focus on the screen on top; none on a screen without rows.
    std::optional<std::size_t> focusedRow() const;

    void command(MenuCommand command);
    // A key went down (GLFW key code). True when a screen took it: its release must then do
    // nothing in the game. Arrows, Enter, Backspace and Delete, and on the screens below the
    // pause menu Escape; on the key capture every key; while a name is typed, every key.
    bool keyPressed(int key);
    // What the capture made of the key pressed for it (the controls hand every press to the
    // capture while it waits): the key screen closes, or says why the key was refused.
    void captureTaken(const CaptureOutcome& outcome);
    // A character typed (the window system's character callback): used while a name is typed.
    void character(char32_t codePoint);
    // The pointer rests on row `row` of the menu on top; a click on it chooses it.
    void pointAt(std::size_t row);
    void click(std::size_t row);

    // The keys a typed name must leave alone: true while a name is being typed.
    bool isTyping() const { return screen() == MenuScreen::NameEntry; }

private:
    struct Screen;
    void push(std::unique_ptr<Screen> screen);
    void back();
    Menu* topMenu();
    std::unique_ptr<Screen> pauseScreen();
    std::unique_ptr<Screen> optionsScreen();
    std::unique_ptr<Screen> bestTimesScreen();
    std::unique_ptr<Screen> nameScreen();
    std::unique_ptr<Screen> controlsScreen();
    std::unique_ptr<Screen> captureScreen(Action action);
    std::unique_ptr<Screen> confirmResetScreen();
    void finishName(bool keep);
    // The Controls screen's note (what a binding took away), shown under its title.
    void setControlsNote(std::string note);
    // The keys of `action` as the Controls screen shows them, the slot being chosen marked.
    std::string keysText(Action action) const;
    void keysChanged();
    // Builds the pause and options screens again in the language now chosen, each keeping its
    // focus. Done after the input that changed it: a row's own step cannot replace its row.
    void showInNewLanguage();

    Settings& settings_;
    KeyBindings& keys_;
    KeyCapture& capture_;
    MenuHost& host_;
    int slot_ = 0;  // the key slot the Controls screen's Left and Right choose
    std::vector<std::unique_ptr<Screen>> stack_;
    bool optionsChanged_ = false;
    bool languageChanged_ = false;
    std::string typedName_;
};

}  // namespace qel
