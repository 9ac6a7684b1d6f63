// The screenshot writer: GL's rows saved as a PNG picture the right way up, one console line a
// shot, a failure reported and survived, no more than three shots pending (the rest refused as
// busy), and every queued shot written by the time the writer is gone.
#include "app/ScreenshotWriter.h"

#include "render/PngEncoder.h"
#include "support/TempDirectory.h"
#include "support/TextLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

namespace qel {
namespace {

using test::linesOf;

using test::TempDirectory;
using ::testing::MatchesRegex;
using Colour = std::array<unsigned char, 4>;

constexpr char kFileName[] = "qel-[0-9]{8}-[0-9]{6}(-[0-9]+)?\\.png";

// A frame as glReadPixels gives it, bottom row first: the colour of (x, y) counted from the
// top-left corner, as the player sees it.
std::vector<unsigned char> glRows(int width, int height, Colour (*colourAt)(int x, int y))
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    auto next = rgba.begin();
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Colour colour = colourAt(x, y);
            next = std::copy(colour.begin(), colour.end(), next);
        }
    }
    return rgba;
}

// Every pixel different, the alpha channel included.
Colour gradient(int x, int y)
{
    return {static_cast<unsigned char>(40 * x), static_cast<unsigned char>(60 * y), 200,
            static_cast<unsigned char>(255 - 10 * (x + y))};
}

Colour red(int, int)
{
    return {255, 0, 0, 255};
}

Colour blue(int, int)
{
    return {0, 0, 255, 255};
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // top row first
};

Picture readPng(const std::string& path)
{
    Picture picture;
    int channels = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4), stbi_image_free);
    if (pixels) {
        picture.rgba.assign(pixels.get(), pixels.get() + picture.width * picture.height * 4);
    }
    return picture;
}

Colour pixel(const Picture& picture, int x, int y)
{
    const unsigned char* p = &picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The file a "Screenshot saved: <path>" line names; empty for any other line.
std::string savedFile(const std::string& line)
{
    const std::string prefix = "Screenshot saved: ";
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : "";
}

// Runs a writer into `folder` for the shots `ask` asks for, and returns the console's lines
// once the writer is gone.
template <typename Ask>
std::vector<std::string> shoot(std::optional<std::filesystem::path> folder, Ask ask,
                               ScreenshotWriter::Encoder encode = nullptr)
{
    ::testing::internal::CaptureStdout();
    {
        ScreenshotWriter writer(std::move(folder), std::move(encode));
        ask(writer);
    }
    return linesOf(::testing::internal::GetCapturedStdout());
}

// The real encoder, held back: its n-th encoding begins only once the test has let n through,
// and the test can wait until the worker has reached one. The worker starts a shot only once
// the one before it is written and counted off, so reaching the n-th means the ones before it
// are done.
class HeldEncoder {
public:
    ScreenshotWriter::Encoder encoder()
    {
        return [this](const std::vector<unsigned char>& rgba, int width, int height) {
            std::unique_lock<std::mutex> lock(mutex_);
            const int number = ++begun_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return allowed_ >= number; });
            lock.unlock();
            return encodeGlRowsPng(rgba, width, height);
        };
    }
    void allow(int encodings)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        allowed_ = encodings;
        changed_.notify_all();
    }
    void waitUntilBegun(int encodings)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return begun_ >= encodings; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int begun_ = 0;
    int allowed_ = 0;
};

TEST(ScreenshotWriter, SavesTheFrameTheRightWayUp)
{
    TempDirectory home;
    const std::filesystem::path folder = home.path() / "Pictures" / "Qel";
    constexpr int kWidth = 5;
    constexpr int kHeight = 3;

    const std::vector<std::string> lines =
        shoot(folder, [](ScreenshotWriter& writer) { writer.save(glRows(kWidth, kHeight, gradient), kWidth, kHeight); });

    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], MatchesRegex("Screenshot saved: " + folder.string() + "/" + kFileName));
    const Picture picture = readPng(savedFile(lines[0]));
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            EXPECT_EQ(pixel(picture, x, y), gradient(x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST(ScreenshotWriter, ShotsOfOneSecondGetAFileEachTheRightWayUp)
{
    // Two rows, the second shot upside down from the first: each read back top row first.
    const auto redOverBlue = [](int, int y) { return y == 0 ? red(0, 0) : blue(0, 0); };
    const auto blueOverRed = [](int, int y) { return y == 0 ? blue(0, 0) : red(0, 0); };
    TempDirectory folder;
    const std::vector<std::string> lines = shoot(folder.path(), [&](ScreenshotWriter& writer) {
        writer.save(glRows(3, 2, redOverBlue), 3, 2);
        writer.save(glRows(3, 2, blueOverRed), 3, 2);
    });

    ASSERT_EQ(lines.size(), 2u);
    ASSERT_NE(savedFile(lines[0]), savedFile(lines[1]));
    const Picture first = readPng(savedFile(lines[0]));
    const Picture second = readPng(savedFile(lines[1]));
    EXPECT_EQ(pixel(first, 0, 0), red(0, 0));
    EXPECT_EQ(pixel(first, 2, 1), blue(0, 0));
    EXPECT_EQ(pixel(second, 0, 0), blue(0, 0));
    EXPECT_EQ(pixel(second, 2, 1), red(0, 0));
}

TEST(ScreenshotWriter, ThreeShotsPendAtMostAndTheRestAreRefusedAsBusy)
{
    TempDirectory folder;
    HeldEncoder encoder;
    const std::string busy = "Screenshot not saved: " + folder.path().string() + "/" + kFileName + ": busy";
    const std::vector<std::string> lines = shoot(
        folder.path(),
        [&](ScreenshotWriter& writer) {
            // The first shot's encoding is held, two more wait behind it: a fourth is refused.
            for (int shot = 0; shot < 4; ++shot) {
                writer.save(glRows(4, 4, gradient), 4, 4);
            }
            // Two written, the third held in its encoding: room for two more, not three.
            encoder.allow(2);
            encoder.waitUntilBegun(3);
            for (int shot = 0; shot < 3; ++shot) {
                writer.save(glRows(4, 4, gradient), 4, 4);
            }
            encoder.allow(1000);
        },
        encoder.encoder());

    std::size_t busyLines = 0;
    std::set<std::string> files;
    for (const std::string& line : lines) {
        if (savedFile(line).empty()) {
            EXPECT_THAT(line, MatchesRegex(busy));
            ++busyLines;
        } else {
            files.insert(savedFile(line));
        }
    }
    EXPECT_EQ(busyLines, 2u);
    EXPECT_EQ(files.size(), 5u);
}

TEST(ScreenshotWriter, DestroyingTheWriterWritesEveryQueuedShot)
{
    TempDirectory folder;
    constexpr int kSide = 256;
    const std::vector<std::string> lines = shoot(folder.path(), [](ScreenshotWriter& writer) {
        for (std::size_t shot = 0; shot < ScreenshotWriter::kMaxPendingShots; ++shot) {
            writer.save(glRows(kSide, kSide, gradient), kSide, kSide);
        }
    });

    ASSERT_EQ(lines.size(), ScreenshotWriter::kMaxPendingShots);
    std::set<std::string> files;
    for (const std::string& line : lines) {
        const Picture picture = readPng(savedFile(line));
        EXPECT_EQ(picture.width, kSide) << line;
        files.insert(savedFile(line));
    }
    EXPECT_EQ(files.size(), ScreenshotWriter::kMaxPendingShots);
}

TEST(ScreenshotWriter, EachShotThatCannotBeSavedIsOneLineAndTheGameGoesOn)
{
    TempDirectory home;
    // Root may write anywhere: a file where a folder should be stops it too.
    home.writeFile("Pictures", "not a folder");
    struct Case {
        std::optional<std::filesystem::path> folder;
        std::string failure;  // the line, as a regular expression
    };
    const Case cases[] = {
        {home.path() / "Pictures" / "Qel",
         "Screenshot not saved: " + (home.path() / "Pictures" / "Qel").string() + "/" + kFileName + ": " +
             std::strerror(ENOTDIR)},
        {std::nullopt, std::string("Screenshot not saved: ") + kFileName + ": no folder for screenshots .*"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = shoot(c.folder, [](ScreenshotWriter& writer) {
            writer.save(glRows(2, 2, red), 2, 2);
            writer.save(glRows(2, 2, red), 2, 2);
        });
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[0], MatchesRegex(c.failure));
        EXPECT_THAT(lines[1], MatchesRegex(c.failure));
    }
}

}  // namespace
}  // namespace qel
