// ScreenshotFile: a screenshot's file name, from the second it was taken, and its new file,
// linked whole under the first name of that second that nothing has yet, so that no shot ever
// overwrites a file, whoever made it, however many shots fall in one second, and no shot's name
// ever holds a picture cut short.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace qel {

// "qel-YYYYMMDD-HHMMSS.png" for the first shot of a second (sequence 1), and
// "qel-YYYYMMDD-HHMMSS-<sequence>.png" for each later one (2, 3, ...).
std::string screenshotFileName(const std::tm& localTime, int sequence = 1);

// Where a screenshot went, or why it did not.
struct SavedScreenshot {
    // The file written. On a failure, the file that could not be: the name being linked when
    // the link failed, otherwise the first name of the second.
    std::filesystem::path path;
    // Empty when the file holds every byte; otherwise the system's error.
    std::error_code error;
};

// Writes `png` to a new file in `folder` (made, with its parents, when missing) named for
// `localTime`. The bytes go first to a hidden temporary in the same folder
// (.qel-<process>-<count>.png.part, created with O_EXCL); once it holds them all and is closed,
// it is linked under the first free name of that second, so a file that appears meanwhile is
// passed over, never overwritten, and a game killed while writing leaves at most the hidden
// temporary, never a cut-off picture under a shot's name. The temporary's name is removed in
// every case the game lives through.
SavedScreenshot saveScreenshotFile(const std::filesystem::path& folder, const std::tm& localTime, std::string_view png);

}  // namespace qel
