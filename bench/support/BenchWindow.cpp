/*
 * Brings up GLFW, then the game's window, the default program and the GL state, in that order.
 * Closing releases the program first, while the window system is still up.
 */
#include "support/BenchWindow.h"

#include "app/GameWindow.h"
#include "render/Framework.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace qel::bench {

namespace {

constexpr int kConnectionAttempts = 5;

bool connectToDisplay()
{
    // Each failure is followed by a 100 ms sleep, so a display that never answers costs about half
    // a second of waiting before the caller gives up.
    for (int attempt = 0; attempt < kConnectionAttempts; ++attempt) {
        if (glfwInit()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace

Settings runDirectorySettings()
{
    Settings settings;
    loadSettings(kSettingsPath, settings);
    // Set after loading, so the file cannot switch it back on.
    settings.vsync = false;
    return settings;
}

GLFWwindow* openBenchWindow(const Settings& settings)
{
    if (!connectToDisplay()) {
        std::fprintf(stderr, "benchmark: no connection to the X server\n");
        std::exit(1);
    }
    // The window system is up, so the game's own start-up cannot fail on connecting.
    GLFWwindow* window = openGameWindow(settings);
    if (!initFramework()) {
        std::fprintf(stderr, "benchmark: no default program\n");
        std::exit(1);
    }
    setInitialGlState();
    return window;
}

void closeBenchWindow()
{
    destroyFramework();
    glfwTerminate();
}

}  // namespace qel::bench
