#include "support/WaylandDesktop.h"

#include "support/GameProcess.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace qel::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(20);
// The held keyboard sleeps longer than any test runs; it is stopped with the desktop.
constexpr const char* kKeyboardHoldMs = "86400000";

// One output of the desktop's size, no borders or title bars (a tiled window fills the output
// exactly, so a picture of the output is a picture of it), no X server beside it.
const std::string kSwayConfig = "output HEADLESS-1 resolution " + std::to_string(WaylandDesktop::kWidth) + "x" +
                                std::to_string(WaylandDesktop::kHeight) +
                                "\n"
                                "default_border none\n"
                                "default_floating_border none\n"
                                "xwayland disable\n";

// GLFW on Wayland knows a key by its evdev code, not by the symbol the keymap gives it, and
// wtype numbers the keys of the keymap it makes in the order they come, from code 1 (Escape's)
// on: a key reaches the game as itself only at the place of its evdev code in that keymap.
struct KeyCode {
    const char* name;
    int evdev;
};
constexpr KeyCode kKeyCodes[] = {{"Escape", 1}, {"space", 57}, {"F11", 87}, {"F12", 88}};
// Symbols that fill the keymap's places before the key: Unicode letters from U+0101 on, which
// no key the tests press stands for.
constexpr int kFillerSymbols = 0x100;

// Where a JSON text's members stand: the scanner walks it once, skipping strings, and tells
// for a position the object it lies in and where that object ends.
class JsonScan {
public:
    explicit JsonScan(const std::string& text) : text_(text) {}

    // The raw text of `key`'s value among the top-level members of `object` (a JSON object's
    // text, braces included); empty when it has none.
    std::string member(const std::string& key) const
    {
        const std::string quoted = "\"" + key + "\"";
        int depth = 0;
        for (std::size_t at = 0; at < text_.size(); ++at) {
            const char c = text_[at];
            if (c == '"') {
                const std::size_t end = stringEnd(at);
                if (depth == 1 && text_.compare(at, end - at, quoted) == 0) {
                    const std::size_t colon = text_.find_first_not_of(" \n\t\r", end);
                    if (colon != std::string::npos && text_[colon] == ':') {
                        return valueAfter(colon + 1);
                    }
                }
                at = end - 1;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                --depth;
            }
        }
        return "";
    }

    // The text of the innermost object holding a member "key": value (raw text); empty when
    // there is none.
    std::string objectWith(const std::string& key, const std::string& value) const
    {
        const std::string quoted = "\"" + key + "\"";
        std::vector<std::size_t> opened;
        for (std::size_t at = 0; at < text_.size(); ++at) {
            const char c = text_[at];
            if (c == '"') {
                const std::size_t end = stringEnd(at);
                if (!opened.empty() && text_.compare(at, end - at, quoted) == 0) {
                    const std::size_t colon = text_.find_first_not_of(" \n\t\r", end);
                    if (colon != std::string::npos && text_[colon] == ':' && valueAfter(colon + 1) == value) {
                        const std::size_t start = opened.back();
                        return text_.substr(start, valueEnd(start) - start);
                    }
                }
                at = end - 1;
            } else if (c == '{') {
                opened.push_back(at);
            } else if (c == '}' && !opened.empty()) {
                opened.pop_back();
            }
        }
        return "";
    }

private:
    // Just past the string that opens at `at`.
    std::size_t stringEnd(std::size_t at) const
    {
        for (++at; at < text_.size(); ++at) {
            if (text_[at] == '\\') {
                ++at;
            } else if (text_[at] == '"') {
                return at + 1;
            }
        }
        return text_.size();
    }

    // Just past the value that starts at or after `at` (an object, an array, a string, a word
    // or a number).
    std::size_t valueEnd(std::size_t at) const
    {
        at = text_.find_first_not_of(" \n\t\r", at);
        int depth = 0;
        for (; at < text_.size(); ++at) {
            const char c = text_[at];
            if (c == '"') {
                at = stringEnd(at) - 1;
                if (depth == 0) {
                    return at + 1;
                }
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                if (depth == 0) {
                    return at;
                }
                if (--depth == 0) {
                    return at + 1;
                }
            } else if (depth == 0 && (c == ',' || c == ' ' || c == '\n')) {
                return at;
            }
        }
        return text_.size();
    }

    std::string valueAfter(std::size_t at) const
    {
        const std::size_t start = text_.find_first_not_of(" \n\t\r", at);
        return start == std::string::npos ? "" : text_.substr(start, valueEnd(start) - start);
    }

    const std::string& text_;
};

// Runs argv in a child process with the desktop's environment, its output going to `log`
// (nothing when empty); returns its process id.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
            const std::string& log)
{
    const pid_t pid = fork();
    if (pid == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "WAYLAND_SOCKET"}) {
            unsetenv(name);
        }
        for (const std::string& setting : environment) {
            const std::size_t equals = setting.find('=');
            setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
        }
        const int out = open(log.empty() ? "/dev/null" : log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd) {
            close(fd);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

bool exited(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

bool onPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The name of the first entry of `folder` that passes `test`; empty when none does.
template <typename Test>
std::string entryIn(const std::filesystem::path& folder, Test test)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (test(name)) {
            return name;
        }
    }
    return "";
}

}  // namespace

std::optional<SwayWindow> findSwayWindow(const std::string& tree, const std::string& appId)
{
    const std::string object = JsonScan(tree).objectWith("app_id", "\"" + appId + "\"");
    if (object.empty()) {
        return std::nullopt;
    }
    const JsonScan window(object);
    SwayWindow found;
    found.focused = window.member("focused") == "true";
    found.visible = window.member("visible") == "true";
    const std::string fullscreenMode = window.member("fullscreen_mode");
    found.fullscreen = !fullscreenMode.empty() && fullscreenMode != "0";
    const std::string rect = window.member("rect");
    const JsonScan rectangle(rect);
    found.size = {std::atoi(rectangle.member("width").c_str()), std::atoi(rectangle.member("height").c_str())};
    return found;
}

std::string WaylandDesktop::unavailable()
{
    int major = 0;
    int minor = 0;
    int revision = 0;
    glfwGetVersion(&major, &minor, &revision);
    if (major < 3 || (major == 3 && minor < 4)) {
        return "the game's GLFW (" + std::to_string(major) + "." + std::to_string(minor) +
               ") runs on X11 only: Wayland needs GLFW 3.4";
    }
    for (const char* program : {"sway", "swaymsg", "grim", "wtype"}) {
        if (!onPath(program)) {
            return std::string(program) + " is not installed (the Wayland tests need sway, grim and wtype)";
        }
    }
    return "";
}

WaylandDesktop::WaylandDesktop()
{
    // The runtime folder holds the compositor's sockets: its owner's alone, as Wayland
    // libraries require.
    chmod(runtime_.path().c_str(), 0700);
    runtime_.writeFile("sway.config", kSwayConfig);
    const std::vector<std::string> environment = {
        "XDG_RUNTIME_DIR=" + runtime_.path().string(),
        "WLR_BACKENDS=headless",
        "WLR_RENDERER=pixman",
        "WLR_LIBINPUT_NO_DEVICES=1",
    };
    const std::string log = (runtime_.path() / "sway.log").string();
    compositorPid_ = spawn({"sway", "--config", (runtime_.path() / "sway.config").string()}, environment, log);
    const auto deadline = Clock::now() + kStartTimeout;
    auto fail = [this, &log](const std::string& why) {
        std::ifstream file(log);
        const std::string said((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        stop();
        throw std::runtime_error("no Wayland desktop for an end-to-end test: " + why + "\n" +
                                 said.substr(said.size() > 2000 ? said.size() - 2000 : 0));
    };
    // Ready once both its sockets are there and it answers on the command one.
    while (socket_.empty() || ipcSocket_.empty() || run("swaymsg -t get_version").find("human_readable") == std::string::npos) {
        if (exited(compositorPid_)) {
            compositorPid_ = -1;
            fail("sway ended");
        }
        if (Clock::now() > deadline) {
            fail("sway did not come up in time");
        }
        std::this_thread::sleep_for(kPollInterval);
        socket_ = entryIn(runtime_.path(), [](const std::string& name) {
            return name.rfind("wayland-", 0) == 0 && name.find(".lock") == std::string::npos;
        });
        const std::string ipc = entryIn(runtime_.path(), [](const std::string& name) {
            return name.rfind("sway-ipc.", 0) == 0;
        });
        ipcSocket_ = ipc.empty() ? "" : (runtime_.path() / ipc).string();
    }
    // A keyboard the desktop keeps: without one, the compositor gives no window the keyboard
    // focus, and a game would start paused. wtype sleeping holds its virtual keyboard.
    keyboardPid_ = spawn({"wtype", "-s", kKeyboardHoldMs}, {"XDG_RUNTIME_DIR=" + runtime_.path().string(),
                                                              "WAYLAND_DISPLAY=" + socket_},
                         "");
    while (run("swaymsg -t get_inputs").find("\"type\": \"keyboard\"") == std::string::npos) {
        if (exited(keyboardPid_)) {
            keyboardPid_ = -1;
            fail("wtype ended before its keyboard was attached");
        }
        if (Clock::now() > deadline) {
            fail("no keyboard attached in time");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

WaylandDesktop::~WaylandDesktop()
{
    stop();
}

void WaylandDesktop::stop()
{
    for (pid_t* pid : {&keyboardPid_, &compositorPid_}) {
        if (*pid > 0) {
            kill(*pid, SIGTERM);
            waitpid(*pid, nullptr, 0);
            *pid = -1;
        }
    }
}

std::vector<std::string> WaylandDesktop::gameEnvironment() const
{
    return {"XDG_RUNTIME_DIR=" + runtime_.path().string(), "WAYLAND_DISPLAY=" + socket_, "DISPLAY="};
}

std::string WaylandDesktop::run(const std::string& command) const
{
    return commandOutput("env -u DISPLAY XDG_RUNTIME_DIR=" + runtime_.path().string() + " WAYLAND_DISPLAY=" +
                         socket_ + " SWAYSOCK=" + ipcSocket_ + " " + command);
}

std::string WaylandDesktop::swaymsg(const std::string& arguments) const
{
    return run("swaymsg " + arguments + " 2>&1");
}

std::optional<SwayWindow> WaylandDesktop::window(const std::string& appId) const
{
    return findSwayWindow(swaymsg("-t get_tree"), appId);
}

std::optional<Screenshot> WaylandDesktop::capture() const
{
    return Screenshot::fromPpm(run("grim -t ppm - 2>/dev/null"));
}

void WaylandDesktop::pressKey(const std::string& key) const
{
    const auto code = std::find_if(std::begin(kKeyCodes), std::end(kKeyCodes),
                                   [&key](const KeyCode& entry) { return key == entry.name; });
    if (code == std::end(kKeyCodes)) {
        throw std::invalid_argument("no key code for " + key + ": add it to kKeyCodes");
    }
    // The keys before it in wtype's keymap are only released, never pressed: a window is told
    // of no key that is not down (GLFW passes such releases over).
    std::string command = "wtype";
    for (int filler = 1; filler < code->evdev; ++filler) {
        char name[16];
        std::snprintf(name, sizeof name, " -p U%04X", kFillerSymbols + filler);
        command += name;
    }
    run(command + " -k " + key + " 2>&1");
}

}  // namespace qel::test
