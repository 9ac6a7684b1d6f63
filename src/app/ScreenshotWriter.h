// ScreenshotWriter: saves frames as PNG files in the player's screenshot folder without holding
// up the frame loop. Owns the queue of shots not yet written (a few at most) and the worker
// thread that writes them; the game keeps one for the whole run, and its destructor writes
// every queued shot.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qel {

class ScreenshotWriter {
public:
    // Turns a frame (GL's rows, bottom first) into a PNG file's bytes; nothing when it fails.
    using Encoder =
        std::function<std::optional<std::string>(const std::vector<unsigned char>& rgba, int width, int height)>;

    // Shots asked for and not yet written, the one being written included, beyond which a shot
    // is refused: each holds a whole frame (33 MB at 4K) and the worker encodes far slower than
    // a held key asks, and the game's end waits for every one of them.
    static constexpr std::size_t kMaxPendingShots = 3;

    // Saves into this process's screenshot folder (screenshotFolder(), chosen now).
    ScreenshotWriter();
    // Saves into `folder`, made with its parents at the first shot that needs it; with no
    // folder every shot fails ("no folder for screenshots"). `encode` is the PNG encoder
    // (encodeGlRowsPng; tests hold it back).
    explicit ScreenshotWriter(std::optional<std::filesystem::path> folder, Encoder encode = nullptr);
    // Writes every shot still queued (kMaxPendingShots at most), then joins the worker: each
    // shot taken is on disk (or reported as failed) before the writer is gone.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Queues the frame taken now and returns at once. `rgba` is width * height * 4 bytes,
    // bottom row first, as readFramePixels gives them. The worker then encodes the PNG the
    // right way up, writes it under the name of this second (qel-YYYYMMDD-HHMMSS.png, -2, -3
    // ... when taken) and prints exactly one line:
    //   Screenshot saved: <path>
    //   Screenshot not saved: <path>: <reason>
    // where <path> is always the shot's file (see SavedScreenshot), and <reason> the system's
    // message for the error, or the encoder's failure. With kMaxPendingShots shots already
    // pending the frame is dropped at once, and this thread prints
    //   Screenshot not saved: <path>: busy
    // with the first name of this second as <path>.
    void save(std::vector<unsigned char> rgba, int width, int height);

private:
    struct Shot {
        std::vector<unsigned char> rgba;  // bottom row first
        int width;
        int height;
        std::time_t takenAt;
    };

    // The worker: writes shots in the order asked for until the writer is going and none is
    // left.
    void writeQueuedShots();
    // Encodes and saves one shot and prints its line.
    void writeShot(const Shot& shot) const;

    const std::optional<std::filesystem::path> folder_;
    const Encoder encode_;
    std::mutex mutex_;                // guards queue_, pending_ and closing_
    std::condition_variable queued_;  // a shot was queued, or the writer is closing
    std::deque<Shot> queue_;
    std::size_t pending_ = 0;  // the queue and the shot being written
    bool closing_ = false;
    // Last: it starts once everything it uses exists, and is joined before any of it goes.
    std::thread worker_;
};

}  // namespace qel
