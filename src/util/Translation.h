// Translation: the texts a player reads, in the player's language, through GNU gettext's
// catalogues of the text domain "qel" (po/ holds them). What the game prints on the console is
// its log and is never passed through here: it reads the same in every language.
#pragma once

#include <string>

namespace qel {

// The text domain: the catalogues are installed as <folder>/<language>/LC_MESSAGES/qel.mo.
inline constexpr const char* kTextDomain = "qel";

// `text` in the current language, or `text` itself when the catalogue has no translation.
const char* tr(const char* text);
inline std::string tr(const std::string& text) { return tr(text.c_str()); }

// Marks a text kept in a table for the catalogue (xgettext collects it); whoever shows it
// translates it then with tr(), so that a change of language reaches it.
constexpr const char* trMark(const char* text)
{
    return text;
}

// The same for a word that reads differently in two places ("Back", the pad's button, and the
// menus' row): `context` keeps their translations apart, as gettext's msgctxt.
const char* trIn(const char* context, const char* text);
constexpr const char* trMarkIn(const char* /*context*/, const char* text)
{
    return text;
}

// A sentence with values: `format` translated, then filled in by printf's rules. Translations
// may put the values in another order with %1$s, %2$s.
std::string trFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qel
