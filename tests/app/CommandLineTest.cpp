// The command line: no arguments plays, --version and --help answer on standard output, any
// other argument is a mistake that prints the usage on standard error.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qel {
namespace {

TEST(CommandLine, AnswersVersionAndHelpAndRefusesEverythingElse)
{
    const std::string usage = usageText();
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> exitCode;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--version"}, 0, std::string("qel ") + QEL_VERSION + "\n", ""},
        {{"--help"}, 0, usage, ""},
        {{"-h"}, 2, "", "qel: unknown argument: -h\n" + usage},
        {{"--version", "--help"}, 2, "", usage},
        {{"--help", "extra"}, 2, "", "qel: unknown argument: extra\n" + usage},
        {{""}, 2, "", "qel: unknown argument: \n" + usage},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(handleCommandLine(c.arguments, out, err), c.exitCode) << what;
        EXPECT_EQ(out.str(), c.out) << what;
        EXPECT_EQ(err.str(), c.err) << what;
    }
}

TEST(CommandLine, TheUsageSaysWhatTheGameIsItsKeysAndWhereSettingsAreRead)
{
    const std::string usage = usageText();
    for (const char* part : {"Usage: qel", "save the cats", "W, S", "Escape", "F8", "assets/settings.ini",
                             "$XDG_CONFIG_HOME/qel/settings.ini", "~/.config/qel/settings.ini"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace qel
