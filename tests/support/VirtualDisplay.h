// VirtualDisplay: a private X server (Xvfb) for one end-to-end test, so that games started by
// tests running side by side never take each other's keyboard focus or screen. The server is
// stopped when the object goes.
#pragma once

#include <string>
#include <sys/types.h>

namespace qel::test {

class VirtualDisplay {
public:
    // Starts Xvfb with one 1280 x 1024 screen on the first free display number. Throws when it
    // does not come up.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The value DISPLAY takes for this server (":N").
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace qel::test
