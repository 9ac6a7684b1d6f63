// DDS reading without a GL context: the formats and upload sizes, and every way a file can be
// unusable (wrong magic or format, cut short, zero-sized, too little data for its size).
#include "render/DdsImage.h"
#include "render/DdsWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qel {
namespace {

using test::ddsHeader;

std::optional<DdsImage> read(const std::string& bytes)
{
    std::istringstream in(bytes);
    return readDdsImage(in);
}

// A file whose data are `dataBytes` counting bytes after a header claiming `linearSize`.
std::string ddsFile(const std::string& fourCc, std::uint32_t width, std::uint32_t height,
                    std::uint32_t linearSize, std::size_t dataBytes)
{
    std::string bytes = ddsHeader(fourCc, width, height, linearSize);
    for (std::size_t i = 0; i < dataBytes; ++i) {
        bytes.push_back(static_cast<char>(i * 7));
    }
    return bytes;
}

struct AcceptedCase {
    const char* fourCc;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t linearSize;
    GLenum format;
    std::uint32_t uploadSize;
};

class DdsAccepted : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(DdsAccepted, ReadsHeaderAndLevelZeroData)
{
    const AcceptedCase& c = GetParam();
    const std::string bytes = ddsFile(c.fourCc, c.width, c.height, c.linearSize, c.linearSize);
    std::optional<DdsImage> image = read(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->format, c.format);
    EXPECT_EQ(image->size, c.uploadSize);
    ASSERT_EQ(image->data.size(), c.linearSize);
    EXPECT_EQ(std::string(image->data.begin(), image->data.end()), bytes.substr(128));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DdsAccepted,
    ::testing::Values(
        AcceptedCase{"DXT1", 256, 256, 32768, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 32768},
        AcceptedCase{"DXT5", 100, 60, 6000, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 6000},
        AcceptedCase{"DXT3", 5, 3, 32, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 32},
        AcceptedCase{"DXT1", 1, 1, 8, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8},
        // A linear size larger than level 0 (the file's own mip levels follow): all of it is
        // read, only level 0 is uploaded.
        AcceptedCase{"DXT1", 8, 8, 40, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 32}));

struct RejectedCase {
    const char* what;
    std::string bytes;
};

class DdsRejected : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(DdsRejected, YieldsNothing)
{
    EXPECT_FALSE(read(GetParam().bytes)) << GetParam().what;
}

std::string withMagic(std::string bytes, const char* magic)
{
    bytes.replace(0, 4, magic, 4);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DdsRejected,
    ::testing::Values(
        RejectedCase{"empty file", ""},
        RejectedCase{"wrong magic", withMagic(ddsFile("DXT1", 4, 4, 8, 8), "DDS\0")},
        RejectedCase{"PNG signature", withMagic(ddsFile("DXT1", 4, 4, 8, 8), "\x89PNG")},
        RejectedCase{"header cut short", ddsFile("DXT1", 4, 4, 8, 8).substr(0, 100)},
        RejectedCase{"data cut short", ddsFile("DXT1", 256, 256, 32768, 32767)},
        RejectedCase{"no data at all", ddsFile("DXT5", 4, 4, 16, 0)},
        RejectedCase{"zero width", ddsFile("DXT1", 0, 4, 8, 8)},
        RejectedCase{"zero height", ddsFile("DXT1", 4, 0, 8, 8)},
        RejectedCase{"linear size below the blocks", ddsFile("DXT5", 100, 60, 5999, 6000)},
        RejectedCase{"linear size zero", ddsFile("DXT1", 4, 4, 0, 8)},
        // Would need 2^66 bytes: the size must not wrap around to something small.
        RejectedCase{"size overflowing 32 bits", ddsFile("DXT5", 0xFFFFFFFF, 0xFFFFFFFF, 16, 16)},
        // Claims 4 GiB but holds 16 bytes: refused without reading or allocating the claim.
        RejectedCase{"huge linear size", ddsFile("DXT1", 4, 4, 0xFFFFFFFF, 16)},
        RejectedCase{"DXT2", ddsFile("DXT2", 4, 4, 16, 16)},
        RejectedCase{"DXT4", ddsFile("DXT4", 4, 4, 16, 16)},
        RejectedCase{"ATI2", ddsFile("ATI2", 4, 4, 16, 16)},
        RejectedCase{"uncompressed (no code)", ddsFile(std::string(4, '\0'), 4, 4, 64, 64)}));

TEST(DdsFile, MissingFileYieldsNothing)
{
    EXPECT_FALSE(readDdsFile("no/such/file.dds"));
}

}  // namespace
}  // namespace qel
