// The screenshot writer: GL's rows saved as a PNG picture the right way up, one console line a
// shot, a failure reported and survived, and every queued shot written by the time the writer
// is gone (its destructor is the only wait in these tests).
#include "app/ScreenshotWriter.h"

#include "support/TempDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>

namespace qel {
namespace {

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

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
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
std::vector<std::string> shoot(std::optional<std::filesystem::path> folder, Ask ask)
{
    ::testing::internal::CaptureStdout();
    {
        ScreenshotWriter writer(std::move(folder));
        ask(writer);
    }
    return linesOf(::testing::internal::GetCapturedStdout());
}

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

TEST(ScreenshotWriter, ShotsOfOneSecondGetAFileEach)
{
    TempDirectory folder;
    const std::vector<std::string> lines = shoot(folder.path(), [](ScreenshotWriter& writer) {
        writer.save(glRows(4, 4, red), 4, 4);
        writer.save(glRows(4, 4, blue), 4, 4);
    });

    ASSERT_EQ(lines.size(), 2u);
    ASSERT_NE(savedFile(lines[0]), savedFile(lines[1]));
    EXPECT_EQ(pixel(readPng(savedFile(lines[0])), 0, 0), red(0, 0));
    EXPECT_EQ(pixel(readPng(savedFile(lines[1])), 0, 0), blue(0, 0));
}

TEST(ScreenshotWriter, DestroyingTheWriterWritesEveryQueuedShot)
{
    TempDirectory folder;
    constexpr int kShots = 6;
    constexpr int kSide = 256;
    const std::vector<std::string> lines = shoot(folder.path(), [](ScreenshotWriter& writer) {
        for (int shot = 0; shot < kShots; ++shot) {
            writer.save(glRows(kSide, kSide, gradient), kSide, kSide);
        }
    });

    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kShots));
    std::set<std::string> files;
    for (const std::string& line : lines) {
        const Picture picture = readPng(savedFile(line));
        EXPECT_EQ(picture.width, kSide) << line;
        files.insert(savedFile(line));
    }
    EXPECT_EQ(files.size(), static_cast<std::size_t>(kShots));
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
