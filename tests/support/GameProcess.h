// GameProcess: the real game, started in a prepared working directory on a private X server,
// with its standard output captured and its window driven through xdotool.
#pragma once

#include "support/Screenshot.h"
#include "support/TempDirectory.h"
#include "support/VirtualDisplay.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace qel::test {

using Seconds = std::chrono::duration<double>;

// A copy of the build's run directory (qel, its assets and models) that a test may change.
// The game finds its data beside its executable, so the copy's own qel is the one to start.
class RunDirectoryCopy : public TempDirectory {
public:
    RunDirectoryCopy();
};

class GameProcess {
public:
    // Starts the game with `workingDirectory` as its working directory and no standard input,
    // on an X server of its own; `environment` ("NAME=value", "NAME=" to remove) changes the
    // environment the game sees (one that sets DISPLAY chooses the X server itself; without
    // WAYLAND_DISPLAY the game sees none, and so never runs on the tester's Wayland desktop; without
    // XDG_CONFIG_HOME the game finds no player's settings, whatever the machine's user keeps;
    // without XDG_DATA_HOME it keeps its times and ghost in a fresh folder of the working
    // directory).
    // The game started is `executable`, by default the qel in the working directory (a run
    // directory copy's own). Throws, with one line saying why, when no X server can be
    // started for it.
    explicit GameProcess(const std::filesystem::path& workingDirectory,
                         const std::vector<std::string>& environment = {},
                         const std::filesystem::path& executable = {});
    // Kills the game if it still runs.
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits until the standard output holds `text`; false after `timeout`.
    bool waitForOutput(const std::string& text, Seconds timeout);
    // Everything the game printed on standard output so far.
    const std::string& output();
    // Everything it printed on standard error so far (also passed on to the test's own).
    const std::string& errorOutput();
    // Waits for the game to end and returns its exit code; nothing after `timeout` or when it
    // ended through a signal.
    std::optional<int> waitForExit(Seconds timeout);
    // True once the game has ended, however it ended.
    bool hasExited();
    // "still runs", "exited with code N" or "was ended by signal N (name)", for messages.
    std::string howItEnded();

    // The X window id of the game's window, once it is mapped; "" after `timeout`. A game that
    // could not connect to the X server (it printed only "ERROR: Failed to init GLFW") is
    // started again, twice at most: the test X server now and then resets a fresh connection.
    std::string waitForWindow(Seconds timeout);
    // Focuses the window and sends one key press and release (xdotool key names: "Escape", "F3").
    void pressKey(const std::string& key);
    // Holds a key down or lets it go (after focusing the window).
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    // Moves the pointer by (dx, dy) (after focusing the window). The game takes every motion,
    // in the frames that follow: judge its effect by the pictures.
    void moveMouse(int dx, int dy);
    // Moves the pointer to (x, y) in the window (pixels from its top-left corner) and clicks the
    // left button there (after focusing the window).
    void clickAt(int x, int y);
    // Stops the game as a stalled machine would (SIGSTOP), and lets it go on (SIGCONT).
    void suspend();
    void resume();
    // Processor time the game has used so far, user and system (seconds).
    double processorSeconds() const;
    // The X display the game runs on (":N").
    std::string displayName() const;
    // The window's width and height as the X server has them (0 when there is no window).
    glm::ivec2 windowSize() const;
    // The game's window, once waitForWindow has found it.
    const std::string& windowId() const { return windowId_; }
    // The window's content now; nothing when it cannot be had (the window has gone or is not
    // shown). While the window manager maps or unmaps the window, its size may differ.
    std::optional<Screenshot> capture();
    // Runs an X client command line ("xwininfo -id 0x...") on the game's X server and returns
    // its standard output and error.
    std::string xClient(const std::string& command) const;

    // Gives the game's window the input focus.
    void focus();

private:
    void start();
    void readAvailableOutput();

    std::filesystem::path workingDirectory_;
    std::filesystem::path executable_;
    std::vector<std::string> environment_;
    std::unique_ptr<VirtualDisplay> display_;  // none when the environment names the display
    int starts_ = 0;
    pid_t pid_ = -1;
    int outputFd_ = -1;
    int errorFd_ = -1;
    std::string output_;
    std::string errorOutput_;
    std::string windowId_;
    std::optional<int> exitCode_;
    std::optional<int> signal_;  // the signal that ended the game, if one did
    bool exited_ = false;
};

// Runs a shell command and returns its standard output.
std::string commandOutput(const std::string& command);

// Runs an X client command and returns its standard output and error. The test X servers now
// and then reset a fresh connection; a command that could not connect is run again.
std::string xClientOutput(const std::string& command);

}  // namespace qel::test
