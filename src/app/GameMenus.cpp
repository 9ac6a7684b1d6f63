/*
 * Runs the pause menus between the game loop and the parts an option affects. The loop opens them
 * when a pause begins, draws them, and passes on pointer moves and clicks, which the painter turns
 * into rows and the screens act on. The screens get this object as their way back: through it they
 * resume, restart, quit, apply a changed option and save. Two copies of the settings carry this,
 * one holding the current values and one the values last written, and a save writes their
 * difference.
 */
#include "app/GameMenus.h"

#include "app/FramePacer.h"
#include "app/GameWindow.h"
#include "app/InputCallbacks.h"
#include "app/ScreenMode.h"
#include "audio/GameSounds.h"
#include "effects/TextRenderer.h"
#include "game/Controls.h"
#include "game/Level.h"
#include "game/RunRecords.h"
#include "game/SettingsChanges.h"
#include "records/PlayerName.h"
#include "util/Console.h"
#include "util/IniFileWrite.h"
#include "util/Locale.h"

#include <GLFW/glfw3.h>

#include <utility>

namespace qel {

namespace {

// The HUD's largest scale for a HUD size in percent.
float hudScaleOf(int percent)
{
    // A HUD size of 150 gives a scale of 1.5.
    return static_cast<float>(percent) / 100.0f;
}

}  // namespace

// Both copies start equal, so a save before anything has changed finds no difference and writes
// nothing.
GameMenus::GameMenus(const Settings& settings, std::optional<std::filesystem::path> userFile, MenuTargets targets)
    : settings_(settings),
      saved_(settings),
      userFile_(std::move(userFile)),
      targets_(targets),
      screens_(settings_, controls().keys, controls().capture, *this)
{
    targets_.level.textRenderer.setHudScale(hudScaleOf(settings_.hudSize));
}

void GameMenus::draw(glm::ivec2 size)
{
    painter_.draw(screens_.view(), targets_.level.textRenderer, targets_.level.band, size,
                  targets_.level.textRenderer.hudScale());
}

void GameMenus::open(glm::ivec2 framebufferSize)
{
    screens_.open();
    // Starting from the present position keeps a resting pointer from taking the focus until it
    // moves. Without a usable window size the start is (-1, -1), so the next position inside the
    // window counts as a move.
    lastPointer_ = pointerNow(framebufferSize).value_or(glm::vec2(-1.0f));
    // The click that took the focus away, or any before the menu showed, picks nothing.
    controls().pointerClick.reset();
}

std::optional<glm::vec2> GameMenus::pointerPixel(glm::dvec2 at, glm::ivec2 framebufferSize) const
{
    int windowWidth = 0;
    int windowHeight = 0;
    glfwGetWindowSize(targets_.window, &windowWidth, &windowHeight);
    // These sizes are divisors below.
    if (windowWidth <= 0 || windowHeight <= 0) {
        return std::nullopt;
    }
    // Window coordinates run down from the top, the menu's pixels up from the bottom. In an 800 by
    // 600 window with a 1600 by 1200 framebuffer, (200, 150) becomes (400, 900).
    return glm::vec2(at.x * framebufferSize.x / windowWidth,
                     framebufferSize.y - at.y * framebufferSize.y / windowHeight);
}

std::optional<glm::vec2> GameMenus::pointerNow(glm::ivec2 framebufferSize) const
{
    glm::dvec2 at;
    glfwGetCursorPos(targets_.window, &at.x, &at.y);
    return pointerPixel(at, framebufferSize);
}

// True when the picture must be drawn again: the focus went to another row, or a click landed on
// one.
bool GameMenus::followPointer(glm::ivec2 framebufferSize)
{
    bool changed = false;
    if (const std::optional<glm::vec2> pixel = pointerNow(framebufferSize); pixel && *pixel != lastPointer_) {
        lastPointer_ = *pixel;
        if (const std::optional<std::size_t> row = painter_.rowAt(*pixel)) {
            const std::optional<std::size_t> before = screens_.focusedRow();
            screens_.pointAt(*row);
            changed = screens_.focusedRow() != before;
        }
    }
    // The click is taken out as it is read, so it acts once, and it is placed where it was made
    // even if the pointer has moved on since.
    if (const std::optional<glm::dvec2> click = std::exchange(controls().pointerClick, std::nullopt)) {
        const std::optional<glm::vec2> pixel = pointerPixel(*click, framebufferSize);
        if (const std::optional<std::size_t> row = pixel ? painter_.rowAt(*pixel) : std::nullopt) {
            screens_.click(*row);
            changed = true;
        }
    }
    return changed;
}

void GameMenus::resume()
{
    PlayState* run = controls().run;
    if (run != nullptr && run->pausedByPlayer) {
        run->pausedByPlayer = false;
        printConsoleLine("Pause: off");
    }
}

void GameMenus::startNewRun()
{
    // This just leaves the request: it ends the pause loop, and the play loop then starts the run
    // before its next frame.
    controls().newRunRequested = true;
}

void GameMenus::quit()
{
    glfwSetWindowShouldClose(targets_.window, GLFW_TRUE);
}

void GameMenus::optionChanged(Option option)
{
    Controls& c = controls();
    switch (option) {
    case Option::Fullscreen:
        if (settings_.fullscreen != targets_.screenMode.isFullscreen()) {
            targets_.screenMode.toggle();
        }
        // Read back from the window, so the setting holds the mode actually in force.
        settings_.fullscreen = targets_.screenMode.isFullscreen();
        break;
    case Option::Vsync:
        targets_.swapIntervalInPlay = playSwapInterval(settings_);
        targets_.pacer = FramePacer(playFramePacing(settings_));
        break;
    case Option::HudSize:
        targets_.level.textRenderer.setHudScale(hudScaleOf(settings_.hudSize));
        break;
    case Option::Volume:
        targets_.sounds.setVolume(settings_.soundVolume);
        break;
    case Option::Mouse:
        c.mouseSensitivity = settings_.mouseSensitivity;
        c.invertMouseY = settings_.invertMouseY;
        break;
    case Option::Gamepad:
        c.gamepad = settings_.gamepad;
        break;
    case Option::PlayerName:
        targets_.records.setPlayerName(playerName());
        break;
    case Option::Ghost:
        c.switches.ghostEnabled = settings_.ghost;
        break;
    case Option::Keys:
        // Keys go the other way: the controls hold the current bindings, and the settings copy
        // them for saving.
        settings_.keys = c.keys;
        break;
    case Option::Language:
        useLanguage(settings_.language);
        targets_.level.showEndScreensIn(shownLanguage());
        break;
    }
    c.redrawDue = true;
}

bool GameMenus::isFullscreen() const
{
    return targets_.screenMode.isFullscreen();
}

void GameMenus::saveOptions()
{
    settings_.keys = controls().keys;
    const std::vector<IniChange> changes = settingsChanges(saved_, settings_);
    if (changes.empty()) {
        return;
    }
    if (!userFile_) {
        if (!saveWarned_) {
            printConsoleLine("WARNING: the options cannot be kept: neither XDG_CONFIG_HOME nor HOME names a folder");
            saveWarned_ = true;
        }
        return;
    }
    const IniFileWrite write = writeIniChanges(*userFile_, changes);
    const std::string problem = iniWriteProblem(write);
    // A write that was merely not flushed counts as done. After any other failure the saved copy
    // stays as it was, so the next save tries the same changes again.
    if (!problem.empty() && write.result != IniFileWrite::Result::notFlushed) {
        // Said once: the options stay as the player set them for the rest of this game.
        if (!saveWarned_) {
            printConsoleLine("WARNING: the options are kept for this game only: " + problem);
            saveWarned_ = true;
        }
        return;
    }
    if (!problem.empty()) {
        printConsoleLine("WARNING: " + problem + "; the options may not survive a crash");
    }
    saved_ = settings_;
}

std::vector<TimeEntry> GameMenus::bestTimes()
{
    return targets_.records.bestTimes();
}

std::string GameMenus::playerName() const
{
    return settings_.playerName.empty() ? defaultPlayerName() : cleanPlayerName(settings_.playerName);
}

std::string GameMenus::keyLabel(int key) const
{
    return keyLabelOnLayout(key);
}

}  // namespace qel
