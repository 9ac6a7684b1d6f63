#include "game/MenuScreens.h"

#include "game/SettingsChanges.h"
#include "records/PlayerName.h"
#include "records/TimesListing.h"
#include "util/Utf8.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace qel {

namespace {

// Volume in steps of 5 %.
constexpr int kVolumeSteps = 20;
// HUD sizes the player may choose (percent): the largest the HUD grows to.
const std::vector<float> kHudSizes{75.0f, 100.0f, 125.0f, 150.0f};
// Dead zones of the sticks, 5 % to 50 % in steps of 5 %.
constexpr int kDeadZoneFirstStep = 1;
constexpr int kDeadZoneLastStep = 10;
constexpr float kDeadZoneStep = 0.05f;

// Mouse sensitivities from a tenth to ten times the default in 21 even ratios (each about 1.26
// times the one before), so that a slow mouse and a fast one are both a few steps from 1.
std::vector<float> mouseSensitivitySteps()
{
    std::vector<float> steps;
    for (int i = -10; i <= 10; ++i) {
        steps.push_back(std::pow(10.0f, static_cast<float>(i) / 10.0f));
    }
    return steps;
}

std::string onOff(bool on)
{
    return on ? "On" : "Off";
}

std::string percent(float fraction)
{
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + " %";
}

// A row that switches a flag of the settings on and off.
MenuRow toggleRow(std::string label, bool& flag, std::function<void()> changed)
{
    MenuRow row;
    row.label = std::move(label);
    row.value = [&flag] { return onOff(flag); };
    row.step = [&flag, changed](int) {
        flag = !flag;
        changed();
    };
    return row;
}

}  // namespace

// One screen of the stack: its menu, when it has rows, and what it shows besides.
struct MenuScreens::Screen {
    MenuScreen kind;
    std::optional<Menu> menu;
    std::string title;
    std::string note;
};

MenuScreens::MenuScreens(Settings& settings, MenuHost& host) : settings_(settings), host_(host) {}

MenuScreens::~MenuScreens() = default;

void MenuScreens::open()
{
    stack_.clear();
    optionsChanged_ = false;
    push(pauseScreen());
}

void MenuScreens::close()
{
    if (optionsChanged_) {
        host_.saveOptions();
        optionsChanged_ = false;
    }
    stack_.clear();
}

MenuScreen MenuScreens::screen() const
{
    return stack_.empty() ? MenuScreen::Pause : stack_.back()->kind;
}

void MenuScreens::push(std::unique_ptr<Screen> screen)
{
    stack_.push_back(std::move(screen));
}

void MenuScreens::back()
{
    if (stack_.size() <= 1) {
        return;
    }
    const MenuScreen leaving = stack_.back()->kind;
    stack_.pop_back();
    // The options are kept as the player leaves them, not on every step of a value.
    if (leaving == MenuScreen::Options && optionsChanged_) {
        host_.saveOptions();
        optionsChanged_ = false;
    }
}

Menu* MenuScreens::topMenu()
{
    if (stack_.empty() || !stack_.back()->menu) {
        return nullptr;
    }
    return &*stack_.back()->menu;
}

MenuView MenuScreens::view() const
{
    MenuView view;
    if (stack_.empty()) {
        return view;
    }
    const Screen& top = *stack_.back();
    view.screen = top.kind;
    view.title = top.title;
    view.note = top.note;
    view.menu = top.menu ? &*top.menu : nullptr;
    if (top.kind == MenuScreen::NameEntry) {
        view.typedText = typedName_;
    }
    if (top.kind == MenuScreen::BestTimes) {
        const std::vector<TimeEntry> entries = host_.bestTimes();
        const std::string own = host_.playerName();
        for (const TimesTableRow& row : timesTableRows(entries)) {
            view.table.emplace_back(row.begin(), row.end());
        }
        for (const TimeEntry& entry : entries) {
            view.ownRows.push_back(entry.playerName == own);
        }
    }
    return view;
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::pauseScreen()
{
    std::vector<MenuRow> rows(5);
    rows[0].label = "Resume";
    rows[0].choose = [this] { host_.resume(); };
    rows[1].label = "New run";
    rows[1].choose = [this] { host_.startNewRun(); };
    rows[2].label = "Options";
    rows[2].choose = [this] { push(optionsScreen()); };
    rows[3].label = "Best times";
    rows[3].choose = [this] { push(bestTimesScreen()); };
    rows[4].label = "Quit";
    rows[4].choose = [this] { host_.quit(); };
    return std::make_unique<Screen>(Screen{MenuScreen::Pause, Menu("Paused", std::move(rows)), "Paused", ""});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::optionsScreen()
{
    const auto changed = [this](Option option) {
        return [this, option] {
            optionsChanged_ = true;
            host_.optionChanged(option);
        };
    };
    std::vector<MenuRow> rows;

    MenuRow fullscreen;
    fullscreen.label = "Full screen";
    fullscreen.value = [this] { return onOff(host_.isFullscreen()); };
    fullscreen.step = [this](int) {
        settings_.fullscreen = !host_.isFullscreen();
        optionsChanged_ = true;
        host_.optionChanged(Option::Fullscreen);
    };
    rows.push_back(std::move(fullscreen));
    rows.push_back(toggleRow("Vsync", settings_.vsync, changed(Option::Vsync)));

    MenuRow hud;
    hud.label = "HUD size";
    hud.value = [this] { return std::to_string(settings_.hudSize) + " %"; };
    hud.step = [this, apply = changed(Option::HudSize)](int direction) {
        const std::size_t index = nearestStep(kHudSizes, static_cast<float>(settings_.hudSize));
        settings_.hudSize = static_cast<int>(kHudSizes[stepIndex(index, direction, kHudSizes.size())]);
        apply();
    };
    rows.push_back(std::move(hud));

    MenuRow volume;
    volume.label = "Volume";
    volume.value = [this] { return percent(settings_.soundVolume); };
    volume.step = [this, apply = changed(Option::Volume)](int direction) {
        const auto index = static_cast<std::size_t>(std::lround(std::clamp(settings_.soundVolume, 0.0f, 1.0f) * kVolumeSteps));
        settings_.soundVolume = static_cast<float>(stepIndex(index, direction, kVolumeSteps + 1)) / kVolumeSteps;
        apply();
    };
    rows.push_back(std::move(volume));

    MenuRow sensitivity;
    sensitivity.label = "Mouse sensitivity";
    sensitivity.value = [this] { return percent(settings_.mouseSensitivity); };
    sensitivity.step = [this, apply = changed(Option::Mouse)](int direction) {
        static const std::vector<float> steps = mouseSensitivitySteps();
        const std::size_t index = nearestStep(steps, settings_.mouseSensitivity);
        settings_.mouseSensitivity = steps[stepIndex(index, direction, steps.size())];
        apply();
    };
    rows.push_back(std::move(sensitivity));
    rows.push_back(toggleRow("Invert mouse", settings_.invertMouseY, changed(Option::Mouse)));

    MenuRow sticks;
    sticks.label = "Pad sticks";
    sticks.value = [this] {
        return std::string(settings_.gamepadSwapSticks ? "Right moves, left turns" : "Left moves, right turns");
    };
    sticks.step = [this, apply = changed(Option::Gamepad)](int) {
        settings_.gamepadSwapSticks = !settings_.gamepadSwapSticks;
        apply();
    };
    rows.push_back(std::move(sticks));
    rows.push_back(toggleRow("Invert turning stick", settings_.gamepadInvertTurnY, changed(Option::Gamepad)));

    MenuRow deadZone;
    deadZone.label = "Stick dead zone";
    deadZone.value = [this] { return percent(settings_.gamepadDeadZone); };
    deadZone.step = [this, apply = changed(Option::Gamepad)](int direction) {
        const int current = static_cast<int>(std::lround(settings_.gamepadDeadZone / kDeadZoneStep));
        const int next = std::clamp(current + direction, kDeadZoneFirstStep, kDeadZoneLastStep);
        settings_.gamepadDeadZone = static_cast<float>(next) * kDeadZoneStep;
        apply();
    };
    rows.push_back(std::move(deadZone));

    MenuRow name;
    name.label = "Player name";
    name.value = [this] { return host_.playerName(); };
    name.choose = [this] {
        typedName_ = host_.playerName();
        push(nameScreen());
    };
    rows.push_back(std::move(name));
    rows.push_back(toggleRow("Ghost", settings_.ghost, changed(Option::Ghost)));

    MenuRow controlsRow;
    controlsRow.label = "Controls";
    controlsRow.choose = [this] { push(controlsScreen()); };
    rows.push_back(std::move(controlsRow));

    MenuRow backRow;
    backRow.label = "Back";
    backRow.choose = [this] { back(); };
    rows.push_back(std::move(backRow));
    return std::make_unique<Screen>(Screen{MenuScreen::Options, Menu("Options", std::move(rows)), "Options", ""});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::bestTimesScreen()
{
    std::vector<MenuRow> rows(1);
    rows[0].label = "Back";
    rows[0].choose = [this] { back(); };
    return std::make_unique<Screen>(Screen{MenuScreen::BestTimes, Menu("Best times", std::move(rows)), "Best times", ""});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::nameScreen()
{
    return std::make_unique<Screen>(
        Screen{MenuScreen::NameEntry, std::nullopt, "Player name", "Type a name, Enter to keep it, Escape to cancel"});
}

void MenuScreens::finishName(bool keep)
{
    if (keep) {
        settings_.playerName = nameForSettings(typedName_);
        optionsChanged_ = true;
        host_.optionChanged(Option::PlayerName);
    }
    typedName_.clear();
    back();
}

void MenuScreens::command(MenuCommand command)
{
    if (stack_.empty()) {
        return;
    }
    if (screen() == MenuScreen::NameEntry) {
        if (command == MenuCommand::Choose) {
            finishName(true);
        } else if (command == MenuCommand::Back) {
            finishName(false);
        }
        return;
    }
    Menu* menu = topMenu();
    switch (command) {
    case MenuCommand::Up:
    case MenuCommand::Down:
        if (menu != nullptr) {
            menu->moveFocus(command == MenuCommand::Up ? -1 : +1);
        }
        break;
    case MenuCommand::Left:
    case MenuCommand::Right:
        if (menu != nullptr) {
            menu->step(command == MenuCommand::Left ? -1 : +1);
        }
        break;
    case MenuCommand::Choose:
        if (menu != nullptr) {
            menu->choose();
        }
        break;
    case MenuCommand::Back:
        // Back from the pause menu itself is back to the game.
        if (stack_.size() == 1) {
            host_.resume();
        } else {
            back();
        }
        break;
    }
}

bool MenuScreens::keyPressed(int key)
{
    if (stack_.empty()) {
        return false;
    }
    if (screen() == MenuScreen::NameEntry) {
        switch (key) {
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            command(MenuCommand::Choose);
            break;
        case GLFW_KEY_ESCAPE:
            command(MenuCommand::Back);
            break;
        case GLFW_KEY_BACKSPACE:
            typedName_ = withoutLastCharacter(typedName_);
            break;
        default:
            break;
        }
        // Every key belongs to the name while it is typed: none acts in the game.
        return true;
    }
    switch (key) {
    case GLFW_KEY_UP:
        command(MenuCommand::Up);
        return true;
    case GLFW_KEY_DOWN:
        command(MenuCommand::Down);
        return true;
    case GLFW_KEY_LEFT:
        command(MenuCommand::Left);
        return true;
    case GLFW_KEY_RIGHT:
        command(MenuCommand::Right);
        return true;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER:
        command(MenuCommand::Choose);
        return true;
    case GLFW_KEY_ESCAPE:
    case GLFW_KEY_BACKSPACE:
        // On the pause menu Escape quits the game, as in play (on its release).
        if (stack_.size() == 1) {
            return key == GLFW_KEY_BACKSPACE;
        }
        back();
        return true;
    default:
        return false;
    }
}

void MenuScreens::character(char32_t codePoint)
{
    if (screen() != MenuScreen::NameEntry) {
        return;
    }
    const std::string longer = typedName_ + encodeUtf8(codePoint);
    // Characters a name cannot hold (controls) are passed over, and so is one past its length.
    if (isCleanPlayerName(longer) && cleanPlayerName(longer) == longer) {
        typedName_ = longer;
    } else if (codePoint == U' ' && typedName_.size() > 0) {
        typedName_ = longer;
    }
}

void MenuScreens::pointAt(std::size_t row)
{
    if (Menu* menu = topMenu()) {
        menu->focusRow(row);
    }
}

void MenuScreens::click(std::size_t row)
{
    if (Menu* menu = topMenu(); menu != nullptr && menu->focusRow(row)) {
        menu->choose();
    }
}

}  // namespace qel
