// GameMenus: the menus of the running game: the screens a pause shows, drawn over the paused
// picture, and what their options change applied to the game at once and kept in the player's
// settings file when the player leaves the options. Owns the settings as the player has set
// them this session.
#pragma once

#include "app/MenuPainter.h"
#include "game/MenuScreens.h"
#include "game/Settings.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>

struct GLFWwindow;

namespace qel {

class FramePacer;
class GameSounds;
class Level;
class RunRecords;
class ScreenMode;


// The parts of the game the options change.
struct MenuTargets {
    GLFWwindow* window;
    ScreenMode& screenMode;
    GameSounds& sounds;
    RunRecords& records;
    Level& level;  // its text and band draw the menus; its end screens take the language
    // How frames of play swap and are paced: vsync changes both.
    int& swapIntervalInPlay;
    FramePacer& pacer;
};

class GameMenus : public MenuHost {
public:
    // `settings` as the files gave them; `userFile` is the player's own settings file the
    // options are kept in (none when the desktop names no config folder).
    GameMenus(const Settings& settings, std::optional<std::filesystem::path> userFile, MenuTargets targets);

    MenuScreens& screens() { return screens_; }
    const Settings& settings() const { return settings_; }

    // A pause begins: the pause menu shows, the pointer's place as it rests now taken as where
    // it stands (only a pointer that moves takes the focus) and a click from before forgotten.
    void open(glm::ivec2 framebufferSize);
    // Play goes on: the options are kept when they changed.
    void close() { screens_.close(); }
    // The screen on top over the picture drawn so far, in a framebuffer `size` pixels large.
    void draw(glm::ivec2 size);
    // Hands the pointer's motion and clicks since the last call to the screen on top (the row it
    // moves onto takes the focus, the row clicked is chosen). True when the picture changed.
    bool followPointer(glm::ivec2 framebufferSize);

    // MenuHost
    void resume() override;
    void startNewRun() override;
    void quit() override;
    void optionChanged(Option option) override;
    bool isFullscreen() const override;
    void saveOptions() override;
    std::vector<TimeEntry> bestTimes() override;
    std::string playerName() const override;
    std::string keyLabel(int key) const override;

private:
    Settings settings_;
    Settings saved_;  // as the files hold them: what a save compares with
    std::optional<std::filesystem::path> userFile_;
    MenuTargets targets_;
    MenuScreens screens_;
    MenuPainter painter_;
    bool saveWarned_ = false;  // a file that cannot be written is said once
    glm::vec2 lastPointer_{-1.0f};  // where the pointer last stood, framebuffer pixels

    // A position in the window's screen units (from its top-left corner) in framebuffer pixels
    // from the bottom-left corner, as the menus are laid out; none while the window has no size.
    std::optional<glm::vec2> pointerPixel(glm::dvec2 at, glm::ivec2 framebufferSize) const;
    std::optional<glm::vec2> pointerNow(glm::ivec2 framebufferSize) const;
};

}  // namespace qel
