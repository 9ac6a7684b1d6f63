// The tests' picture of a window: read from an X window dump or a pixmap, and measured only
// where it has pixels.
#include "support/Screenshot.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qel {
namespace {

using test::Region;
using test::Screenshot;

// A dump as xwd writes one: the 100-byte header, a name, no colours, then 32-bit pixels with
// red in the third byte (least significant byte first), rows padded to `lineBytes`.
std::string xwdDump(int width, int height, std::uint32_t lineBytes, const std::vector<std::uint32_t>& pixels)
{
    const std::string name = "qel";
    const std::uint32_t header[25] = {100 + static_cast<std::uint32_t>(name.size()), 7, 2, 24,
                                      static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 0, 0,
                                      32, 0, 32, 32, lineBytes, 4, 0xff0000, 0x00ff00, 0x0000ff, 8, 256, 0,
                                      static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 0, 0, 0};
    std::string dump;
    for (std::uint32_t field : header) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            dump += static_cast<char>((field >> shift) & 0xff);
        }
    }
    dump += name;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
            row += {static_cast<char>(p & 0xff), static_cast<char>((p >> 8) & 0xff), static_cast<char>((p >> 16) & 0xff),
                    '\0'};
        }
        row.resize(lineBytes, '\0');
        dump += row;
    }
    return dump;
}

TEST(Screenshot, ReadsWindowDumpsAndPortablePixmapsPixelByPixel)
{
    using namespace std::string_literals;
    // Four pixels, red, green, blue and one of each, in the two formats the pictures come in:
    // xwd's window dumps on X11, grim's pixmaps on Wayland.
    const std::string dump = xwdDump(2, 2, 12, {0xff0000, 0x00ff00, 0x0000ff, 0x204060});
    const std::string ppm = "P6\n2 2\n255\n"s + "\xff\x00\x00"s + "\x00\xff\x00"s + "\x00\x00\xff"s + "\x20\x40\x60"s;
    struct Format {
        const char* name;
        std::function<std::optional<Screenshot>(const std::string&)> read;
        std::string whole;
        std::vector<std::string> broken;
    };
    const Format formats[] = {
        {"xwd", Screenshot::fromXwd, dump, {std::string(), dump.substr(0, 60), dump.substr(0, dump.size() - 1)}},
        {"ppm", Screenshot::fromPpm, ppm,
         {std::string(), ppm.substr(0, 8), ppm.substr(0, ppm.size() - 1), "P5\n2 2\n255\n" + ppm.substr(11),
          "P6\n2 2\n65535\n" + ppm.substr(11)}},
    };
    for (const Format& format : formats) {
        const std::optional<Screenshot> shot = format.read(format.whole);
        ASSERT_TRUE(shot.has_value()) << format.name;
        EXPECT_EQ(shot->width(), 2) << format.name;
        EXPECT_EQ(shot->height(), 2) << format.name;
        EXPECT_EQ(shot->at(0, 0), glm::ivec3(255, 0, 0)) << format.name;
        EXPECT_EQ(shot->at(1, 0), glm::ivec3(0, 255, 0)) << format.name;
        EXPECT_EQ(shot->at(0, 1), glm::ivec3(0, 0, 255)) << format.name;
        EXPECT_EQ(shot->at(1, 1), glm::ivec3(0x20, 0x40, 0x60)) << format.name;
        for (const std::string& broken : format.broken) {
            EXPECT_FALSE(format.read(broken).has_value()) << format.name << ", " << broken.size() << " bytes";
        }
    }
}

TEST(Screenshot, APixelOrRegionOutsideThePictureIsAFailureNamingItsSize)
{
    const Screenshot shot = *Screenshot::fromXwd(xwdDump(2, 2, 8, {1, 2, 3, 4}));
    EXPECT_NONFATAL_FAILURE(shot.at(2, 0), "a 2 x 2 picture has no pixel (2, 0)");
    EXPECT_NONFATAL_FAILURE(shot.mean(Region{0, 0, 800, 800}), "a 2 x 2 picture does not hold the region");
    EXPECT_NONFATAL_FAILURE(shot.differingPixels(Screenshot(), Region{0, 0, 1, 1}, 0),
                            "a 0 x 0 picture does not hold the region");
    EXPECT_EQ(shot.count(shot.whole(), [](glm::ivec3) { return true; }), 4);
}

}  // namespace
}  // namespace qel
