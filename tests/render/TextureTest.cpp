// Textures: DDS uploads (sizes, parameters, mip maps), images expanded to RGBA, files that
// fail (silently for DDS, with a line naming the file for images) and what bind() changes.
#include "render/DdsWriter.h"
#include "render/RenderFixture.h"
#include "render/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace qel {
namespace {

using test::makeDds;
using test::activeUnit;
using test::boundTexture;
using test::RenderFixture;
using ::testing::HasSubstr;

// Reads from whatever is bound to GL_TEXTURE_2D on the active unit, so it describes a Texture only
// while that texture is still bound there.
GLint levelParameter(GLint level, GLenum name)
{
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

// Depends on the current binding in the same way, but filter and wrap settings belong to the whole
// texture and not to one level.
GLint textureParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The squares are 4 x 4 pixels, the size of a DXT block, so no block mixes two colours. Pixel (5,
// 2) gives 1 + 0, odd, hence orange; (5, 6) gives 1 + 1, even, hence half-transparent blue.
glm::vec4 checker(int x, int y) { return ((x / 4 + y / 4) % 2) ? glm::vec4(1, 0.5f, 0, 1) : glm::vec4(0, 0, 1, 0.5f); }

struct DdsCase {
    const char* gameName;  // as the game passes it
    const char* fileName;  // where it lies below assets/textures/
    const char* fourCc;
    int width;
    int height;
    // The size of level 0 only: blocks across times blocks down, times 8 bytes for DXT1 or 16 for
    // DXT5. For 100 x 60 in DXT5 that is 25 * 15 * 16 = 6000.
    GLint uploadedBytes;
    GLenum format;
};

// Texture files written into the working folder by each test.
class TextureFiles : public RenderFixture {};

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second test base.
class DdsTexture : public RenderFixture, public ::testing::WithParamInterface<DdsCase> {};

TEST_P(DdsTexture, UploadsLevelZeroAndBuildsMipMaps)
{
    const DdsCase& c = GetParam();
    // The file must exist before the Texture is constructed, because the constructor does the
    // loading.
    writeFile(std::string("assets/textures/") + c.fileName, makeDds(c.fourCc, c.width, c.height, checker));

    Texture texture{std::string(c.gameName)};
    ASSERT_TRUE(texture.isLoaded());
    // The constructor leaves the new texture bound, and the parameter queries below rely on that.
    EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(texture.getHandle()));
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), c.uploadedBytes);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(c.format));
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), c.width);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), c.height);
    // Level 1 having half the width shows that the smaller levels exist, which the mip-mapped
    // minification filter needs.
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), c.width / 2);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_R), GL_REPEAT);
}

// The third case passes a backslash in the name and expects the file inside the ship folder, so
// separators must be converted.
INSTANTIATE_TEST_SUITE_P(
    Files, DdsTexture,
    ::testing::Values(
        DdsCase{"screen.dds", "screen.dds", "DXT1", 256, 256, 32768, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT},
        DdsCase{"odd.dds", "odd.dds", "DXT5", 100, 60, 6000, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT},
        DdsCase{"ship\\hull.dds", "ship/hull.dds", "DXT1", 64, 32, 1024, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT}));

TEST_F(TextureFiles, UnusableDdsFilesLeaveTheTextureUnloadedSilently)
{
    // The header and its single 16-byte block are complete, so only the DXT2 format can be the
    // reason for refusal.
    writeFile("assets/textures/dxt2.dds", test::ddsHeader("DXT2", 4, 4, 16) + std::string(16, 'x'));
    // A 64 x 64 DXT1 image needs 16 * 16 * 8 = 2048 bytes of blocks, far more than the 300 bytes
    // kept here, header included.
    writeFile("assets/textures/short.dds", makeDds("DXT1", 64, 64, checker).substr(0, 300));
    writeFile("assets/textures/image.dds", "\x89PNG\r\n\x1a\n and the rest of it");
    // A known texture is bound first, so a failed load that touched the binding would be noticed.
    GLuint before = 0;
    glGenTextures(1, &before);
    glBindTexture(GL_TEXTURE_2D, before);

    ::testing::internal::CaptureStdout();
    for (const char* name : {"missing.dds", "dxt2.dds", "short.dds", "image.dds"}) {
        Texture texture{std::string(name)};
        EXPECT_FALSE(texture.isLoaded()) << name;
        EXPECT_EQ(texture.getHandle(), 0u) << name;
        EXPECT_EQ(boundTexture(GL_TEXTURE0), static_cast<GLint>(before)) << name;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    glDeleteTextures(1, &before);
}

TEST_F(TextureFiles, BindMakesTheUnitActiveOnlyForALoadedTexture)
{
    writeFile("assets/textures/a.dds", test::solidDds(1, 0, 0));
    Texture loaded{std::string("a.dds")};
    Texture notLoaded{std::string("missing.dds")};
    ASSERT_TRUE(loaded.isLoaded());

    // Starts from unit 0 so that bind(1) has to change the active unit to pass.
    glActiveTexture(GL_TEXTURE0);
    loaded.bind(1);
    EXPECT_EQ(activeUnit(), GL_TEXTURE1);
    EXPECT_EQ(boundTexture(GL_TEXTURE1), static_cast<GLint>(loaded.getHandle()));

    // A texture that did not load changes nothing: not the active unit, not its binding.
    glActiveTexture(GL_TEXTURE2);
    // Asks for unit 1, which holds the loaded texture, while unit 2 is active; a stray change to
    // either would show below.
    notLoaded.bind(1);
    EXPECT_EQ(activeUnit(), GL_TEXTURE2);
    EXPECT_EQ(boundTexture(GL_TEXTURE1), static_cast<GLint>(loaded.getHandle()));
}

TEST_F(TextureFiles, ImageFilesAreExpandedToRgba)
{
    // Three-channel picture, 3 x 2, top row first.
    const std::vector<unsigned char> rgb{255, 0, 0,   0, 255, 0,   0, 0, 255,
                                         10, 20, 30,  40, 50, 60,  70, 80, 90};
    // Three pixels of RGB make a row of 9 bytes, not a multiple of four, so a mistake in row
    // padding would shift the second row.
    writeRgbPng("assets/textures/tunnel.png", 3, 2, rgb);

    // The kImageFile form takes the path from the working folder, unlike the DDS form, which looks
    // below assets/textures/.
    Texture texture(kImageFile, "assets\\textures\\tunnel.png");
    ASSERT_TRUE(texture.isLoaded());
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    // Each level halves the size and rounds down, so a width of 3 becomes 1.
    EXPECT_EQ(levelParameter(1, GL_TEXTURE_WIDTH), 1);

    std::vector<unsigned char> rgba(3 * 2 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Pixels are compared in the order they were written, so this also checks that the rows are
    // not flipped. Alpha, which the file lacks, must be filled with 255.
    for (int pixel = 0; pixel < 6; ++pixel) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(rgba[pixel * 4 + c], rgb[pixel * 3 + c]) << "pixel " << pixel;
        }
        EXPECT_EQ(rgba[pixel * 4 + 3], 255) << "pixel " << pixel;
    }
}

TEST_F(TextureFiles, ImagesThatCannotBeDecodedAreReportedByName)
{
    // The signature is right, so the file is recognised as PNG and fails only in decoding; the
    // second path fails because there is no file.
    writeFile("assets/textures/broken.png", "\x89PNG\r\n\x1a\n but nothing after the signature");
    for (const char* path : {"assets\\textures\\broken.png", "assets\\textures\\missing.png"}) {
        ::testing::internal::CaptureStdout();
        Texture texture(kImageFile, path);
        const std::string output = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(texture.isLoaded());
        EXPECT_EQ(texture.getHandle(), 0u);
        // The message must repeat the path as the caller gave it, with its backslashes, even
        // though the file is looked up with converted separators.
        EXPECT_THAT(output, HasSubstr(std::string("Failed to load image: ") + path)) << output;
    }
}

}  // namespace
}  // namespace qel
