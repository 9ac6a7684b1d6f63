// Locale: setlocale and the LANGUAGE variable, as gettext reads them.
#include "util/Locale.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace qel {

namespace {

// The environment's own LANGUAGE at start-up, which the system's language returns to.
std::optional<std::string> systemLanguageVariable;

// The C locale, or its UTF-8 form: gettext passes over LANGUAGE under them.
bool isCLocale(const char* name)
{
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

// Gives the messages a locale under which gettext reads LANGUAGE (see useLanguage).
void useMessageLocaleFor(const std::string& code)
{
    std::vector<const char*> candidates;
    for (const LanguageChoice& choice : kLanguageChoices) {
        if (choice.locale != nullptr && code == choice.code) {
            candidates.insert(candidates.begin(), choice.locale);
        } else if (choice.locale != nullptr) {
            candidates.push_back(choice.locale);
        }
    }
    candidates.push_back("C.UTF-8");
    for (const char* locale : candidates) {
        if (std::setlocale(LC_MESSAGES, locale) != nullptr) {
            return;
        }
    }
}

}  // namespace

bool isLanguageChoice(const std::string& code)
{
    return std::any_of(std::begin(kLanguageChoices), std::end(kLanguageChoices),
                       [&](const LanguageChoice& choice) { return code == choice.code; });
}

void setUpLocale(const std::filesystem::path& catalogueFolder)
{
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    const char* language = std::getenv("LANGUAGE");
    systemLanguageVariable = language ? std::optional<std::string>(language) : std::nullopt;
    bindtextdomain(kTextDomain, catalogueFolder.c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    textdomain(kTextDomain);
}

void useLanguage(const std::string& code)
{
    if (code.empty()) {
        if (systemLanguageVariable) {
            setenv("LANGUAGE", systemLanguageVariable->c_str(), 1);
        } else {
            unsetenv("LANGUAGE");
        }
    } else {
        setenv("LANGUAGE", code.c_str(), 1);
    }
    // Setting the locale again also makes gettext forget the translations it has looked up.
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (!code.empty() && isCLocale(messages ? messages : std::setlocale(LC_MESSAGES, nullptr))) {
        useMessageLocaleFor(code);
    }
}

std::string shownLanguage()
{
    // gettext's translation of the empty text is the loaded catalogue's header.
    const char* const headerKey = "";
    const std::string header = dgettext(kTextDomain, headerKey);
    const std::string field = "Language: ";
    const std::size_t at = header.find(field);
    if (at == std::string::npos) {
        return "en";
    }
    const std::size_t start = at + field.size();
    const std::string language = header.substr(start, header.find('\n', start) - start);
    return language.empty() ? "en" : language;
}

}  // namespace qel
