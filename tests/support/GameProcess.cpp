/*
 * Runs the game as a child process on an X display and lets a test drive and watch it from
 * outside, through pipes, signals and X command-line tools. The constructor completes the
 * environment, then start() forks the game and keeps the read ends of two pipes, which the output
 * and waiting methods drain. waitForExit() reaps the child and records how it ended, and the other
 * waiting methods go through it. waitForWindow() must have found the window id before the methods
 * that address the window can work.
 */
#include "support/GameProcess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qel::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(20);
// One limit for three things: tries of an X client command, starts of the game in waitForWindow(),
// and tries at a screenshot.
constexpr int kConnectionAttempts = 3;
const char* const kNoConnectionOutput = "ERROR: Failed to init GLFW\n";

// Whether the environment changes ("NAME=value") name the variable.
bool setsVariable(const std::vector<std::string>& environment, const std::string& name)
{
    // rfind at position 0 tests for a prefix. The "=" makes the whole name match, and a setting
    // with an empty value counts as present, so a caller can ask for a variable to be removed.
    return std::any_of(environment.begin(), environment.end(),
                       [&name](const std::string& setting) { return setting.rfind(name + "=", 0) == 0; });
}

}  // namespace

std::string commandOutput(const std::string& command)
{
    std::string result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::vector<char> buffer(1 << 16);
    size_t count = 0;
    while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        // Appending by count keeps zero bytes, which the binary image from xwd contains.
        result.append(buffer.data(), count);
    }
    pclose(pipe);
    return result;
}

std::string xClientOutput(const std::string& command)
{
    std::string output;
    for (int attempt = 0; attempt < kConnectionAttempts; ++attempt) {
        // Standard error is merged in because the connection failure is reported there. If every
        // try fails, the caller gets the last error text as the output.
        output = commandOutput(command + " 2>&1");
        // xdotool says "Can't open display", xwininfo and xwd "unable to open display".
        if (output.find("open display") == std::string::npos) {
            break;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return output;
}

RunDirectoryCopy::RunDirectoryCopy()
{
    std::filesystem::copy(QEL_RUN_DIR, path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

// Settings passed in by the caller win: each default below is added only when its name is absent.
// An empty `executable` means the file "qel" in the working directory.
GameProcess::GameProcess(const std::filesystem::path& workingDirectory,
                         const std::vector<std::string>& environment, const std::filesystem::path& executable)
    : workingDirectory_(workingDirectory),
      executable_(executable.empty() ? workingDirectory / "qel" : executable),
      environment_(environment)
{
    if (!setsVariable(environment_, "DISPLAY")) {
        display_ = std::make_unique<VirtualDisplay>();
        environment_.push_back("DISPLAY=" + display_->name());
    }
    // GLFW 3.4 takes Wayland whenever WAYLAND_DISPLAY is set: a test run from a Wayland session
    // would quietly play the game there instead of on the test's X server.
    if (!setsVariable(environment_, "WAYLAND_DISPLAY")) {
        // start() treats an empty value as a request to unset the variable in the child.
        environment_.push_back("WAYLAND_DISPLAY=");
    }
    // The game reads a player's own settings from their configuration folder; the tests' games
    // read none (a folder that is not there) unless the environment names one.
    if (!setsVariable(environment_, "XDG_CONFIG_HOME")) {
        environment_.push_back("XDG_CONFIG_HOME=" + (workingDirectory_ / "no-player-settings").string());
    }
    // A win keeps its time and its ghost in the player's data folder: each test's game gets a
    // fresh one of its own, so that no game reads what another left, and the machine's own
    // folder stays untouched.
    if (!setsVariable(environment_, "XDG_DATA_HOME")) {
        environment_.push_back("XDG_DATA_HOME=" + (workingDirectory_ / "player-data").string());
    }
    // The game speaks the player's language: the tests' games speak English unless the test
    // asks for another, whatever the language of the desktop the tests run from.
    for (const char* variable : {"LC_ALL=C.UTF-8", "LANGUAGE="}) {
        const std::string setting = variable;
        if (!setsVariable(environment_, setting.substr(0, setting.find('=')))) {
            environment_.push_back(setting);
        }
    }
    // This comes last because the child takes its variables from environment_ as it stands at the
    // fork.
    start();
}

glm::ivec2 GameProcess::windowSize() const
{
    const std::string info = xClient("xwininfo -id " + windowId_);
    // Reads the number behind a label, so "Width: 800" gives 800; a label that is not in the
    // output gives 0.
    auto field = [&info](const std::string& name) {
        const std::size_t at = info.find(name);
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + name.size());
    };
    return {field("Width: "), field("Height: ")};
}

std::string GameProcess::displayName() const
{
    for (const std::string& setting : environment_) {
        // The prefix test passes over WAYLAND_DISPLAY, and 8 is the length of "DISPLAY=".
        if (setting.rfind("DISPLAY=", 0) == 0) {
            return setting.substr(8);
        }
    }
    return "";
}

std::string GameProcess::xClient(const std::string& command) const
{
    // An assignment in front of a shell command holds for that command alone, so the test's own
    // environment stays as it is.
    const std::string display = "DISPLAY=" + displayName() + " ";
    return xClientOutput(display + command);
}

void GameProcess::start()
{
    // The counter survives a restart, unlike the state cleared below, because waitForWindow() uses
    // it to limit the restarts. Clearing the output keeps text from the earlier run from
    // satisfying a later wait.
    ++starts_;
    output_.clear();
    errorOutput_.clear();
    exitCode_.reset();
    signal_.reset();
    exited_ = false;
    int fds[2];
    int errorFds[2];
    if (pipe(fds) != 0 || pipe(errorFds) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid_ == 0) {
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(fds[1], STDOUT_FILENO);
        dup2(errorFds[1], STDERR_FILENO);
        // After dup2 the child needs the pipes only as its standard output and error; the original
        // descriptors would otherwise stay open in the game.
        for (int fd : {fds[0], fds[1], errorFds[0], errorFds[1]}) {
            close(fd);
        }
        for (const std::string& setting : environment_) {
            // The split is at the first "=", so a value may itself contain one.
            size_t equals = setting.find('=');
            std::string name = setting.substr(0, equals);
            std::string value = setting.substr(equals + 1);
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        if (chdir(workingDirectory_.c_str()) != 0) {
            // _exit leaves without running the test program's exit handlers or flushing its copied
            // stdio buffers a second time. A failed chdir or exec thus shows up as exit code 127.
            _exit(127);
        }
        execl(executable_.c_str(), "qel", static_cast<char*>(nullptr));
        _exit(127);
    }
    // While the parent held the write ends, its reads could never reach end of file, even after
    // the game was gone.
    close(fds[1]);
    close(errorFds[1]);
    // On a restart these are still the pipes of the previous run.
    for (int fd : {outputFd_, errorFd_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    outputFd_ = fds[0];
    errorFd_ = errorFds[0];
    for (int fd : {outputFd_, errorFd_}) {
        // readAvailableOutput() reads until nothing is left, which on a blocking pipe would hang
        // whenever the game is silent.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
}

GameProcess::~GameProcess()
{
    // Once reaped, the process number may belong to another process, so only a child not yet
    // reaped is killed. SIGKILL also ends a suspended game, and waitpid keeps it from remaining as
    // a zombie.
    if (!exited_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (int fd : {outputFd_, errorFd_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void GameProcess::readAvailableOutput()
{
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    // The loop ends at end of file (0) as well as when nothing is waiting right now (-1).
    while ((count = read(outputFd_, buffer.data(), buffer.size())) > 0) {
        output_.append(buffer.data(), static_cast<size_t>(count));
    }
    // Standard error is kept and also passed on, so that what the game reports there (a
    // sanitizer's findings among it) still reaches the test log.
    while ((count = read(errorFd_, buffer.data(), buffer.size())) > 0) {
        errorOutput_.append(buffer.data(), static_cast<size_t>(count));
        if (write(STDERR_FILENO, buffer.data(), static_cast<size_t>(count)) < 0) {
            break;
        }
    }
}

const std::string& GameProcess::output()
{
    readAvailableOutput();
    return output_;
}

const std::string& GameProcess::errorOutput()
{
    readAvailableOutput();
    return errorOutput_;
}

bool GameProcess::waitForOutput(const std::string& text, Seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (true) {
        readAvailableOutput();
        if (output_.find(text) != std::string::npos) {
            return true;
        }
        // A game ended by a signal has no exit code, so waitForExit() returns nothing for it;
        // exited_ then stops the next round. The extra read catches text written between the last
        // read and the end.
        if (Clock::now() > deadline || (exited_ || waitForExit(Seconds(0)).has_value())) {
            readAvailableOutput();
            return output_.find(text) != std::string::npos;
        }
        pollfd fd{outputFd_, POLLIN, 0};
        // Returns early when output arrives, so the interval is only the longest pause between
        // checks.
        poll(&fd, 1, static_cast<int>(kPollInterval.count()));
    }
}

// An empty result means either that the time ran out or that a signal ended the game; hasExited()
// tells the two apart. The status is checked before the deadline, so a timeout of zero still looks
// once.
std::optional<int> GameProcess::waitForExit(Seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!exited_) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // This has to be set before howItEnded() is called below, which comes back here
            // through hasExited() and would otherwise wait again for a child already reaped.
            exited_ = true;
            if (WIFEXITED(status)) {
                exitCode_ = WEXITSTATUS(status);
            } else if (WIFSIGNALED(status)) {
                // Said at once in the test's log, whatever the test goes on to check.
                signal_ = WTERMSIG(status);
                std::fprintf(stderr, "The game %s\n", howItEnded().c_str());
            }
            break;
        }
        if (Clock::now() > deadline) {
            return std::nullopt;
        }
        // Draining while waiting matters: a game blocked on a full pipe would never get to exit.
        readAvailableOutput();
        std::this_thread::sleep_for(kPollInterval);
    }
    readAvailableOutput();
    return exitCode_;
}

std::string GameProcess::howItEnded()
{
    if (!hasExited()) {
        return "still runs";
    }
    if (signal_) {
        return "was ended by signal " + std::to_string(*signal_) + " (" + strsignal(*signal_) + ")";
    }
    return "exited with code " + std::to_string(exitCode_.value_or(-1));
}

bool GameProcess::hasExited()
{
    waitForExit(Seconds(0));
    return exited_;
}

std::string GameProcess::waitForWindow(Seconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (windowId_.empty() && Clock::now() < deadline) {
        waitForExit(Seconds(0));
        if (exited_) {
            // Only a game whose entire output is the connection failure is started again, and at
            // most until the third start. Any other exit ends the wait with an empty id.
            if (output_ != kNoConnectionOutput || starts_ >= kConnectionAttempts) {
                break;
            }
            start();
        }
        std::string ids = xClient("xdotool search --onlyvisible --pid " + std::to_string(pid_));
        // Anything but digits and newlines is an error message, not a list of ids, and leads to
        // another try. Of "4194307\n4194310\n" the first id is taken.
        windowId_ = ids.find_first_not_of("0123456789\n") == std::string::npos ? ids.substr(0, ids.find('\n')) : "";
        if (windowId_.empty()) {
            std::this_thread::sleep_for(kPollInterval * 5);
        }
    }
    return windowId_;
}

void GameProcess::focus()
{
    // --sync waits until the focus has really moved. The key commands name no window, so their
    // events go to whichever one has the focus.
    xClient("xdotool windowfocus --sync " + windowId_);
}

void GameProcess::pressKey(const std::string& key)
{
    focus();
    xClient("xdotool key " + key);
}

void GameProcess::keyDown(const std::string& key)
{
    focus();
    // The key stays down until keyUp() is called for it.
    xClient("xdotool keydown " + key);
}

void GameProcess::keyUp(const std::string& key)
{
    focus();
    xClient("xdotool keyup " + key);
}

void GameProcess::moveMouse(int dx, int dy)
{
    focus();
    // The "--" keeps a negative distance from being read as an option.
    xClient("xdotool mousemove_relative -- " + std::to_string(dx) + " " + std::to_string(dy));
}

void GameProcess::clickAt(int x, int y)
{
    focus();
    xClient("xdotool mousemove --window " + windowId_ + " " + std::to_string(x) + " " + std::to_string(y) +
            " click 1");
}

void GameProcess::suspend()
{
    // waitForExit() does not ask waitpid about stopped children, so a suspended game still counts
    // as running.
    kill(pid_, SIGSTOP);
}

void GameProcess::resume()
{
    kill(pid_, SIGCONT);
}

double GameProcess::processorSeconds() const
{
    // /proc/<pid>/stat: after the name in parentheses, utime and stime are fields 14 and 15,
    // in clock ticks.
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name may itself contain spaces and parentheses, so the search is for the last ")". Two
    // characters further on, field 3 begins, which is why the index starts at 3.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0.0;
    for (int index = 3; fields >> field && index <= 15; ++index) {
        if (index >= 14) {
            ticks += std::stod(field);
        }
    }
    // With 100 ticks a second, a utime of 150 and an stime of 50 make 2.0 seconds.
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::optional<Screenshot> GameProcess::capture()
{
    const std::string display = "DISPLAY=" + displayName() + " ";
    for (int attempt = 0; attempt < kConnectionAttempts; ++attempt) {
        // This bypasses xClient(), which would mix error text into the image bytes. A failed
        // capture shows as data that fromXwd() cannot turn into a screenshot, and is tried again.
        std::optional<Screenshot> shot = Screenshot::fromXwd(commandOutput(display + "xwd -silent -id " + windowId_));
        if (shot) {
            return shot;
        }
    }
    return std::nullopt;
}

}  // namespace qel::test
