// The real game's answers to --version, --help and --times: printed on standard output with
// status 0, and, when standard output cannot take them (a full disk), status 1 with one line on
// standard error instead of a silent success.
#include "InstalledGame.h"
#include "app/CommandLine.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace qel {
namespace {

TEST(Answers, AreWrittenOnStandardOutputOrTheGameFails)
{
    // The times are read from a folder of the test's own: there are none yet.
    const test::TempDirectory data;
    const std::string qel = "XDG_DATA_HOME='" + data.path().string() + "' '" QEL_RUN_DIR "/qel'";
    struct Case {
        const char* argument;
        std::string answer;
    };
    const Case cases[] = {
        {"--version", std::string("qel ") + QEL_VERSION + "\n"},
        {"--help", usageText()},
        {"--times", "No times yet.\n"},
    };
    for (const Case& c : cases) {
        const test::CommandResult answered = test::runCommand(qel + " " + c.argument);
        EXPECT_EQ(answered.status, 0) << c.argument;
        EXPECT_EQ(answered.output, c.answer) << c.argument;
        // Only standard output goes to the full device; standard error comes back.
        const test::CommandResult refused = test::runCommand("{ " + qel + " " + c.argument + " >/dev/full; }");
        EXPECT_EQ(refused.status, 1) << c.argument;
        EXPECT_EQ(refused.output, "qel: cannot write to standard output\n") << c.argument;
    }
}

}  // namespace
}  // namespace qel
