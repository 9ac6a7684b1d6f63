// qel-manual: writes the game's manual page from its template (already configured with the
// version and date), putting every control of the game's controls table where the template's
// marker line stands, so that the manual lists exactly what `qel --help` does.
// Usage: qel-manual <template> <manual page>
#include "app/ControlsGuide.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// The template's line that the controls replace (a roff comment, so it shows nothing if left).
const std::string kControlsMarker = ".\\\" qel-controls-table";

// Text as roff prints it: a backslash must be doubled, and a line may not start with a control
// character.
std::string roffText(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        escaped += c == '\\' ? std::string("\\e") : std::string(1, c);
    }
    if (!escaped.empty() && (escaped[0] == '.' || escaped[0] == '\'')) {
        escaped.insert(0, "\\&");
    }
    return escaped;
}

// One control as a tagged paragraph: the keys in bold, the action as a sentence, then the
// gamepad's part.
void writeControl(std::ostream& out, const qel::ControlGuideEntry& control)
{
    out << ".TP\n.B \"" << roffText(control.keys) << "\"\n";
    std::string action = control.action;
    action[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(action[0])));
    out << roffText(action) << ".\n";
    if (*control.gamepad != '\0') {
        out << "On a gamepad: " << roffText(control.gamepad) << ".\n";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Usage: qel-manual <template> <manual page>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2]);
    if (!in || !out) {
        std::cerr << "qel-manual: cannot read " << argv[1] << " or write " << argv[2] << "\n";
        return 1;
    }
    bool placed = false;
    for (std::string line; std::getline(in, line);) {
        if (line != kControlsMarker) {
            out << line << "\n";
            continue;
        }
        for (const qel::ControlGuideEntry& control : qel::kControlsGuide) {
            writeControl(out, control);
        }
        placed = true;
    }
    if (!placed) {
        std::cerr << "qel-manual: " << argv[1] << " has no line " << kControlsMarker << "\n";
        return 1;
    }
    return out ? 0 : 1;
}
