// Keys by name: every GLFW key's settings name read back in any case, and the labels the player
// sees on their own keyboard layout.
#include "game/KeyNames.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace qel {
namespace {

TEST(KeyNames, EveryGlfwKeyHasOneNameThatReadsBackInAnyCase)
{
    // GLFW 3.3 and 3.4 both name 120 keys, from Space to Menu (GLFW_KEY_LAST).
    std::set<int> keys;
    std::set<std::string> names;
    for (const KeyName* entry = keyNamesBegin(); entry != keyNamesEnd(); ++entry) {
        keys.insert(entry->key);
        names.insert(entry->name);
        std::string lower = entry->name;
        std::string upper = entry->name;
        for (char& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (char& c : upper) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        for (const std::string& spelling : {std::string(entry->name), lower, upper, " " + lower + "\t"}) {
            EXPECT_EQ(keyNamed(spelling), entry->key) << '"' << spelling << '"';
        }
        EXPECT_STREQ(keyName(entry->key), entry->name);
        // The settings' list splits at commas; a semicolon could start a comment.
        EXPECT_EQ(std::string(entry->name).find_first_of(",;#="), std::string::npos) << entry->name;
    }
    EXPECT_EQ(keys.size(), 120u);
    EXPECT_EQ(names.size(), 120u) << "two keys share a name";
    EXPECT_EQ(*keys.begin(), GLFW_KEY_SPACE);
    EXPECT_EQ(*keys.rbegin(), GLFW_KEY_LAST);

    struct Case {
        const char* name;
        int key;
    };
    const Case known[] = {{"W", GLFW_KEY_W},          {"space", GLFW_KEY_SPACE},        {"Up", GLFW_KEY_UP},
                          {"left shift", GLFW_KEY_LEFT_SHIFT}, {"F4", GLFW_KEY_F4}, {"Keypad 5", GLFW_KEY_KP_5},
                          {"PRINT", GLFW_KEY_PRINT_SCREEN},    {"Page Up", GLFW_KEY_PAGE_UP}, {"5", GLFW_KEY_5}};
    for (const Case& c : known) {
        EXPECT_EQ(keyNamed(c.name), c.key) << c.name;
    }
    for (const char* unknown : {"", "Wq", "LeftShift", "Left  Shift", "F26", "Keypad", "ä"}) {
        EXPECT_FALSE(keyNamed(unknown).has_value()) << unknown;
    }
    EXPECT_EQ(keyName(GLFW_KEY_UNKNOWN), nullptr);
    EXPECT_EQ(keyName(GLFW_KEY_SPACE + 1), nullptr) << "a code between GLFW's keys";
}

TEST(KeyNames, TheLabelIsTheLayoutsSymbolInUpperCaseElseTheName)
{
    struct Case {
        int key;
        const char* layoutLabel;  // what glfwGetKeyName gives on some layout
        const char* shown;
    };
    const Case cases[] = {
        {GLFW_KEY_W, "w", "W"},
        {GLFW_KEY_Z, "y", "Y"},             // German: Z's key is labelled Y
        {GLFW_KEY_APOSTROPHE, "ä", "Ä"},    // German
        {GLFW_KEY_2, "é", "É"},             // French
        {GLFW_KEY_SEMICOLON, "ж", "Ж"},     // Russian
        {GLFW_KEY_APOSTROPHE, "є", "Є"},    // Ukrainian
        {GLFW_KEY_W, "ς", "Σ"},             // Greek
        {GLFW_KEY_SEMICOLON, "ł", "Ł"},     // Polish
        {GLFW_KEY_SEMICOLON, "ş", "Ş"},     // Turkish
        {GLFW_KEY_I, "ı", "I"},             // Turkish dotless i
        {GLFW_KEY_MINUS, "ß", "ß"},         // no single upper case
        {GLFW_KEY_MINUS, "-", "-"},
        {GLFW_KEY_MINUS, "\xff", "\xff"},   // not UTF-8: as given
        {GLFW_KEY_UP, nullptr, "Up"},       // no symbol: the name
        {GLFW_KEY_F4, "", "F4"},
        {GLFW_KEY_UNKNOWN, nullptr, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyLabel(c.key, c.layoutLabel), c.shown) << (c.layoutLabel ? c.layoutLabel : "(none)");
    }
}

}  // namespace
}  // namespace qel
