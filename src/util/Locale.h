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
    const char* name;    // each language by its own name; the system's is translated when shown
    const char* locale;  // the locale its speakers' systems have, when it is installed
};

// What the options offer: the system's language (code ""), English, and every language the game
// has a catalogue for.
inline constexpr LanguageChoice kLanguageChoices[] = {
    {"", trMark("System language"), nullptr},
    {"en", "English", "en_US.UTF-8"},
    {"de", "Deutsch", "de_DE.UTF-8"},
    {"fr", "Français", "fr_FR.UTF-8"},
    {"es", "Español", "es_ES.UTF-8"},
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
// English, otherwise a catalogue's language. gettext ignores LANGUAGE under the C locale (and,
// from glibc 2.39, under C.UTF-8 too), so there the messages take the first installed locale of
// the chosen language's, the other choices' and C.UTF-8 (which glibc before 2.39 does not
// ignore): LANGUAGE then picks the catalogue. A system with none of them (a bare container on a
// new glibc) stays in English.
void useLanguage(const std::string& code);

// The language texts are shown in now: the language of the catalogue gettext has loaded, or
// "en" when it has none.
std::string shownLanguage();

}  // namespace qel
