// The translation catalogues: each language po/LINGUAS lists is one the options offer, is
// compiled where the game in the build tree looks for it, and translates every text of the
// build's template (qel.pot), with no translation left fuzzy.
#include "util/DataFolder.h"
#include "util/Locale.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <cstdio>
#include <fstream>

namespace qel {
namespace {

std::vector<std::string> listedLanguages()
{
    std::vector<std::string> languages;
    std::ifstream lines(QEL_SOURCE_DIR "/po/LINGUAS");
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') {
            languages.push_back(line);
        }
    }
    return languages;
}

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and error together
};

// The gettext tools' messages in English, whatever language a test chose for the game.
CommandResult runCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = popen(("LC_ALL=C " + command + " 2>&1").c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    for (size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        result.output.append(buffer, read);
    }
    result.status = pclose(pipe);
    return result;
}

TEST(CatalogueLanguages, AreTheLanguagesTheOptionsOffer)
{
    // The options offer the system's language and English besides the catalogues' languages.
    std::vector<std::string> offered;
    for (const LanguageChoice& choice : kLanguageChoices) {
        if (*choice.code != '\0' && std::string(choice.code) != "en") {
            offered.push_back(choice.code);
        }
    }
    std::vector<std::string> listed = listedLanguages();
    std::sort(offered.begin(), offered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, offered);
}

class Catalogue : public ::testing::TestWithParam<std::string> {
protected:
    std::string translation() const { return QEL_SOURCE_DIR "/po/" + GetParam() + ".po"; }
};

TEST_P(Catalogue, IsFoundWhereTheGameInTheBuildLooks)
{
    // A UTF-8 locale besides C.UTF-8 for the chosen language's messages, as a desktop has:
    // glibc 2.39 and later read no LANGUAGE under C.UTF-8.
    setenv("LOCPATH", QEL_TEST_LOCALES, 1);
    setUpLocale(catalogueFolderFor(QEL_RUN_DIR "/qel"));
    useLanguage(GetParam());
    EXPECT_EQ(shownLanguage(), GetParam());
    // gettext's translation of the empty text is the loaded catalogue's header.
    EXPECT_NE(std::string(dgettext(kTextDomain, "")).find("Language: " + GetParam() + "\n"), std::string::npos);
}

// msgfmt --check in the build passes untranslated and fuzzy entries (it leaves them out, and
// the player reads English there): these catch them.
TEST_P(Catalogue, TranslatesEveryTextAndLeavesNoneFuzzy)
{
    for (const char* kept : {"--untranslated", "--only-fuzzy"}) {
        const CommandResult left = runCommand(std::string("msgattrib --no-obsolete ") + kept + " '" + translation() + "'");
        EXPECT_EQ(left.status, 0) << left.output;
        EXPECT_EQ(left.output, "") << kept;
    }
}

// A text marked since the catalogue was last merged (`make update-po`) is missing from it.
TEST_P(Catalogue, HoldsEveryTextOfTheTemplateTranslated)
{
    const CommandResult compared = runCommand("msgcmp '" + translation() + "' '" QEL_BUILD_DIR "/po/qel.pot'");
    EXPECT_EQ(compared.status, 0) << compared.output;
}

INSTANTIATE_TEST_SUITE_P(Po, Catalogue, ::testing::ValuesIn(listedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qel
