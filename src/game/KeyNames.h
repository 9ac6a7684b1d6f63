// KeyNames: every key GLFW knows by the name the settings file keeps it under ("W", "Space",
// "Left Shift", "Keypad 5", "Page Up"), and the label the player sees. GLFW's key codes are
// physical keys, the same on every keyboard layout, so a binding kept by name means the same key
// on any layout; only the label follows the player's layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qel {

// A key and its settings name.
struct KeyName {
    int key;  // GLFW key code
    const char* name;
};

// Every named key, in order of key code.
const KeyName* keyNamesBegin();
const KeyName* keyNamesEnd();

// The settings name of GLFW key `key`; null for a code GLFW does not name (GLFW_KEY_UNKNOWN).
const char* keyName(int key);

// The key a settings name stands for, in any case and with blanks around it passed over; none
// for a name no key has.
std::optional<int> keyNamed(std::string_view name);

// What the player sees for `key`: `layoutLabel`, the key's symbol on the player's layout as the
// window system gives it in UTF-8 (null or empty when it gives none, as for the keys that print
// nothing), with its letters in upper case ("ä" shows as "Ä"); otherwise the settings name in
// the player's language.
std::string keyLabel(int key, const char* layoutLabel);

// `text` in upper case: ASCII, Latin-1 and Latin Extended-A, Greek and Cyrillic letters, which
// covers what keyboard layouts put on their letter keys. Anything else is left as it is, and so
// is a byte sequence that is not UTF-8.
std::string upperCaseLetters(std::string_view text);

// Whether two names are the same, ASCII letters in any case: the settings file's names compare so.
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace qel
