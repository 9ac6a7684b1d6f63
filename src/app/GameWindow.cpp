#include "app/GameWindow.h"

#include "app/WindowPlatform.h"
#include "game/Settings.h"
#include "render/FaceCulling.h"
#include "render/GlEntryPoints.h"
#include "util/Console.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <string>

namespace qel {

namespace {

// Ends start-up after shutting the window system down again.
[[noreturn]] void failAfterGlfw(const std::string& message)
{
    glfwTerminate();
    fatalStartupError(message);
}

// Every OpenGL 4.3 implementation can draw a viewport this large on each side. A larger window
// may not be drawn whole, and an X server refuses sizes not far beyond it with an X error that
// ends the process without the game's message; GLFW itself aborts on a negative size.
constexpr int kMaxWindowSide = 16384;

bool isDrawableWindowSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// The name the desktop knows the game by: its desktop entry and icon are qel.desktop and qel,
// and a dock groups the window under them.
constexpr const char* kApplicationName = "qel";

void startWindowSystem(const Settings& settings)
{
    const PlatformChoice choice = choosePlatform(settings.platform, GLFW_VERSION_MAJOR, GLFW_VERSION_MINOR);
    if (!choice.warning.empty()) {
        printConsoleLine(choice.warning);
    }
    requestPlatform(choice.platform);
    if (!glfwInit()) {
        fatalStartupError("Failed to init GLFW");
    }
}

GLFWwindow* createWindow(const Settings& settings)
{
    startWindowSystem(settings);
    if (!isDrawableWindowSize(settings.width, settings.height)) {
        failAfterGlfw("Failed to create window");
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_DEBUG_CONTEXT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, settings.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_REFRESH_RATE, settings.targetRefreshRate);
    glfwWindowHintString(GLFW_X11_CLASS_NAME, kApplicationName);
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, kApplicationName);
#if GLFW_VERSION_MAJOR > 3 || (GLFW_VERSION_MAJOR == 3 && GLFW_VERSION_MINOR >= 4)
    // Wayland's app id came with GLFW 3.4 (Debian 13); GLFW 3.3 (Debian 12) leaves it unset.
    glfwWindowHintString(GLFW_WAYLAND_APP_ID, kApplicationName);
#endif
    GLFWmonitor* monitor = settings.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    GLFWwindow* window =
        glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), monitor, nullptr);
    if (window == nullptr) {
        failAfterGlfw("Failed to create window");
    }
    if (settings.resizable) {
        glfwSetWindowSizeLimits(window, kMinWindowWidth, kMinWindowHeight, GLFW_DONT_CARE, GLFW_DONT_CARE);
    }
    return window;
}

}  // namespace

int swapInterval(const Settings& settings)
{
    return settings.vsync ? 1 : 0;
}

int playSwapInterval(const Settings& settings)
{
    return runsOnWayland() ? 0 : swapInterval(settings);
}

double playFramePacing(const Settings& settings)
{
    if (!settings.vsync || playSwapInterval(settings) != 0) {
        return 0.0;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    constexpr int kUsualRefreshRate = 60;
    return 1.0 / (mode != nullptr && mode->refreshRate > 0 ? mode->refreshRate : kUsualRefreshRate);
}

SwapsWithoutWaiting::SwapsWithoutWaiting(const int& playInterval) : playInterval_(playInterval)
{
    glfwSwapInterval(0);
}

SwapsWithoutWaiting::~SwapsWithoutWaiting()
{
    glfwSwapInterval(playInterval_);
}

GLFWwindow* openGameWindow(const Settings& settings)
{
    GLFWwindow* window = createWindow(settings);
    glfwMakeContextCurrent(window);
    if (!loadGlEntryPoints()) {
        failAfterGlfw("Failed to init GLEW");
    }
    glfwSwapInterval(playSwapInterval(settings));
    return window;
}

void setInitialGlState()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    setFaceCulling(true);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace qel
