// ScreenshotWriter: saves frames as PNG files in the player's screenshot folder without holding
// up the frame loop. Owns the queue of shots not yet written and the worker thread that writes
// them; the game keeps one for the whole run, and its destructor writes every queued shot.
#pragma once

#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace qel {

class ScreenshotWriter {
public:
    // Saves into this process's screenshot folder (screenshotFolder(), chosen now).
    ScreenshotWriter();
    // Saves into `folder`, made with its parents at the first shot that needs it; with no
    // folder every shot fails ("no folder for screenshots").
    explicit ScreenshotWriter(std::optional<std::filesystem::path> folder);
    // Writes every shot still queued, then joins the worker: each shot asked for is on disk
    // (or reported as failed) before the writer is gone.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Queues the frame taken now and returns at once. `rgba` is width * height * 4 bytes,
    // bottom row first, as readFramePixels gives them. The worker then flips the rows,
    // encodes the PNG, writes it under the name of this second (qel-YYYYMMDD-HHMMSS.png, -2, -3
    // ... when taken) and prints exactly one line:
    //   Screenshot saved: <path>
    //   Screenshot not saved: <path>: <reason>
    // where <path> is always the shot's file (see SavedScreenshot), and <reason> the system's
    // message for the error, or the encoder's failure.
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
    std::mutex mutex_;                // guards queue_ and closing_
    std::condition_variable queued_;  // a shot was queued, or the writer is closing
    std::deque<Shot> queue_;
    bool closing_ = false;
    // Last: it starts once everything it uses exists, and is joined before any of it goes.
    std::thread worker_;
};

}  // namespace qel
