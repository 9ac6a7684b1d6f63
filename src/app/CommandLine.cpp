#include "app/CommandLine.h"

namespace qel {

namespace {

constexpr int kMisuse = 2;

}  // namespace

std::string usageText()
{
    return "Usage: qel [--help | --version]\n"
           "\n"
           "Qel: fly a spaceship through a tube in space past twenty drifting meteors, keep\n"
           "your five lives, reach the far end and save the cats.\n"
           "\n"
           "Keys:\n"
           "  W, S       push the ship forward / back\n"
           "  A, D       move left / right\n"
           "  mouse      turn the ship\n"
           "  Space      pause (the game also pauses while another window has the focus)\n"
           "  Escape     quit\n"
           "  I, O, P    free movement, debug camera, back to the pulling force\n"
           "  F1         help\n"
           "  F2, F3     frame statistics, wire frame\n"
           "  F4, F5     HUD, normal mapping\n"
           "  F6, F8     sound, view-frustum culling\n"
           "\n"
           "Settings are read from assets/settings.ini in the game's data folder, then from\n"
           "$XDG_CONFIG_HOME/qel/settings.ini (~/.config/qel/settings.ini when XDG_CONFIG_HOME\n"
           "is not set), whose keys override the shipped ones. See qel(6).\n";
}

std::optional<int> handleCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err)
{
    if (arguments.empty()) {
        return std::nullopt;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << "qel " << QEL_VERSION << "\n";
        return 0;
    }
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << usageText();
        return 0;
    }
    for (const std::string& argument : arguments) {
        if (argument != "--version" && argument != "--help") {
            err << "qel: unknown argument: " << argument << "\n";
            break;
        }
    }
    err << usageText();
    return kMisuse;
}

}  // namespace qel
