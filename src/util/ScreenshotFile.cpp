// ScreenshotFile: the name's format, and the exclusive create-and-write through one owned
// descriptor, closed (and its close checked) before the shot counts as saved.
#include "util/ScreenshotFile.h"

#include "util/FileDescriptor.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace qel {

namespace {

// Far more shots than one second can hold; past it the folder is taken as one that only
// ever answers "exists" (a broken network share), and the shot fails instead of looping.
constexpr int kMaxSequence = 10000;

std::error_code systemError(int number)
{
    return std::error_code(number, std::generic_category());
}

}  // namespace

std::string screenshotFileName(const std::tm& localTime, int sequence)
{
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &localTime);
    std::string name = std::string("qel-") + stamp;
    if (sequence > 1) {
        name += "-" + std::to_string(sequence);
    }
    return name + ".png";
}

SavedScreenshot saveScreenshotFile(const std::filesystem::path& folder, const std::tm& localTime, std::string_view png)
{
    SavedScreenshot saved{folder / screenshotFileName(localTime), {}};
    std::filesystem::create_directories(folder, saved.error);
    if (saved.error) {
        return saved;
    }
    FileDescriptor file;
    int openFailure = EEXIST;
    for (int sequence = 1; sequence <= kMaxSequence && openFailure == EEXIST; ++sequence) {
        saved.path = folder / screenshotFileName(localTime, sequence);
        file = FileDescriptor(open(saved.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        openFailure = file.isOpen() ? 0 : errno;
    }
    if (openFailure != 0) {
        saved.error = systemError(openFailure);
        return saved;
    }
    int failure = file.writeAll(png);
    const int closeFailure = file.close();
    if (failure == 0) {
        failure = closeFailure;
    }
    if (failure != 0) {
        unlink(saved.path.c_str());
        saved.error = systemError(failure);
    }
    return saved;
}

}  // namespace qel
