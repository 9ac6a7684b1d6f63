// VirtualDisplay: a private desktop for one end-to-end test: an X server (Xvfb) with a window
// manager (openbox) on it, as a player's desktop has one, so that focus, iconifying and other
// windows behave as they do there, and games started by tests side by side never take each
// other's keyboard focus or screen. Both are stopped when the object goes.
#pragma once

#include <string>
#include <sys/types.h>

namespace qel::test {

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of `width` x `height` pixels on the first free display number,
    // then openbox, and returns once the window manager runs. Throws, with one line saying why,
    // when either does not come up.
    explicit VirtualDisplay(int width = 1280, int height = 1024);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The value DISPLAY takes for this server (":N").
    const std::string& name() const { return name_; }

private:
    void startServer(int width, int height);
    void startWindowManager();
    void stop();

    pid_t serverPid_ = -1;
    pid_t windowManagerPid_ = -1;
    std::string name_;
};

}  // namespace qel::test
