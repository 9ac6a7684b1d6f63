// InstalledGame: the game as a player gets it, installed with `cmake --install` or unpacked from
// the Debian package, and started from a folder that has nothing to do with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qel::test {

// A shell command's exit status and what it printed on standard output and error.
struct CommandResult {
    int status = -1;
    std::string output;
};
CommandResult runCommand(const std::string& command);

// Installs this build into `prefix` with `cmake --install`.
CommandResult installInto(const std::filesystem::path& prefix);

// The version this system's package carries: the game's own, marked with the Debian release it
// is built for (1.1.0~deb13u1 on Debian 13), as /etc/os-release names the release; plain where
// it names no numbered Debian release.
std::string packageVersionHere();

// Every regular file below `folder`, relative to it, sorted.
std::vector<std::string> filesBelow(const std::filesystem::path& folder);

// What one run of an installed game showed.
struct InstalledRun {
    std::string window;  // its X window id; "" when none appeared
    std::string title;
    int width = 0;
    int height = 0;
    bool soundDeviceOpened = false;  // the wave-file device began its recording
    std::optional<int> exitCode;     // after Escape
    std::string output;
    // Console lines, on either stream, that report a problem: a file missing or unreadable,
    // an error.
    std::vector<std::string> problems;
};

// Starts `executable` with a fresh empty folder as its working directory, OpenAL's wave-file
// device (so that the sounds are read too), and a configuration folder (XDG_CONFIG_HOME) of its
// own holding `userSettings` as qel/settings.ini, or no such file when nothing is given. Waits
// for the window and for the sound device, notes the window's title and size, then presses
// Escape and waits for the end.
InstalledRun runFromElsewhere(const std::filesystem::path& executable,
                              const std::optional<std::string>& userSettings = std::nullopt);

}  // namespace qel::test
