// ScreenshotFolder: the user-dirs.dirs reader and the choice between the Pictures folder and the
// data folder, kept apart from the environment and the file system so that tests can give both.
#include "util/ScreenshotFolder.h"

#include "util/RegularFile.h"
#include "util/XdgFolders.h"

#include <cstdlib>
#include <sstream>
#include <string_view>
#include <system_error>

namespace qel {

namespace {

constexpr char kPicturesVariable[] = "XDG_PICTURES_DIR=";
constexpr char kHomeVariable[] = "$HOME";
// What a backslash escapes inside double quotes, as the shell reads them.
constexpr std::string_view kEscapedInQuotes = "\"\\$`";
// Blanks around a line's words (a carriage return: a file saved with Windows line ends).
constexpr char kBlanks[] = " \t\r";
constexpr char kAppFolder[] = "Qel";
// A user-dirs.dirs file is a few hundred bytes; anything far larger is no such file.
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

bool startsWith(const std::string& text, std::size_t at, const char* prefix)
{
    return text.compare(at, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A double-quoted shell value: the text inside with the shell's escapes undone, and whether it
// opens with $HOME (taken off the text: "$HOME/Pictures" gives "/Pictures").
struct QuotedValue {
    bool belowHome = false;
    std::string text;
};

// The quoted value that opens at `at`; nothing when the quote is not closed, when anything but
// blanks or a comment follows it, or when it expands any variable but a leading $HOME (or a
// command).
std::optional<QuotedValue> quotedValue(const std::string& line, std::size_t at)
{
    if (at >= line.size() || line[at] != '"') {
        return std::nullopt;
    }
    QuotedValue value;
    std::size_t i = at + 1;
    const std::size_t afterHome = i + std::char_traits<char>::length(kHomeVariable);
    if (startsWith(line, i, kHomeVariable) && afterHome < line.size() &&
        (line[afterHome] == '/' || line[afterHome] == '"')) {
        value.belowHome = true;
        i = afterHome;
    }
    for (; i < line.size() && line[i] != '"'; ++i) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size() && kEscapedInQuotes.find(line[i + 1]) != std::string_view::npos) {
            value.text += line[++i];
        } else if (c == '$' || c == '`' || c == '\0') {
            return std::nullopt;
        } else {
            value.text += c;
        }
    }
    if (i == line.size()) {
        return std::nullopt;
    }
    const std::size_t rest = line.find_first_not_of(kBlanks, i + 1);
    if (rest != std::string::npos && line[rest] != '#') {
        return std::nullopt;
    }
    return value;
}

// The folder one line names for XDG_PICTURES_DIR, if it names one that can be used.
std::optional<std::filesystem::path> picturesFolderFromLine(const std::string& line, const char* home)
{
    const std::size_t at = line.find_first_not_of(kBlanks);
    if (at == std::string::npos || !startsWith(line, at, kPicturesVariable)) {
        return std::nullopt;
    }
    const std::optional<QuotedValue> value =
        quotedValue(line, at + std::char_traits<char>::length(kPicturesVariable));
    if (!value) {
        return std::nullopt;
    }
    if (value->belowHome) {
        if (!isAbsolutePath(home)) {
            return std::nullopt;
        }
        // "/Pictures" below the home folder; "" or "/" for the home folder itself.
        const std::filesystem::path below = std::filesystem::path(value->text).relative_path();
        return below.empty() ? std::filesystem::path(home) : std::filesystem::path(home) / below;
    }
    if (!isAbsolutePath(value->text.c_str())) {
        return std::nullopt;
    }
    return std::filesystem::path(value->text);
}

}  // namespace

std::optional<std::filesystem::path> userDirsFilePath(const char* xdgConfigHome, const char* home)
{
    const std::optional<std::filesystem::path> config = xdgBaseFolder(xdgConfigHome, home, ".config");
    return config ? std::optional(*config / "user-dirs.dirs") : std::nullopt;
}

std::optional<std::filesystem::path> picturesFolderFromUserDirs(const std::string& userDirs, const char* home)
{
    std::optional<std::filesystem::path> folder;
    std::istringstream lines(userDirs);
    std::string line;
    while (std::getline(lines, line)) {
        if (std::optional<std::filesystem::path> named = picturesFolderFromLine(line, home)) {
            folder = std::move(named);
        }
    }
    return folder;
}

std::optional<std::filesystem::path> screenshotFolder(const ScreenshotPlaces& places)
{
    if (places.userDirs) {
        if (std::optional<std::filesystem::path> pictures = picturesFolderFromUserDirs(*places.userDirs, places.home)) {
            return *pictures / kAppFolder;
        }
    }
    if (isAbsolutePath(places.home) && places.homeHasPicturesFolder) {
        return std::filesystem::path(places.home) / "Pictures" / kAppFolder;
    }
    const std::optional<std::filesystem::path> data = gameDataFolder(places.xdgDataHome, places.home);
    return data ? std::optional(*data / "screenshots") : std::nullopt;
}

std::optional<std::filesystem::path> screenshotFolder()
{
    ScreenshotPlaces places;
    places.home = std::getenv("HOME");
    places.xdgDataHome = std::getenv("XDG_DATA_HOME");
    if (const std::optional<std::filesystem::path> userDirs = userDirsFilePath(std::getenv("XDG_CONFIG_HOME"), places.home)) {
        RegularFileRead read = readRegularFile(userDirs->string(), kMaxUserDirsBytes);
        if (read.status == RegularFileRead::Status::read) {
            places.userDirs = std::move(read.bytes);
        }
    }
    if (isAbsolutePath(places.home)) {
        std::error_code ignored;
        places.homeHasPicturesFolder = std::filesystem::is_directory(std::filesystem::path(places.home) / "Pictures", ignored);
    }
    return screenshotFolder(places);
}

}  // namespace qel
