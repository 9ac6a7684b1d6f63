// Qel's entry point: start-up (physics, settings, window, GL), the game, then shutdown in
// reverse order.
#include "app/Game.h"
#include "app/GameWindow.h"
#include "app/Input.h"
#include "app/PhysicsWorld.h"
#include "app/Settings.h"
#include "render/Framework.h"
#include "scene/ContactReportCallback.h"
#include "util/Console.h"

#include <GLFW/glfw3.h>

#include <iostream>
#include <string>

using namespace qel;

namespace {

// Ends start-up with the fatal message when `error` holds one.
void requireNoError(const std::string& error)
{
    if (!error.empty()) {
        fatalStartupError(error);
    }
}

}  // namespace

int main()
{
    setUpConsole();

    PhysicsWorld physics;
    requireNoError(physics.createCore());
    ContactReportCallback contactReport;
    requireNoError(physics.createScene(contactReport));

    Settings settings;
    if (!loadSettings(kSettingsPath, settings)) {
        std::cout << "WARNING: " << kSettingsPath << " not found! Using defaults instead." << std::endl;
        fatalStartupError("Failed to load 'settings.ini'");
    }

    GLFWwindow* window = openGameWindow(settings);
    if (!initFramework()) {
        glfwTerminate();
        fatalStartupError("Failed to init framework");
    }
    installInputCallbacks(window);
    setInitialGlState();

    runGame(window, settings, physics, contactReport);

    physics.release();
    destroyFramework();
    glfwTerminate();
    return 0;
}
