#include "app/ScreenMode.h"

#include "app/Settings.h"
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

ScreenRect monitorRect(GLFWmonitor* monitor)
{
    ScreenRect rect;
    glfwGetMonitorPos(monitor, &rect.position.x, &rect.position.y);
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    rect.size = glm::ivec2(mode->width, mode->height);
    return rect;
}

// The monitor the window is on: the one holding most of it, or the primary one when none
// holds any (a window moved off every screen).
GLFWmonitor* monitorOf(GLFWwindow* window)
{
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::vector<ScreenRect> rects;
    for (int i = 0; i < count; ++i) {
        rects.push_back(monitorRect(monitors[i]));
    }
    const std::optional<std::size_t> holding = monitorHoldingMostOf(windowRect(window), rects);
    return holding ? monitors[*holding] : glfwGetPrimaryMonitor();
}

}  // namespace

std::optional<std::size_t> monitorHoldingMostOf(const ScreenRect& window, const std::vector<ScreenRect>& monitors)
{
    std::optional<std::size_t> best;
    long long bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const long long area = overlapArea(window, monitors[i]);
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

ScreenRect centredIn(const ScreenRect& area, glm::ivec2 size)
{
    return {area.position + (area.size - size) / 2, size};
}

ScreenMode::ScreenMode(GLFWwindow* window, const Settings& settings)
    : window_(window), settingsSize_(settings.width, settings.height)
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
        printConsoleLine("Fullscreen: off");
    } else {
        enterFullscreen();
        printConsoleLine("Fullscreen: on");
    }
}

void ScreenMode::enterFullscreen()
{
    windowed_ = windowRect(window_);
    GLFWmonitor* monitor = monitorOf(window_);
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void ScreenMode::leaveFullscreen()
{
    GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
    const ScreenRect back = windowed_ ? *windowed_ : centredIn(monitorRect(monitor), settingsSize_);
    glfwSetWindowMonitor(window_, nullptr, back.position.x, back.position.y, back.size.x, back.size.y, GLFW_DONT_CARE);
}

}  // namespace qel
