// Translations: the lettering of the generator's pictures in a player's language, read through
// gettext from the build's compiled catalogues of the game's text domain, as the game reads them.
#pragma once

#include <string>

namespace qel::assets {

// Marks a picture's title for the catalogues (xgettext collects trMark's texts from the
// generator's sources); whoever letters it looks it up with translated().
constexpr const char* trMark(const char* text)
{
    return text;
}

// Looks the titles up in `folder`/<language>/LC_MESSAGES/qel.mo, in UTF-8. Only the messages'
// locale changes: numbers stay in the C locale, as the models' %f numbers need.
void useCatalogues(const std::string& folder);
// Titles from now on in `language` ("de"); "en" gives them as written.
void useLanguage(const std::string& language);
// `text` in the language in use, or `text` itself where its catalogue has no translation.
const char* translated(const char* text);

}  // namespace qel::assets
