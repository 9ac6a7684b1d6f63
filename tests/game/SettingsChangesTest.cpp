// What the options write into the player's settings file: only what changed, in the form the
// settings are read back from, and a name that reads back whole.
#include "game/SettingsChanges.h"
#include "util/IniValues.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <gtest/gtest.h>

#include <functional>

namespace qel {
namespace {

TEST(SettingsChanges, OnlyTheValuesThatChangedAreWrittenAndReadBackAsSet)
{
    struct Case {
        const char* what;
        std::function<void(Settings&)> change;
        std::vector<std::pair<std::string, std::string>> keys;  // section.key, value
    };
    const Case cases[] = {
        {"nothing", [](Settings&) {}, {}},
        {"volume", [](Settings& s) { s.soundVolume = 0.35f; }, {{"sound.volume", "0.35"}}},
        {"two at once",
         [](Settings& s) {
             s.vsync = false;
             s.mouseSensitivity = 0.398107f;
         },
         {{"window.vsync", "false"}, {"input.mouseSensitivity", "0.398"}}},
        {"HUD size", [](Settings& s) { s.hudSize = 150; }, {{"window.hudSize", "150"}}},
        {"gamepad", [](Settings& s) { s.gamepad.deadZone = 0.25f; s.gamepad.swapSticks = true; },
         {{"gamepad.swapSticks", "true"}, {"gamepad.deadZone", "0.25"}}},
        {"name and ghost", [](Settings& s) { s.playerName = "Zoë"; s.ghost = false; },
         {{"player.name", "Zoë"}, {"play.ghost", "false"}}},
        // Forward to the Up arrow in W's place: W leaves it; an action left with no key is written
        // empty, which reads back as unbound.
        {"keys",
         [](Settings& s) {
             s.keys.bind(Action::Forward, 0, GLFW_KEY_UP);
             s.keys.clear(Action::Ghost, 0);
         },
         {{"keys.forward", "Up"}, {"keys.ghost", ""}}},
    };
    for (const Case& c : cases) {
        const Settings before;
        Settings after = before;
        c.change(after);
        const std::vector<IniChange> changes = settingsChanges(before, after);
        ASSERT_EQ(changes.size(), c.keys.size()) << c.what;
        std::string text;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            EXPECT_EQ(changes[i].section + "." + changes[i].key, c.keys[i].first) << c.what;
            EXPECT_EQ(changes[i].value, c.keys[i].second) << c.what;
        }
        // Read back as the game reads its files, every value is the one set.
        const IniValues read(applyIniChanges("", changes).text);
        for (const IniChange& change : changes) {
            EXPECT_EQ(read.Get(change.section, change.key, "?"), change.value) << c.what;
        }
    }
}

TEST(SettingsChanges, ANameIsKeptSoThatItReadsBackWhole)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Ada", "Ada"},
        {"  Ada Lovelace  ", "Ada Lovelace"},
        {"Ann ;x", "Ann;x"},  // " ;" would start a comment
        {"Ann \t ;; b", "Ann;; b"},
        {";x", "x"},
        {"; ;", ""},
        {"   ", ""},  // nothing typed: the login name
        {"", ""},
        {"Łukasz", "Łukasz"},
    };
    for (const auto& [typed, kept] : cases) {
        const std::string name = nameForSettings(typed);
        EXPECT_EQ(name, kept) << typed;
        if (!name.empty()) {
            const IniValues read(applyIniChanges("[player]\n", {{"player", "name", name}}).text);
            EXPECT_EQ(read.Get("player", "name", "?"), name) << typed;
        }
    }
}

}  // namespace
}  // namespace qel
