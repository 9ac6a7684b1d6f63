// Qel's entry point: the command line, the data folder, start-up (physics, settings, window,
// GL), the game, then shutdown in reverse order.
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameWindow.h"
#include "app/InputCallbacks.h"
#include "game/PhysicsWorld.h"
#include "game/Settings.h"
#include "records/RecordsFolder.h"
#include "render/Framework.h"
#include "scene/ContactReportCallback.h"
#include "util/Console.h"
#include "util/DataFolder.h"
#include "util/Locale.h"
#include "util/StdioStreamBuffer.h"
#include "util/UserSettingsPath.h"

#include <GLFW/glfw3.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace qel;

namespace {

// Ends start-up with the fatal message when `error` holds one.
void requireNoError(const std::string& error)
{
    if (!error.empty()) {
        fatalStartupError(error);
    }
}

// The shipped settings with the player's own over them; a missing shipped file ends start-up.
Settings loadStartupSettings()
{
    Settings settings;
    const SettingsFiles files{kSettingsPath, userSettingsPath()};
    switch (loadSettings(files, settings)) {
    case SettingsLoad::shippedMissing:
        std::cout << "WARNING: " << kSettingsPath << " not found! Using defaults instead." << std::endl;
        fatalStartupError("Failed to load 'settings.ini'");
    case SettingsLoad::userUnreadable:
        std::cout << "WARNING: " << files.user->string() << " cannot be read! Using the shipped settings instead."
                  << std::endl;
        break;
    case SettingsLoad::loaded:
        break;
    }
    return settings;
}

}  // namespace

int main(int argc, char** argv)
{
    setUpConsole();
    // The player's language reaches --help too; the console's lines stay as they are.
    setUpLocale(catalogueFolderFor(runningExecutable()));
    // The answers go out through stdio as std::cout's would, on a stream that can tell when
    // they did not arrive.
    StdioStreamBuffer standardOutput(stdout);
    std::ostream answers(&standardOutput);
    if (const std::optional<int> exitCode =
            handleCommandLine(std::vector<std::string>(argv + 1, argv + argc), answers, std::cerr, recordsFolder())) {
        return *exitCode;
    }
    enterDataFolder();

    PhysicsWorld physics;
    requireNoError(physics.createCore());
    ContactReportCallback contactReport;
    requireNoError(physics.createScene(contactReport));

    const Settings settings = loadStartupSettings();
    useLanguage(settings.language);

    GLFWwindow* window = openGameWindow(settings);
    if (!initFramework()) {
        glfwTerminate();
        fatalStartupError("Failed to init framework");
    }
    installInputCallbacks(window);
    setInitialGlState();

    runGame(window, settings, physics, contactReport, recordsFolder());

    physics.release();
    destroyFramework();
    glfwTerminate();
    return 0;
}
