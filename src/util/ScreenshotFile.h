// ScreenshotFile: a screenshot's file name, from the second it was taken, and its new file,
// created exclusively under the first name of that second that nothing has yet, so that no shot
// ever overwrites a file, whoever made it, however many shots fall in one second.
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
    // The file written. On a failure, the file that could not be: the first name of the second
    // when the folder cannot be made, otherwise the name being created or written.
    std::filesystem::path path;
    // Empty when the file holds every byte; otherwise the system's error.
    std::error_code error;
};

// Writes `png` to a new file in `folder` (made, with its parents, when missing) named for
// `localTime`: the file is created with O_EXCL under the first free name of that second, so a
// file that appears meanwhile is passed over, never overwritten. A file that cannot be written
// whole is removed again.
SavedScreenshot saveScreenshotFile(const std::filesystem::path& folder, const std::tm& localTime, std::string_view png);

}  // namespace qel
