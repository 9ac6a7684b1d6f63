// ScreenshotFile: the name's format, and the shot's way to disk: written whole to a hidden
// temporary of its own, closed (and its close checked), then linked under the first free name.
#include "util/ScreenshotFile.h"

#include "util/FileDescriptor.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <utility>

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

// Tries for a temporary's name before giving up: far more than the leftovers of killed games
// that can share this process's id.
constexpr int kMaxTemporaryTries = 1000;

// Numbers this process's temporaries, so that shots written at once never try the same name.
std::atomic<unsigned> temporaryCount{0};

// A hidden file of the shot's folder that holds the shot while it is written, so that a game
// killed meanwhile leaves no cut-off picture under a shot's name. Owns the open descriptor and
// the name, which it removes when it goes, whether or not the shot was linked elsewhere.
class TemporaryShot {
public:
    // Creates it (exclusively, so nothing that is there is ever written); on failure it owns
    // nothing and `error` says why.
    explicit TemporaryShot(const std::filesystem::path& folder)
    {
        error = EEXIST;
        for (int attempt = 0; attempt < kMaxTemporaryTries && error == EEXIST; ++attempt) {
            path_ = folder / (".qel-" + std::to_string(getpid()) + "-" + std::to_string(temporaryCount++) + ".png.part");
            const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
            error = fd >= 0 ? 0 : errno;
            file_ = FileDescriptor(fd);
        }
        if (error != 0) {
            path_.clear();
        }
    }
    ~TemporaryShot()
    {
        if (!path_.empty()) {
            unlink(path_.c_str());
        }
    }
    TemporaryShot(const TemporaryShot&) = delete;
    TemporaryShot& operator=(const TemporaryShot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    FileDescriptor& file() { return file_; }

    int error = 0;  // the system's error number when it could not be created

private:
    std::filesystem::path path_;  // empty when there is no file to remove
    FileDescriptor file_;
};

// Gives the whole file at `from` the name `to` unless something has that name: 0, or the
// system's error number (EEXIST: the name is taken). A hard link does it everywhere but on file
// systems without links (FAT: EPERM), where a rename that refuses to replace does it instead.
int nameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (link(from.c_str(), to.c_str()) == 0) {
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) {
        return errno;
    }
    return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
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
    TemporaryShot temporary(folder);
    if (temporary.error != 0) {
        saved.error = systemError(temporary.error);
        return saved;
    }
    int failure = temporary.file().writeAll(png);
    const int closeFailure = temporary.file().close();
    if (failure == 0) {
        failure = closeFailure;
    }
    if (failure != 0) {
        saved.error = systemError(failure);
        return saved;
    }
    // Whole: now under the first name of the second that nothing has yet. link() never
    // replaces a name that is there (a file, a link, another shot just linked).
    int linkFailure = EEXIST;
    for (int sequence = 1; sequence <= kMaxSequence && linkFailure == EEXIST; ++sequence) {
        saved.path = folder / screenshotFileName(localTime, sequence);
        linkFailure = nameWithoutReplacing(temporary.path(), saved.path);
    }
    if (linkFailure != 0) {
        saved.error = systemError(linkFailure);
    }
    return saved;
}

}  // namespace qel
