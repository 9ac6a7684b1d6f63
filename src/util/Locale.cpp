// Locale: setlocale and the LANGUAGE variable, as gettext reads them.
#include "util/Locale.h"

#include <libintl.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

namespace qel {

namespace {

// What setUpLocale found: the catalogues' folder and the environment's own LANGUAGE, which
// the system's language returns to.
std::filesystem::path catalogues;
std::optional<std::string> systemLanguageVariable;

bool isCLocale(const char* name)
{
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// "de_DE.UTF-8@euro" -> "de".
std::string languageOf(const std::string& localeName)
{
    return localeName.substr(0, localeName.find_first_of("_.@"));
}

bool hasCatalogue(const std::string& language)
{
    std::error_code error;
    return !language.empty() &&
           std::filesystem::is_regular_file(catalogues / language / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"), error);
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
    catalogues = catalogueFolder;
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
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
}

std::string shownLanguage()
{
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (isCLocale(messages)) {
        return "en";
    }
    // gettext's order: each language LANGUAGE lists, then the messages' locale.
    std::vector<std::string> wanted;
    if (const char* list = std::getenv("LANGUAGE")) {
        std::string rest = list;
        for (std::size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1)) {
            wanted.push_back(rest.substr(0, colon));
        }
        wanted.push_back(rest);
    }
    wanted.emplace_back(messages);
    for (const std::string& name : wanted) {
        const std::string language = languageOf(name);
        if (language == "en" || language == "C") {
            return "en";
        }
        if (hasCatalogue(language)) {
            return language;
        }
    }
    return "en";
}

}  // namespace qel
