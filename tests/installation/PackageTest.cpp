// The Debian package: CPack builds it from this build, versioned for the Debian release it is
// built on; it holds what `cmake --install` lays out, under /usr with the game in /usr/games;
// unpacked anywhere the game plays from there; and lintian finds no error in it.
#include "InstalledGame.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace qel {
namespace {

using test::CommandResult;
using test::runCommand;
using test::TempDirectory;

// The files a `dpkg-deb -c` listing names, relative to the package's root ("usr/...").
std::vector<std::string> listedFiles(const std::string& listing)
{
    std::vector<std::string> files;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        const size_t name = line.find(" ./");
        if (line.rfind('-', 0) == 0 && name != std::string::npos) {
            files.push_back(line.substr(name + 3));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Where the package puts an installed file: under /usr, and the game in /usr/games.
std::string packagedPath(const std::string& installed)
{
    return installed == "bin/qel" ? "usr/games/qel" : "usr/" + installed;
}

// The paths the copyright file's Files fields name (a field goes on over indented lines),
// patterns with '*' left out.
std::vector<std::string> copyrightPaths(const std::string& copyright)
{
    std::vector<std::string> paths;
    std::istringstream lines(copyright);
    bool inFiles = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Files:", 0) == 0) {
            inFiles = true;
            line.erase(0, 6);
        } else if (!inFiles || line.empty() || line[0] != ' ') {
            inFiles = false;
            continue;
        }
        std::istringstream words(line);
        for (std::string path; words >> path;) {
            if (path.find('*') == std::string::npos) {
                paths.push_back(path);
            }
        }
    }
    return paths;
}

TEST(Package, HoldsTheInstallPlaysUnpackedAndLintianFindsNoError)
{
    TempDirectory packages;
    const CommandResult built =
        runCommand("cpack --config '" QEL_BUILD_DIR "/CPackConfig.cmake' -B '" + packages.path().string() + "'");
    ASSERT_EQ(built.status, 0) << built.output;
    // The version names the Debian release the package is built for, in the file name, the
    // control file and the changelog's first entry alike.
    const std::string version = test::packageVersionHere();
    const std::filesystem::path deb = packages.path() / ("qel_" + version + "_amd64.deb");
    ASSERT_TRUE(std::filesystem::exists(deb)) << built.output;
    EXPECT_EQ(runCommand("dpkg-deb -f '" + deb.string() + "' Version").output, version + "\n");

    TempDirectory prefix;
    ASSERT_EQ(test::installInto(prefix.path()).status, 0);
    std::vector<std::string> expected;
    for (const std::string& file : test::filesBelow(prefix.path())) {
        expected.push_back(packagedPath(file));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listedFiles(runCommand("dpkg-deb -c '" + deb.string() + "'").output), expected);
    const std::string fields = runCommand("dpkg-deb -f '" + deb.string() + "' Section Maintainer Depends").output;
    EXPECT_NE(fields.find("Section: games\n"), std::string::npos) << fields;
    EXPECT_TRUE(std::regex_search(fields, std::regex("Maintainer: [^\n<]+ <[^@ >\n]+@[^@ >\n]+>\n"))) << fields;
    EXPECT_NE(fields.find("Depends: "), std::string::npos) << fields;
    EXPECT_NE(fields.find("libglfw3"), std::string::npos) << fields;

    TempDirectory unpacked;
    ASSERT_EQ(runCommand("dpkg-deb -x '" + deb.string() + "' '" + unpacked.path().string() + "'").status, 0);
    // The copyright file names the package's own files.
    std::ifstream copyright(unpacked.path() / "usr/share/doc/qel/copyright");
    const std::vector<std::string> named =
        copyrightPaths({std::istreambuf_iterator<char>(copyright), std::istreambuf_iterator<char>()});
    EXPECT_FALSE(named.empty());
    for (const std::string& path : named) {
        EXPECT_TRUE(std::filesystem::is_regular_file(unpacked.path() / path)) << path;
    }
    const CommandResult changes = runCommand("gzip -dc '" + (unpacked.path() / "usr/share/doc/qel/changelog.gz").string() + "'");
    EXPECT_EQ(changes.output.rfind("qel (" + version + ") ", 0), 0u) << changes.output.substr(0, 80);
    const test::InstalledRun run = test::runFromElsewhere(unpacked.path() / "usr/games/qel");
    EXPECT_FALSE(run.window.empty()) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.problems.empty()) << ::testing::PrintToString(run.problems);

    if (runCommand("command -v lintian").status != 0) {
        GTEST_SKIP() << "lintian is not installed (scripts/install-deps installs it): the package's lintian "
                        "check did not run";
    }
    const CommandResult lintian = runCommand("lintian '" + deb.string() + "'");
    std::istringstream lines(lintian.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
    }
    EXPECT_EQ(lintian.status, 0) << lintian.output;
}

}  // namespace
}  // namespace qel
