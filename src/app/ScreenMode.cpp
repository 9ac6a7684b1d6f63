#include "app/ScreenMode.h"

#include "app/WindowPlatform.h"
#include "game/Settings.h"
#include "util/Console.h"

#include <GLFW/glfw3.h>

#include <algorithm>

namespace qel {

namespace {

long long overlapArea(const ScreenRect& a, const ScreenRect& b)
{
    const glm::ivec2 low = glm::max(a.position, b.position);
    const glm::ivec2 high = glm::min(a.position + a.size, b.position + b.size);
    const glm::ivec2 extent = glm::max(high - low, glm::ivec2(0));
    return static_cast<long long>(extent.x) * extent.y;
}

ScreenRect windowRect(GLFWwindow* window)
{
    ScreenRect rect;
    glfwGetWindowPos(window, &rect.position.x, &rect.position.y);
    glfwGetWindowSize(window, &rect.size.x, &rect.size.y);
    return rect;
}

// The monitors a window can go full screen on, in the window system's order (the primary one
// first), with their current video modes and their rectangles on the desktop. A monitor that
// reports no video mode (one being unplugged) is left out.
struct Monitors {
    std::vector<GLFWmonitor*> handles;
    std::vector<const GLFWvidmode*> modes;
    std::vector<ScreenRect> rects;
};

Monitors connectedMonitors()
{
    Monitors connected;
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (mode == nullptr) {
            continue;
        }
        ScreenRect rect;
        glfwGetMonitorPos(monitors[i], &rect.position.x, &rect.position.y);
        rect.size = glm::ivec2(mode->width, mode->height);
        connected.handles.push_back(monitors[i]);
        connected.modes.push_back(mode);
        connected.rects.push_back(rect);
    }
    return connected;
}

// The part of the monitor's desktop that panels and docks leave to windows.
ScreenRect workArea(GLFWmonitor* monitor)
{
    ScreenRect area;
    glfwGetMonitorWorkarea(monitor, &area.position.x, &area.position.y, &area.size.x, &area.size.y);
    return area;
}

}  // namespace

std::optional<std::size_t> fullscreenMonitor(const std::optional<ScreenRect>& window,
                                             const std::vector<ScreenRect>& monitors)
{
    if (monitors.empty()) {
        return std::nullopt;
    }
    std::size_t best = 0;
    long long bestArea = 0;
    for (std::size_t i = 0; window && i < monitors.size(); ++i) {
        const long long area = overlapArea(*window, monitors[i]);
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

ScreenRect centredIn(const ScreenRect& area, glm::ivec2 size)
{
    return {area.position + glm::max((area.size - size) / 2, glm::ivec2(0)), size};
}

ScreenMode::ScreenMode(GLFWwindow* window, const Settings& settings)
    : window_(window), settingsSize_(settings.width, settings.height), placesKnown_(!runsOnWayland())
{
    if (!isFullscreen()) {
        windowed_ = windowRect(window_);
    }
}

bool ScreenMode::isFullscreen() const
{
    return glfwGetWindowMonitor(window_) != nullptr;
}

void ScreenMode::toggle()
{
    if (isFullscreen()) {
        leaveFullscreen();
    } else if (!enterFullscreen()) {
        printConsoleLine("Fullscreen: not available");
        return;
    }
    // What the window system made of it: a switch it refused leaves the window as it was.
    printConsoleLine(isFullscreen() ? "Fullscreen: on" : "Fullscreen: off");
}

bool ScreenMode::enterFullscreen()
{
    const ScreenRect window = windowRect(window_);
    const Monitors monitors = connectedMonitors();
    const std::optional<std::size_t> chosen =
        fullscreenMonitor(placesKnown_ ? std::optional<ScreenRect>(window) : std::nullopt, monitors.rects);
    if (!chosen) {
        return false;
    }
    windowed_ = window;
    const GLFWvidmode* mode = monitors.modes[*chosen];
    glfwSetWindowMonitor(window_, monitors.handles[*chosen], 0, 0, mode->width, mode->height, mode->refreshRate);
    return true;
}

void ScreenMode::leaveFullscreen()
{
    GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
    const ScreenRect back = windowed_ ? *windowed_ : centredIn(workArea(monitor), settingsSize_);
    // On Wayland the place is the compositor's to choose; GLFW passes over it there.
    glfwSetWindowMonitor(window_, nullptr, back.position.x, back.position.y, back.size.x, back.size.y, GLFW_DONT_CARE);
}

}  // namespace qel
