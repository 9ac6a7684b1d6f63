/*
 * Runs shell commands and the installed game for the tests, and hands back what happened as plain
 * structs. The install and release helpers go through one popen-based runner, which merges both
 * output streams into one string. The game run uses its own process object instead: it waits for a
 * window, queries it with xdotool, polls for the sound recording, sends Escape and collects the
 * exit code. Failures come back as field values such as -1, 0 or an empty string, so the calling
 * test must check them.
 */
#include "InstalledGame.h"

#include "support/PlaySupport.h"
#include "support/AudioRecording.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <thread>

namespace qel::test {

namespace {

using Clock = std::chrono::steady_clock;

// What a console line says when the game could not read something it needs.
const std::regex kProblem("ERROR|[Ff]ail|not found|[Cc]ouldn't|cannot be read|No such file");

// Appends to `problems` without clearing it, so the lines of several streams can be gathered in
// one list.
void noteProblems(const std::string& text, std::vector<std::string>& problems)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, kProblem)) {
            problems.push_back(line);
        }
    }
}

// xdotool's --shell geometry: "WIDTH=800" and "HEIGHT=800" lines.
int geometryField(const std::string& geometry, const std::string& name)
{
    // A missing field gives 0; otherwise stoi stops at the line's end, so "WIDTH=800\nHEIGHT=600"
    // gives 800 for WIDTH.
    const size_t at = geometry.find(name + "=");
    return at == std::string::npos ? 0 : std::stoi(geometry.substr(at + name.size() + 1));
}

}  // namespace

CommandResult runCommand(const std::string& command)
{
    CommandResult result;
    // English whatever the developer's desktop speaks: the tests read what is printed.
    FILE* pipe = popen(("export LC_ALL=C.UTF-8 LANGUAGE=; " + command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t count = 0;
    // Reads until the pipe closes, appending just the `count` bytes received, since the buffer is
    // not null-terminated text.
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), count);
    }
    const int status = pclose(pipe);
    // WEXITSTATUS means something only after a normal exit; a shell ended by a signal gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

CommandResult installInto(const std::filesystem::path& prefix)
{
    return runCommand("cmake --install '" QEL_BUILD_DIR "' --prefix '" + prefix.string() + "'");
}

std::string packageVersionHere()
{
    // os-release is written to be read by the shell.
    std::istringstream release(runCommand(". /etc/os-release; echo \"$ID\" \"$VERSION_ID\"").output);
    std::string id;
    std::string number;
    release >> id >> number;
    // all_of is true for an empty string, hence the separate check; a dotted number such as "12.5"
    // does not count as numbered.
    const bool numbered = !number.empty() && std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
    return std::string(QEL_VERSION) + (id == "debian" && numbered ? "~deb" + number + "u1" : "");
}

std::vector<std::string> filesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path().lexically_relative(folder).string());
        }
    }
    // Directory iteration has no specified order, so sorting makes lists comparable.
    std::sort(files.begin(), files.end());
    return files;
}

InstalledRun runFromElsewhere(const std::filesystem::path& executable, const std::optional<std::string>& userSettings)
{
    // Declared before `game`, the folders are destroyed after it.
    TempDirectory elsewhere;
    TempDirectory config;
    if (userSettings) {
        config.writeFile("qel/settings.ini", *userSettings);
    }
    TempDirectory sound;
    const std::filesystem::path recording = sound.path() / "heard.wav";

    InstalledRun run;
    GameProcess game(elsewhere.path(),
                     {"XDG_CONFIG_HOME=" + config.path().string(), waveWriterEnvironment(sound.path(), recording)},
                     executable);
    run.window = game.waitForWindow(kStartTimeout);
    if (!run.window.empty()) {
        run.title = game.xClient("xdotool getwindowname " + run.window);
        run.title = run.title.substr(0, run.title.find('\n'));
        const std::string geometry = game.xClient("xdotool getwindowgeometry --shell " + run.window);
        run.width = geometryField(geometry, "WIDTH");
        run.height = geometryField(geometry, "HEIGHT");
        // The game opens the sound device, and reads its sounds, once the level is built.
        const auto deadline = Clock::now() + kStartTimeout;
        while (!std::filesystem::exists(recording) && Clock::now() < deadline && !game.waitForExit(Seconds(0))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Checked again because the loop also ends on the deadline or an early exit.
        run.soundDeviceOpened = std::filesystem::exists(recording);
        if (!game.waitForExit(Seconds(0))) {
            game.pressKey("Escape");
        }
    }
    // Without a window no Escape was sent, so this waits for the game to end by itself or for the
    // timeout.
    run.exitCode = game.waitForExit(kStartTimeout);
    run.output = game.output();
    noteProblems(game.output(), run.problems);
    noteProblems(game.errorOutput(), run.problems);
    return run;
}

}  // namespace qel::test
