// Locale: the program's locale at start-up and the language its texts are shown in, which the
// player may set apart from the system's.
#pragma once

#include "util/Translation.h"

#include <filesystem>
#include <string>

namespace qel {

// A language the player can choose: its code in the settings and its name as shown.
struct LanguageChoice {
    const char* code;
    const char* name;  // each language by its own name; the system's is translated when shown
};

// What the options offer: the system's language (code ""), English, and every language the game
// has a catalogue for.
inline constexpr LanguageChoice kLanguageChoices[] = {
    {"", trMark("System language")}, {"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"},
};

// True when `code` is one of kLanguageChoices'.
bool isLanguageChoice(const std::string& code);

// Start-up, before anything is read or shown: the environment's locale for texts and
// characters, numbers in the C locale (so that a settings file's 1.5 reads as one and a half,
// and the console's and the files' numbers keep their point, under any locale), and the
// catalogues of the text domain looked for in `catalogueFolder`, in UTF-8 whatever the locale's
// character set.
void setUpLocale(const std::filesystem::path& catalogueFolder);

// Texts are shown in `code`'s language from now on: "" the system's (as at start-up), "en"
// English, otherwise a catalogue's language. gettext ignores LANGUAGE under the C locale, so
// there the messages' locale becomes C.UTF-8, which it does not ignore.
void useLanguage(const std::string& code);

// The language texts are shown in now, as gettext chooses it: the code of a catalogue the
// folder holds, or "en" when none applies.
std::string shownLanguage();

}  // namespace qel
