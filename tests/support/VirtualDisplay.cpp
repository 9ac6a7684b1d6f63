#include "support/VirtualDisplay.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qel::test {

namespace {

using Clock = std::chrono::steady_clock;

// Xvfb writes its display number once it accepts connections.
constexpr int kServerStartMs = 20000;
// A window manager announces itself on the root window once it manages windows.
constexpr auto kWindowManagerStart = std::chrono::seconds(20);
constexpr int kWindowManagerStarts = 3;
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Runs argv[0] with its arguments in a child process whose standard output and error go to
// /dev/null, with only `keepFd` open beside them and DISPLAY set to `display` unless that is
// empty; returns its process id (negative when none could be made).
pid_t spawnQuiet(const char* const argv[], int keepFd, const std::string& display)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!display.empty()) {
            setenv("DISPLAY", display.c_str(), 1);
        }
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd) {
            if (fd != keepFd) {
                close(fd);
            }
        }
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    return pid;
}

void stopProcess(pid_t pid)
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

bool exited(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

// True once a window manager has put its check window on the display's root window.
bool windowManagerRuns(const std::string& display)
{
    const std::string command = "xprop -display " + display + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char line[256] = {};
    const bool found = std::fgets(line, sizeof line, pipe) != nullptr && std::string(line).find("window id") != std::string::npos;
    pclose(pipe);
    return found;
}

}  // namespace

VirtualDisplay::VirtualDisplay(int width, int height)
{
    startServer(width, height);
    try {
        startWindowManager();
    } catch (...) {
        stop();
        throw;
    }
}

VirtualDisplay::~VirtualDisplay()
{
    stop();
}

void VirtualDisplay::startServer(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0) {
        throw std::runtime_error("cannot create a pipe");
    }
    // Xvfb reports every display number it finds taken on its way to a free one: kept quiet.
    // It writes the number it took to the pipe. Without -noreset it starts itself afresh each
    // time its last client goes, and a client that connects meanwhile is turned away.
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const char* const argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-noreset",
                                "-nolisten", "tcp", nullptr};
    serverPid_ = spawnQuiet(argv, fds[1], "");
    close(fds[1]);
    if (serverPid_ < 0) {
        close(fds[0]);
        throw std::runtime_error("no X server for an end-to-end test: cannot start Xvfb");
    }
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&wait, 1, kServerStartMs) > 0) {
        char buffer[16];
        const ssize_t count = read(fds[0], buffer, sizeof(buffer));
        if (count <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(count));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        stop();
        throw std::runtime_error("no X server for an end-to-end test: Xvfb did not start (is it installed?)");
    }
    name_ = ":" + number.substr(0, number.find('\n'));
}

void VirtualDisplay::startWindowManager()
{
    const char* const argv[] = {"openbox", "--sm-disable", nullptr};
    const auto deadline = Clock::now() + kWindowManagerStart;
    int starts = 0;
    while (!windowManagerRuns(name_)) {
        // A fresh X server now and then resets a new client's connection, and openbox then
        // gives up: it is started again, a few times at most.
        if (windowManagerPid_ < 0 || exited(windowManagerPid_)) {
            windowManagerPid_ = -1;
            if (starts == kWindowManagerStarts) {
                throw std::runtime_error(
                    "no window manager for an end-to-end test: openbox did not start (is it installed?)");
            }
            windowManagerPid_ = spawnQuiet(argv, -1, name_);
            ++starts;
        }
        if (Clock::now() > deadline) {
            throw std::runtime_error("no window manager for an end-to-end test: openbox did not come up in time");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void VirtualDisplay::stop()
{
    stopProcess(windowManagerPid_);
    windowManagerPid_ = -1;
    stopProcess(serverPid_);
    serverPid_ = -1;
}

}  // namespace qel::test
