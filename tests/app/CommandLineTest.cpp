// The command line: no arguments plays, --version, --help and --times answer on standard output
// (the help with every control of the game), an answer that cannot be written is a failure, any
// other argument is a mistake that prints the usage on standard error.
#include "app/CommandLine.h"
#include "app/ControlsGuide.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qel {
namespace {

TEST(CommandLine, AnswersVersionHelpAndTimesAndRefusesEverythingElse)
{
    const std::string usage = usageText();
    // The times are read from a folder of the test's own; listTimes' tests cover the table.
    const test::TempDirectory records;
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
        {{"--times"}, 0, "No times yet.\n", ""},
        {{"--times", "--times"}, 2, "", usage},
        {{"--times=all"}, 2, "", "qel: unknown argument: --times=all\n" + usage},
        {{"-h"}, 2, "", "qel: unknown argument: -h\n" + usage},
        {{"--version", "--help"}, 2, "", usage},
        {{"--help", "extra"}, 2, "", "qel: unknown argument: extra\n" + usage},
        {{""}, 2, "", "qel: unknown argument: \n" + usage},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        const std::string what = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(handleCommandLine(c.arguments, out, err, records.path()), c.exitCode) << what;
        EXPECT_EQ(out.str(), c.out) << what;
        EXPECT_EQ(err.str(), c.err) << what;
    }
}

// A destination that fails as a full disk does: at once, on every write, or only once a
// buffered answer is flushed.
class FailingBuffer : public std::stringbuf {
public:
    explicit FailingBuffer(bool failsOnWrite) : failsOnWrite_(failsOnWrite) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        return failsOnWrite_ ? 0 : std::stringbuf::xsputn(text, count);
    }
    int_type overflow(int_type c) override { return failsOnWrite_ ? traits_type::eof() : std::stringbuf::overflow(c); }
    int sync() override { return -1; }

private:
    bool failsOnWrite_;
};

TEST(CommandLine, AnAnswerThatCannotBeWrittenFailsWithOneLineOnStandardError)
{
    const test::TempDirectory records;
    for (const bool failsOnWrite : {true, false}) {
        for (const char* argument : {"--version", "--help", "--times"}) {
            FailingBuffer buffer(failsOnWrite);
            std::ostream out(&buffer);
            std::ostringstream err;
            const std::string what = std::string(argument) + (failsOnWrite ? ", refused at once" : ", refused when flushed");
            EXPECT_EQ(handleCommandLine({argument}, out, err, records.path()), 1) << what;
            EXPECT_EQ(err.str(), "qel: cannot write to standard output\n") << what;
        }
    }
}

// The text with every run of spaces and line breaks made one space, so that wrapping does not
// matter.
std::string oneLine(const std::string& text)
{
    std::string joined;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (!space || (!joined.empty() && joined.back() != ' ')) {
            joined += space ? ' ' : c;
        }
    }
    return joined;
}

TEST(CommandLine, TheUsageListsEveryControlAndSaysWhereSettingsAndTimesAreKept)
{
    const std::string usage = oneLine(usageText());
    for (const ControlGuideEntry& control : kControlsGuide) {
        const std::string keys = *control.gamepad == '\0' ? control.keys : std::string(control.keys) + " / " + control.gamepad;
        const std::size_t at = usage.find(" " + keys + " ");
        ASSERT_NE(at, std::string::npos) << keys;
        EXPECT_EQ(usage.compare(at + keys.size() + 2, std::string(control.action).size(), control.action), 0)
            << keys << " is followed by its action";
    }
    for (const char* part : {"Usage: qel [--help | --version | --times]", "save the cats", "assets/settings.ini",
                             "$XDG_CONFIG_HOME/qel/settings.ini", "~/.config/qel/settings.ini",
                             "$XDG_DATA_HOME/qel/times.txt", "~/.local/share/qel/times.txt"}) {
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
}

}  // namespace
}  // namespace qel
