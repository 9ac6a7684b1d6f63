/*
 * Runs the game's menus as a stack of screens, of which the top one gets the input and is shown.
 * Keys, pad commands and the pointer arrive at the top screen's Menu, whose row functions change
 * the settings, tell the host at once, and push or pop screens. Writing the options to disk waits:
 * optionsChanged_ collects the changes until the options screen or the whole menu is left. A
 * change of language is likewise only noted by the row and carried out once that row's function
 * has returned. open() has to come first, since input does nothing while the stack is empty.
 */
#include "game/MenuScreens.h"

#include "game/SettingsChanges.h"
#include "records/PlayerName.h"
#include "records/TimesListing.h"
#include "util/Locale.h"
#include "util/Translation.h"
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
// TRANSLATORS: the keys of an action that has none.
const char* const kUnbound = trMark("unbound");

// Mouse sensitivities from a tenth to ten times the default in 21 even ratios (each about 1.26
// times the one before), so that a slow mouse and a fast one are both a few steps from 1.
std::vector<float> mouseSensitivitySteps()
{
    std::vector<float> steps;
    for (int i = -10; i <= 10; ++i) {
        // The exponent is divided as a float; whole-number division would leave only 0.1, 1 and
        // 10. For i = 3 the step is about 1.995, shown as 200 %.
        steps.push_back(std::pow(10.0f, static_cast<float>(i) / 10.0f));
    }
    return steps;
}

std::string onOff(bool on)
{
    // trMark only marks the words for translation; tr looks them up on each call, so the text
    // follows the language of the moment.
    return tr(on ? trMark("On") : trMark("Off"));
}

// TRANSLATORS: a percentage; French writes a non-breaking space before %%.
std::string percentText(int percent)
{
    return trFormat("%d %%", percent);
}

std::string percent(float fraction)
{
    // Rounded, not cut off: a sensitivity of 1.2589 shows as 126 %, not 125 %.
    return percentText(static_cast<int>(std::lround(fraction * 100.0f)));
}

// A language as the options show it: the system's in the player's language, the others each by
// its own name.
std::string languageName(const std::string& code)
{
    for (const LanguageChoice& choice : kLanguageChoices) {
        if (code == choice.code) {
            return code.empty() ? tr(choice.name) : choice.name;
        }
    }
    // A code from the settings file that is not in the list is shown as it stands.
    return code;
}

// TRANSLATORS: %s is an action, as the Controls screen names it.
std::string pressKeyFor(Action action)
{
    return trFormat("Press a key for %s", tr(actionInfo(action).label));
}

// A row that switches a flag of the settings on and off.
MenuRow toggleRow(const char* label, bool& flag, std::function<void()> changed)
{
    // The row keeps a reference to `flag`, so the flag has to outlive the screen; the callers pass
    // fields of the settings. The direction is ignored, so Left and Right both flip the flag. As
    // the row has no choose function, Enter and a click flip it too, through Menu::choose.
    MenuRow row;
    row.label = tr(label);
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
    // Empty for typing a name and for waiting for a key, which have no rows; code that works on
    // the top menu has to allow for that.
    std::optional<Menu> menu;
    std::string title;
    // A line of help or news: what to press, or on the Controls screen what the last change did.
    std::string note;
};

// Keeps references to all four objects, so they have to outlive the menus. No screen is made
// before open().
MenuScreens::MenuScreens(Settings& settings, KeyBindings& keys, KeyCapture& capture, MenuHost& host)
    : settings_(settings), keys_(keys), capture_(capture), host_(host)
{
}

// Defined here and not in the class, because destroying the stack's unique pointers needs the
// complete Screen type.
MenuScreens::~MenuScreens() = default;

void MenuScreens::open()
{
    // Drops what was left on the stack, and below the mark for unsaved changes without saving
    // them. A menu that was open before has to go through close() for its changes to be kept.
    stack_.clear();
    optionsChanged_ = false;
    push(pauseScreen());
}

void MenuScreens::close()
{
    // The menu can be closed from a screen above the options, where back() has not had its chance
    // to save.
    if (optionsChanged_) {
        host_.saveOptions();
        optionsChanged_ = false;
    }
    capture_.cancel();
    stack_.clear();
}

MenuScreen MenuScreens::screen() const
{
    // An empty stack also answers Pause, so a caller that has to tell a closed menu from the pause
    // menu tests stack_ itself.
    return stack_.empty() ? MenuScreen::Pause : stack_.back()->kind;
}

void MenuScreens::push(std::unique_ptr<Screen> screen)
{
    // This often runs inside a function of a row below. The stack holds pointers, so when it grows
    // the screens themselves, and the row being run, stay where they are.
    stack_.push_back(std::move(screen));
}

void MenuScreens::back()
{
    // The pause menu is never popped here; leaving it means going back to the game, which
    // command() asks of the host.
    if (stack_.size() <= 1) {
        return;
    }
    // Read before the pop, which destroys the screen.
    const MenuScreen leaving = stack_.back()->kind;
    stack_.pop_back();
    if (leaving == MenuScreen::KeyCapture) {
        // Otherwise the next key pressed would still be taken as a binding.
        capture_.cancel();
    }
    // The options are kept as the player leaves them, not on every step of a value.
    if (leaving == MenuScreen::Options && optionsChanged_) {
        // Controls and the player's name are opened from the options screen, so their changes set
        // the same mark and are saved here too, once the player leaves that screen.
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
    // Points into the stack, so a view is good only until its screen is popped or rebuilt.
    view.menu = top.menu ? &*top.menu : nullptr;
    if (top.kind == MenuScreen::NameEntry) {
        view.typedText = typedName_;
    }
    if (top.kind == MenuScreen::BestTimes) {
        // Asked of the host on every call, so the table shows the times as they are now.
        const std::vector<TimeEntry> entries = host_.bestTimes();
        const std::string own = host_.playerName();
        for (const TimesTableRow& row : timesTableRows(entries)) {
            view.table.emplace_back(row.begin(), row.end());
        }
        for (const TimeEntry& entry : entries) {
            // One flag for each entry, in the entries' order. A row counts as the player's own
            // when the names match exactly.
            view.ownRows.push_back(entry.playerName == own);
        }
    }
    return view;
}

// The labels are translated while the rows are built, not when they are drawn. After a change of
// language the screen therefore has to be built again, which showInNewLanguage does.
std::unique_ptr<MenuScreens::Screen> MenuScreens::pauseScreen()
{
    std::vector<MenuRow> rows(5);
    rows[0].label = tr("Resume");
    rows[0].choose = [this] { host_.resume(); };
    rows[1].label = tr("New run");
    rows[1].choose = [this] { host_.startNewRun(); };
    rows[2].label = tr("Options");
    rows[2].choose = [this] { push(optionsScreen()); };
    rows[3].label = tr("Best times");
    rows[3].choose = [this] { push(bestTimesScreen()); };
    rows[4].label = tr("Quit");
    rows[4].choose = [this] { host_.quit(); };
    // The title is given twice: view() reads the Screen's, because screens without rows have no
    // Menu to ask.
    return std::make_unique<Screen>(Screen{MenuScreen::Pause, Menu(tr("Paused"), std::move(rows)), tr("Paused"), ""});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::optionsScreen()
{
    // Makes the function a row calls after changing its setting: the host applies the option at
    // once, while the mark leaves the saving for later.
    const auto changed = [this](Option option) {
        return [this, option] {
            optionsChanged_ = true;
            host_.optionChanged(option);
        };
    };
    std::vector<MenuRow> rows;

    // First, so that a player who cannot read the language shown finds it at once.
    MenuRow language;
    language.label = tr("Language");
    language.value = [this] { return languageName(settings_.language); };
    language.step = [this, apply = changed(Option::Language)](int direction) {
        const std::size_t count = std::size(kLanguageChoices);
        std::size_t index = 0;
        while (index < count && settings_.language != kLanguageChoices[index].code) {
            ++index;
        }
        // A code not in the list has left index at count, which this turns into the first choice.
        // In the line below, adding count keeps a step back from going below zero: with 5 choices,
        // index 0 and direction -1 give 4. The cast of -1 wraps to a huge number, but unsigned
        // addition wraps it back.
        index %= count;
        // The list goes round: Enter or a click on the row walks through every language.
        settings_.language = kLanguageChoices[(index + count + static_cast<std::size_t>(direction)) % count].code;
        // Only noted here. Rebuilding the screens now would destroy the row whose function is
        // running; command() and click() do it afterwards.
        languageChanged_ = true;
        apply();
    };
    rows.push_back(std::move(language));

    MenuRow fullscreen;
    fullscreen.label = tr("Full screen");
    fullscreen.value = [this] { return onOff(host_.isFullscreen()); };
    fullscreen.step = [this](int) {
        // Takes the opposite of what the window is now, not of the stored setting, so the step
        // switches even where the two differ.
        settings_.fullscreen = !host_.isFullscreen();
        optionsChanged_ = true;
        host_.optionChanged(Option::Fullscreen);
    };
    rows.push_back(std::move(fullscreen));
    rows.push_back(toggleRow(trMark("Vsync"), settings_.vsync, changed(Option::Vsync)));

    MenuRow hud;
    hud.label = tr("HUD size");
    hud.value = [this] { return percentText(settings_.hudSize); };
    hud.step = [this, apply = changed(Option::HudSize)](int direction) {
        static const std::vector<float> sizes(std::begin(kHudSizes), std::end(kHudSizes));
        // A size from the settings file may lie between the list's sizes, so the step starts from
        // the nearest one. This needs kHudSizes in ascending order for Right to mean larger.
        const std::size_t index = nearestStep(sizes, static_cast<float>(settings_.hudSize));
        settings_.hudSize = static_cast<int>(sizes[stepIndex(index, direction, sizes.size())]);
        apply();
    };
    rows.push_back(std::move(hud));

    MenuRow volume;
    volume.label = tr("Volume");
    volume.value = [this] { return percent(settings_.soundVolume); };
    volume.step = [this, apply = changed(Option::Volume)](int direction) {
        // Steps on whole positions 0 to 20 so that rounding errors do not add up: 0.8 is position
        // 16, and Right gives 17 / 20 = 0.85. The clamp comes before the cast, because a negative
        // value would turn into a huge unsigned index. The count passed on is one more than
        // kVolumeSteps, as both ends are positions.
        const auto index = static_cast<std::size_t>(std::lround(std::clamp(settings_.soundVolume, 0.0f, 1.0f) * kVolumeSteps));
        settings_.soundVolume = static_cast<float>(stepIndex(index, direction, kVolumeSteps + 1)) / kVolumeSteps;
        apply();
    };
    rows.push_back(std::move(volume));

    MenuRow sensitivity;
    sensitivity.label = tr("Mouse sensitivity");
    sensitivity.value = [this] { return percent(settings_.mouseSensitivity); };
    sensitivity.step = [this, apply = changed(Option::Mouse)](int direction) {
        static const std::vector<float> steps = mouseSensitivitySteps();
        // A value of 1.1 is nearest to 1.0, so Right takes it to 1.26.
        const std::size_t index = nearestStep(steps, settings_.mouseSensitivity);
        settings_.mouseSensitivity = steps[stepIndex(index, direction, steps.size())];
        apply();
    };
    rows.push_back(std::move(sensitivity));
    rows.push_back(toggleRow(trMark("Invert mouse"), settings_.invertMouseY, changed(Option::Mouse)));

    MenuRow sticks = toggleRow(trMark("Pad sticks"), settings_.gamepad.swapSticks, changed(Option::Gamepad));
    // Replaces the On and Off of toggleRow with words that say what each stick does; the step that
    // flips the flag is kept.
    sticks.value = [this] {
        return std::string(tr(settings_.gamepad.swapSticks ? trMark("Right moves, left turns") : trMark("Left moves, right turns")));
    };
    rows.push_back(std::move(sticks));
    rows.push_back(toggleRow(trMark("Invert turning stick"), settings_.gamepad.invertTurnY, changed(Option::Gamepad)));

    MenuRow deadZone;
    deadZone.label = tr("Stick dead zone");
    deadZone.value = [this] { return percent(settings_.gamepad.deadZone); };
    deadZone.step = [this, apply = changed(Option::Gamepad)](int direction) {
        // Brings the value onto the 5 % grid before stepping: 0.12 / 0.05 is 2.4, rounded to 2,
        // and Right makes it 3 * 0.05 = 0.15. The clamp then holds it within the pad's range,
        // whose ends need not lie on the grid.
        const float next = (std::round(settings_.gamepad.deadZone / kDeadZoneStep) + static_cast<float>(direction)) * kDeadZoneStep;
        settings_.gamepad.deadZone = std::clamp(next, GamepadOptions::kMinDeadZone, GamepadOptions::kMaxDeadZone);
        apply();
    };
    rows.push_back(std::move(deadZone));

    MenuRow name;
    name.label = tr("Player name");
    name.value = [this] { return host_.playerName(); };
    name.choose = [this] {
        // Typing starts from the current name. It is a copy, so cancelling leaves the setting
        // untouched.
        typedName_ = host_.playerName();
        push(nameScreen());
    };
    rows.push_back(std::move(name));
    rows.push_back(toggleRow(trMark("Ghost"), settings_.ghost, changed(Option::Ghost)));

    MenuRow controlsRow;
    controlsRow.label = tr("Controls");
    controlsRow.choose = [this] { push(controlsScreen()); };
    rows.push_back(std::move(controlsRow));

    MenuRow backRow;
    backRow.label = tr("Back");
    backRow.choose = [this] { back(); };
    rows.push_back(std::move(backRow));
    return std::make_unique<Screen>(Screen{MenuScreen::Options, Menu(tr("Options"), std::move(rows)), tr("Options"), ""});
}

// Only the way back is a row; the times themselves are added by view().
std::unique_ptr<MenuScreens::Screen> MenuScreens::bestTimesScreen()
{
    std::vector<MenuRow> rows(1);
    rows[0].label = tr("Back");
    rows[0].choose = [this] { back(); };
    return std::make_unique<Screen>(Screen{MenuScreen::BestTimes, Menu(tr("Best times"), std::move(rows)), tr("Best times"), ""});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::nameScreen()
{
    return std::make_unique<Screen>(
        Screen{MenuScreen::NameEntry, std::nullopt, tr("Player name"), tr("Type a name, Enter to keep it, Escape to cancel")});
}

std::string MenuScreens::keysText(Action action) const
{
    const ActionKeys& keys = keys_.keysOf(action);
    // With slot 0 chosen this reads "[unbound]", with another slot "unbound  [ ]", so the player
    // still sees which slot a new key would go to.
    if (std::all_of(keys.begin(), keys.end(), [](int key) { return key == kNoKey; })) {
        // No key is no conflict: the action simply waits for one.
        return slot_ == 0 ? std::string("[") + tr(kUnbound) + "]" : std::string(tr(kUnbound)) + "  [ ]";
    }
    // The chosen slot in brackets, an empty one as "[ ]"; an empty slot not chosen is left out.
    std::string text;
    // For an action with only W in its first slot: "[W]" while that slot is chosen, and "W  [ ]"
    // while the second is.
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
    // Searches the stack because the Controls screen may lie under the question about resetting.
    // It is on the stack once at most, so the note is moved only once. An empty note wipes the
    // last message.
    for (auto& screen : stack_) {
        if (screen->kind == MenuScreen::Controls) {
            screen->note = std::move(note);
        }
    }
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::controlsScreen()
{
    std::vector<MenuRow> rows;
    // The actions' rows come first and in the order of kActions, so a row's index is its action's
    // index. Delete in keyPressed relies on this; a row put before them would make it clear the
    // wrong action.
    for (const Action action : kActions) {
        MenuRow row;
        row.label = tr(actionInfo(action).label);
        row.value = [this, action] { return keysText(action); };
        row.choose = [this, action] {
            // Uses the slot chosen when Enter is pressed, not the one from when the row was built.
            capture_.start(action, slot_);
            push(captureScreen(action));
        };
        // slot_ is shared by all rows, so the chosen column stays the same as the focus moves up
        // and down. It stops at the first and last slot.
        row.step = [this](int direction) { slot_ = static_cast<int>(stepIndex(static_cast<std::size_t>(slot_), direction, kSlotsPerAction)); };
        rows.push_back(std::move(row));
    }
    MenuRow reset;
    reset.label = tr("Reset all controls");
    reset.choose = [this] { push(confirmResetScreen()); };
    rows.push_back(std::move(reset));
    // The keys no binding takes, listed so that the player knows them, on two lines.
    const auto& fixed = fixedControls();
    // Rounded up, so that an odd count still fits on two lines: 5 controls split into 3 and 2.
    // With an empty list half is 0, but the loop does not run then.
    const std::size_t half = (fixed.size() + 1) / 2;
    for (std::size_t first = 0; first < fixed.size(); first += half) {
        std::string shown;
        for (std::size_t i = first; i < std::min(first + half, fixed.size()); ++i) {
            shown += (shown.empty() ? "" : ", ") + std::string(tr(fixed[i].shown));
        }
        MenuRow fixedRow;
        fixedRow.label = first == 0 ? tr("Fixed keys") : "";
        fixedRow.value = [shown] { return shown; };
        // The focus passes over these lines, so neither Enter nor Delete can act on them.
        fixedRow.focusable = false;
        rows.push_back(std::move(fixedRow));
    }
    MenuRow backRow;
    backRow.label = tr("Back");
    backRow.choose = [this] { back(); };
    rows.push_back(std::move(backRow));
    // Each visit to the screen starts at the first slot; the rows read slot_ only when they are
    // drawn or used.
    slot_ = 0;
    return std::make_unique<Screen>(Screen{MenuScreen::Controls, Menu(tr("Controls"), std::move(rows)), tr("Controls"), ""});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::captureScreen(Action action)
{
    return std::make_unique<Screen>(Screen{MenuScreen::KeyCapture, std::nullopt, tr("Controls"), pressKeyFor(action)});
}

std::unique_ptr<MenuScreens::Screen> MenuScreens::confirmResetScreen()
{
    std::vector<MenuRow> rows(2);
    // The first row gets the focus when the menu is made, so pressing Enter without reading keeps
    // the keys.
    rows[0].label = tr("No, keep them");
    rows[0].choose = [this] { back(); };
    rows[1].label = tr("Yes, reset all controls");
    rows[1].choose = [this] {
        keys_.resetToDefaults();
        keysChanged();
        setControlsNote(tr("Every action has its default keys again"));
        // Comes last, because it destroys the screen whose row holds this function.
        back();
    };
    return std::make_unique<Screen>(
        Screen{MenuScreen::ConfirmReset, Menu(tr("Reset all controls?"), std::move(rows)), tr("Reset all controls?"), ""});
}

void MenuScreens::captureTaken(const CaptureOutcome& outcome)
{
    // An outcome that arrives when the player has already left the capture screen changes nothing
    // here.
    if (screen() != MenuScreen::KeyCapture) {
        return;
    }
    using Kind = CaptureOutcome::Kind;
    // The screen stays open with the reason in its note, ready for another key.
    if (outcome.kind == Kind::Refused) {
        // TRANSLATORS: %1$s is an action, %2$s why the key just pressed cannot be its key.
        stack_.back()->note = trFormat("Press a key for %1$s (%2$s)", tr(actionInfo(outcome.action).label),
                                       tr(outcome.binding.refusal != nullptr ? outcome.binding.refusal : trMark("not that one")));
        return;
    }
    std::string note;
    // Other outcomes just close the screen, and their empty note clears an older message on
    // Controls.
    if (outcome.kind == Kind::Bound || outcome.kind == Kind::Cleared) {
        keysChanged();
    }
    if (outcome.kind == Kind::Bound && outcome.binding.takenFrom) {
        // Reads the new key back from the bindings, so the binding has to be made before the
        // outcome gets here.
        const int key = keys_.keysOf(outcome.action)[outcome.slot];
        // TRANSLATORS: %1$s is a key, %2$s the action that had it.
        note = trFormat("%1$s was taken from %2$s", host_.keyLabel(key).c_str(), tr(actionInfo(*outcome.binding.takenFrom).label));
    }
    // Popped directly and not through back(), which would also cancel the capture.
    stack_.pop_back();
    setControlsNote(std::move(note));
}

void MenuScreens::finishName(bool keep)
{
    // The name goes through nameForSettings before it is stored; without `keep` the typed text is
    // simply thrown away.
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
    // While a name is typed the directions do nothing, and both ways out go through finishName.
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
        // The capture screen has no menu, so there the directions and Choose do nothing, while
        // Back still leaves it.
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
    // Here the row's function has returned, so its screen may be replaced.
    showInNewLanguage();
}

// True means the menu has used the key up; false leaves it to the caller.
bool MenuScreens::keyPressed(int key)
{
    if (stack_.empty()) {
        return false;
    }
    if (screen() == MenuScreen::NameEntry) {
        // Only the editing keys are handled here; the letters arrive through character().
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
            // The Controls screen is always built with a menu, so topMenu() is not null here.
            const std::optional<std::size_t> row = topMenu()->focus();
            // Rows past the actions, such as the reset and Back, have no key to clear.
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
            // False for Escape leaves it to the game, while Backspace is used up without doing
            // anything.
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
    // The whole longer name is tested, not just the new character, since the length counts too.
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
    // Resting the pointer on a row only moves the focus; choosing takes a click.
    if (Menu* menu = topMenu()) {
        menu->focusRow(row);
    }
}

void MenuScreens::click(std::size_t row)
{
    // A click on a disabled row or a line of text does not move the focus, and must not choose the
    // row that had it before.
    if (Menu* menu = topMenu(); menu != nullptr && menu->focusRow(row)) {
        menu->choose();
    }
    showInNewLanguage();
}

void MenuScreens::showInNewLanguage()
{
    if (!languageChanged_) {
        return;
    }
    // Cleared first, so that one change rebuilds the screens once.
    languageChanged_ = false;
    // The language is chosen on the options screen, so the stack is the pause menu and it.
    for (std::unique_ptr<Screen>& screen : stack_) {
        std::unique_ptr<Screen> fresh;
        if (screen->kind == MenuScreen::Pause) {
            fresh = pauseScreen();
        } else if (screen->kind == MenuScreen::Options) {
            fresh = optionsScreen();
        } else {
            continue;
        }
        // The new screen has the same rows in the same order, so the old index puts the focus back
        // on the same row, here the language the player is stepping through.
        if (const std::optional<std::size_t> focus = screen->menu->focus()) {
            fresh->menu->focusRow(*focus);
        }
        screen = std::move(fresh);
    }
}

}  // namespace qel
