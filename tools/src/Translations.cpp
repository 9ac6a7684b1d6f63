// Translations: gettext's text domain "qel", its language chosen by LANGUAGE under the C.UTF-8
// messages' locale (gettext ignores LANGUAGE under plain C).
#include "Translations.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

namespace qel::assets {

namespace {

constexpr const char* kTextDomain = "qel";

}  // namespace

void useCatalogues(const std::string& folder)
{
    bindtextdomain(kTextDomain, folder.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
}

void useLanguage(const std::string& language)
{
    setenv("LANGUAGE", language.c_str(), 1);
    // A change of the messages' locale makes gettext forget what it looked up before; setting
    // the one in use again changes nothing, so it goes by way of C.
    std::setlocale(LC_MESSAGES, "C");
    std::setlocale(LC_MESSAGES, "C.UTF-8");
}

const char* translated(const char* text)
{
    return dgettext(kTextDomain, text);
}

}  // namespace qel::assets
