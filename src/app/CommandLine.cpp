#include "app/CommandLine.h"

#include "app/ControlsGuide.h"
#include "records/TimesListing.h"
#include "util/Translation.h"
#include "util/Utf8.h"

#include <algorithm>

namespace qel {

namespace {

constexpr int kMisuse = 2;
// An answer that could not be written (a full disk, a closed standard output) is a failure.
constexpr int kNotWritten = 1;
// The arguments that answer on their own.
constexpr const char* kVersion = "--version";
constexpr const char* kHelp = "--help";
constexpr const char* kTimes = "--times";
constexpr std::size_t kUsageColumns = 80;
// The widest keys the usage's key column makes room for.
constexpr std::size_t kKeysColumns = 36;

// The characters `text` takes on a terminal: one a character, however many bytes it is.
std::size_t columnsOf(const std::string& text)
{
    return decodeUtf8(text).size();
}

// `text` broken at spaces into lines of at most kUsageColumns characters: the first continues
// `first`, the others start with as many spaces as `first` is long.
std::string wrapped(const std::string& first, const std::string& text)
{
    const std::size_t indent = columnsOf(first);
    std::string lines;
    std::string line = first;
    std::size_t lineColumns = indent;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string word = text.substr(start, end - start);
        const std::size_t wordColumns = columnsOf(word);
        if (lineColumns > indent && lineColumns + 1 + wordColumns > kUsageColumns) {
            lines += line + "\n";
            line = std::string(indent, ' ');
            lineColumns = indent;
        }
        if (lineColumns > indent) {
            line += ' ';
            ++lineColumns;
        }
        line += word;
        lineColumns += wordColumns;
        start = end + 1;
    }
    return lines + line + "\n";
}

// Paragraphs of the usage, each wrapped on its own.
std::string paragraph(const std::string& text)
{
    return wrapped("", text);
}

// The exit code of an answer printed on `out`: `code` when all of it reached the stream's
// destination, or, with one line on `err`, kNotWritten when it did not. The flush is what makes
// a buffered answer meet a full disk before the exit code is chosen.
int written(int code, std::ostream& out, std::ostream& err)
{
    out.flush();
    if (!out) {
        err << "qel: cannot write to standard output\n";
        return kNotWritten;
    }
    return code;
}

// A control's keys, and the gamepad's part after a slash, in the player's language.
std::string keysOf(const ControlGuideEntry& control)
{
    return *control.gamepad == '\0' ? tr(control.keys)
                                     : std::string(tr(control.keys)) + " / " + trIn("gamepad", control.gamepad);
}

}  // namespace

std::string usageText()
{
    std::string usage = trFormat("Usage: %s", "qel [--help | --version | --times]") + "\n\n" +
                        paragraph(tr("Qel: fly a spaceship through a tube in space past twenty drifting meteors, keep "
                                     "your five lives, reach the far end and save the cats.")) +
                        "\n" + paragraph(tr("Controls (keyboard and mouse / gamepad):"));
    // The actions in one column after the widest keys; keys wider than kKeysColumns (a
    // language's longer words) stand on a line of their own, their action under the column.
    std::size_t keysWidth = 0;
    for (const ControlGuideEntry& control : kControlsGuide) {
        keysWidth = std::max(keysWidth, std::min(columnsOf(keysOf(control)), kKeysColumns));
    }
    const std::string actionIndent(2 + keysWidth + 1, ' ');
    for (const ControlGuideEntry& control : kControlsGuide) {
        const std::string keys = "  " + keysOf(control);
        if (columnsOf(keys) + 1 > actionIndent.size()) {
            usage += keys + "\n" + wrapped(actionIndent, tr(control.action));
        } else {
            usage += wrapped(keys + std::string(actionIndent.size() - columnsOf(keys), ' '), tr(control.action));
        }
    }
    usage += "\n" +
             paragraph(tr("W, S, A, D, Space, R, F4, F7, F11 and F12 are the defaults of keys you can change in "
                          "the pause menu (Options, Controls).")) +
             "\n" +
             paragraph(tr("Settings are read from assets/settings.ini in the game's data folder, then from "
                          "$XDG_CONFIG_HOME/qel/settings.ini (~/.config/qel/settings.ini when XDG_CONFIG_HOME "
                          "is not set), whose keys override the shipped ones; the options in the pause menu "
                          "are kept there.")) +
             "\n" +
             paragraph(tr("--times prints the best times, kept in $XDG_DATA_HOME/qel/times.txt "
                          "(~/.local/share/qel/times.txt when XDG_DATA_HOME is not set). See qel(6)."));
    return usage;
}

std::optional<int> handleCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                     std::ostream& err, const std::optional<std::filesystem::path>& recordsFolder)
{
    if (arguments.empty()) {
        return std::nullopt;
    }
    if (arguments.size() == 1 && arguments[0] == kVersion) {
        out << "qel " << QEL_VERSION << "\n";
        return written(0, out, err);
    }
    if (arguments.size() == 1 && arguments[0] == kHelp) {
        out << usageText();
        return written(0, out, err);
    }
    if (arguments.size() == 1 && arguments[0] == kTimes) {
        const int code = listTimes(recordsFolder, out, err);
        return code == 0 ? written(code, out, err) : code;
    }
    for (const std::string& argument : arguments) {
        if (argument != kVersion && argument != kHelp && argument != kTimes) {
            err << "qel: unknown argument: " << argument << "\n";
            break;
        }
    }
    err << usageText();
    return kMisuse;
}

}  // namespace qel
