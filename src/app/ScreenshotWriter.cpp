// ScreenshotWriter: the bounded queue between the frame loop and the worker, and one shot's way
// from GL's rows to a PNG file and its console line.
#include "app/ScreenshotWriter.h"

#include "render/PngEncoder.h"
#include "util/Console.h"
#include "util/ScreenshotFile.h"
#include "util/ScreenshotFolder.h"

#include <cassert>
#include <new>
#include <string>
#include <system_error>
#include <utility>

namespace qel {

namespace {

constexpr std::size_t kChannels = 4;
constexpr char kNoFolder[] = "no folder for screenshots (HOME is unset or not an absolute path)";
constexpr char kEncoderFailed[] = "the PNG encoder failed";
constexpr char kBusy[] = "busy";

std::tm localTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

std::string savedLine(const std::filesystem::path& file)
{
    return "Screenshot saved: " + file.string();
}

std::string notSavedLine(const std::filesystem::path& file, const std::string& reason)
{
    return "Screenshot not saved: " + file.string() + ": " + reason;
}

}  // namespace

ScreenshotWriter::ScreenshotWriter() : ScreenshotWriter(screenshotFolder()) {}

ScreenshotWriter::ScreenshotWriter(std::optional<std::filesystem::path> folder, Encoder encode)
    : folder_(std::move(folder)),
      encode_(encode ? std::move(encode) : Encoder(encodeGlRowsPng)),
      worker_([this] { writeQueuedShots(); })
{
}

ScreenshotWriter::~ScreenshotWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    queued_.notify_one();
    // The worker leaves only once the queue is empty, so joining it waits for the last shot.
    worker_.join();
}

void ScreenshotWriter::save(std::vector<unsigned char> rgba, int width, int height)
{
    assert(width > 0 && height > 0);
    assert(rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kChannels);
    Shot shot{std::move(rgba), width, height, std::time(nullptr)};
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (pending_ < kMaxPendingShots) {
            ++pending_;
            queue_.push_back(std::move(shot));
            queued_.notify_one();
            return;
        }
    }
    const std::filesystem::path name = screenshotFileName(localTime(shot.takenAt));
    printConsoleLine(notSavedLine(folder_ ? *folder_ / name : name, kBusy));
}

void ScreenshotWriter::writeQueuedShots()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return !queue_.empty() || closing_; });
        if (queue_.empty()) {
            return;  // closing, and every shot is written
        }
        const Shot shot = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        writeShot(shot);
        lock.lock();
        --pending_;
    }
}

void ScreenshotWriter::writeShot(const Shot& shot) const
{
    const std::tm taken = localTime(shot.takenAt);
    if (!folder_) {
        printConsoleLine(notSavedLine(screenshotFileName(taken), kNoFolder));
        return;
    }
    // The shot's file as the failures name it, before the folder says which name is free.
    const std::filesystem::path firstName = *folder_ / screenshotFileName(taken);
    // The PNG is the worker's only large allocation: a shot that cannot get it is lost, and the
    // game goes on.
    try {
        const std::optional<std::string> png = encode_(shot.rgba, shot.width, shot.height);
        if (!png) {
            printConsoleLine(notSavedLine(firstName, kEncoderFailed));
            return;
        }
        const SavedScreenshot saved = saveScreenshotFile(*folder_, taken, *png);
        printConsoleLine(saved.error ? notSavedLine(saved.path, saved.error.message()) : savedLine(saved.path));
    } catch (const std::bad_alloc&) {
        printConsoleLine(notSavedLine(firstName, std::make_error_code(std::errc::not_enough_memory).message()));
    }
}

}  // namespace qel
