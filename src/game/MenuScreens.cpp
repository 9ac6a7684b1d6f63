#include "game/MenuScreens.h"

#include "game/SettingsChanges.h"
#include "records/PlayerName.h"
#include "records/TimesListing.h"
#include "util/Utf8.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qel {

namespace {

// Volume in steps of 5 %.
constexpr int kVolumeSteps = 20;
// Dead zones of the sticks in steps of 5 %, within the range the pad takes.
constexpr float kDeadZoneStep = 0.05f;
const char* const kUnbound = "unbound";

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

MenuScreens::MenuScreens(Settings& settings, KeyBindings& keys, KeyCapture& capture, MenuHost& host)
    : settings_(settings), keys_(keys), capture_(capture), host_(host)
{
}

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
    capture_.cancel();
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
    if (leaving == MenuScreen::KeyCapture) {
        capture_.cancel();
    }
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

std::optional<std::size_t> MenuScreens::focusedRow() const
{
    if (stack_.empty() || !stack_.back()->menu) {
        return std::nullopt;
    }
    return stack_.back()->menu->focus();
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
        static const std::vector<float> sizes(std::begin(kHudSizes), std::end(kHudSizes));
        const std::size_t index = nearestStep(sizes, static_cast<float>(settings_.hudSize));
        settings_.hudSize = static_cast<int>(sizes[stepIndex(index, direction, sizes.size())]);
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

    MenuRow sticks = toggleRow("Pad sticks", settings_.gamepad.swapSticks, changed(Option::Gamepad));
    sticks.value = [this] {
        return std::string(settings_.gamepad.swapSticks ? "Right moves, left turns" : "Left moves, right turns");
    };
    rows.push_back(std::move(sticks));
    rows.push_back(toggleRow("Invert turning stick", settings_.gamepad.invertTurnY, changed(Option::Gamepad)));

    MenuRow deadZone;
    deadZone.label = "Stick dead zone";
    deadZone.value = [this] { return percent(settings_.gamepad.deadZone); };
    deadZone.step = [this, apply = changed(Option::Gamepad)](int direction) {
        const float next = (std::round(settings_.gamepad.deadZone / kDeadZoneStep) + static_cast<float>(direction)) * kDeadZoneStep;
        settings_.gamepad.deadZone = std::clamp(next, GamepadOptions::kMinDeadZone, GamepadOptions::kMaxDeadZone);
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

std::string MenuScreens::keysText(Action action) const
{
    const ActionKeys& keys = keys_.keysOf(action);
    if (std::all_of(keys.begin(), keys.end(), [](int key) { return key == kNoKey; })) {
        // No key is no conflict: the action simply waits for one.
        return slot_ == 0 ? std::string("[") + kUnbound + "]" : std::string(kUnbound) + "  [ ]";
    }
    // The chosen slot in brackets, an empty one as "[ ]"; an empty slot not chosen is left out.
    std::string text;
    for (int slot = 0; slot < kSlotsPerAction; ++slot) {
        std::string shown = keys[slot] == kNoKey ? std::string() : host_.keyLabel(keys[slot]);
        if (slot == slot_) {
            shown = "[" + (shown.empty() ? std::string(" ") : shown) + "]";
        }
        if (!shown.empty()) {
            text += (text.empty() ? "" : "  ") + shown;
        }
    }
    return text;
}

void MenuScreens::keysChanged()
{
    optionsChanged_ = true;
    host_.optionChanged(Option::Keys);
}

void MenuScreens::setControlsNote(std::string note)
{
    for (auto& screen : stack_) {
        if (screen->kind == MenuScreen::Controls) {
            screen->note = std::move(note);
        }
    }
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::controlsScreen()
{
    std::vector<MenuRow> rows;
    for (const Action action : kActions) {
        MenuRow row;
        row.label = actionInfo(action).label;
        row.value = [this, action] { return keysText(action); };
        row.choose = [this, action] {
            capture_.start(action, slot_);
            push(captureScreen(action));
        };
        row.step = [this](int direction) { slot_ = static_cast<int>(stepIndex(static_cast<std::size_t>(slot_), direction, kSlotsPerAction)); };
        rows.push_back(std::move(row));
    }
    MenuRow reset;
    reset.label = "Reset all controls";
    reset.choose = [this] { push(confirmResetScreen()); };
    rows.push_back(std::move(reset));
    // The keys no binding takes, listed so that the player knows them, on two lines.
    const auto& fixed = fixedControls();
    const std::size_t half = (fixed.size() + 1) / 2;
    for (std::size_t first = 0; first < fixed.size(); first += half) {
        std::string shown;
        for (std::size_t i = first; i < std::min(first + half, fixed.size()); ++i) {
            shown += (shown.empty() ? "" : ", ") + std::string(fixed[i].shown);
        }
        MenuRow fixedRow;
        fixedRow.label = first == 0 ? "Fixed keys" : "";
        fixedRow.value = [shown] { return shown; };
        fixedRow.focusable = false;
        rows.push_back(std::move(fixedRow));
    }
    MenuRow backRow;
    backRow.label = "Back";
    backRow.choose = [this] { back(); };
    rows.push_back(std::move(backRow));
    slot_ = 0;
    return std::make_unique<Screen>(Screen{MenuScreen::Controls, Menu("Controls", std::move(rows)), "Controls", ""});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::captureScreen(Action action)
{
    return std::make_unique<Screen>(Screen{MenuScreen::KeyCapture, std::nullopt, "Controls",
                                           std::string("Press a key for ") + actionInfo(action).label});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::confirmResetScreen()
{
    std::vector<MenuRow> rows(2);
    rows[0].label = "No, keep them";
    rows[0].choose = [this] { back(); };
    rows[1].label = "Yes, reset all controls";
    rows[1].choose = [this] {
        keys_.resetToDefaults();
        keysChanged();
        setControlsNote("Every action has its default keys again");
        back();
    };
    return std::make_unique<Screen>(
        Screen{MenuScreen::ConfirmReset, Menu("Reset all controls?", std::move(rows)), "Reset all controls?", ""});
}

void MenuScreens::captureTaken(const CaptureOutcome& outcome)
{
    if (screen() != MenuScreen::KeyCapture) {
        return;
    }
    using Kind = CaptureOutcome::Kind;
    if (outcome.kind == Kind::Refused) {
        stack_.back()->note = std::string("Press a key for ") + actionInfo(outcome.action).label + " (" +
                              (outcome.binding.refusal != nullptr ? outcome.binding.refusal : "not that one") + ")";
        return;
    }
    std::string note;
    if (outcome.kind == Kind::Bound || outcome.kind == Kind::Cleared) {
        keysChanged();
    }
    if (outcome.kind == Kind::Bound && outcome.binding.takenFrom) {
        const int key = keys_.keysOf(outcome.action)[outcome.slot];
        note = host_.keyLabel(key) + " was taken from " + actionInfo(*outcome.binding.takenFrom).label;
    }
    stack_.pop_back();
    setControlsNote(std::move(note));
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
    case GLFW_KEY_DELETE:
        // On the Controls screen Delete clears the key in the chosen slot of the focused action.
        if (screen() == MenuScreen::Controls) {
            const std::optional<std::size_t> row = topMenu()->focus();
            if (row && *row < kActions.size()) {
                keys_.clear(kActions[*row], slot_);
                keysChanged();
            }
        }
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
