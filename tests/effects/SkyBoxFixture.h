// SkyBoxFixture: what the sky box tests share: a working folder with the game's shaders and
// sky faces, an offscreen target, pictures read back with their depth, and the frame start the
// game gives the sky.
#pragma once

#include "effects/SkyBox.h"
#include "render/DecodedImage.h"
#include "support/GlContext.h"
#include "support/OffscreenTarget.h"
#include "support/TempDirectory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel::test {

namespace fs = std::filesystem;

// The face images in the order of their targets, GL_TEXTURE_CUBE_MAP_POSITIVE_X + i.
const char* const kFaceFiles[6] = {"right.jpg", "left.jpg", "top.jpg", "bottom.jpg", "front.jpg", "back.jpg"};
const std::string kSkyFolder = "assets/textures/skybox/";
const std::string kGameSkyFolder = "assets\\textures\\skybox\\";  // as the game prints it

// A colour the sky never shows: any pixel left with it is a hole in the sky.
const glm::u8vec3 kClearColour(255, 0, 255);

// A square picture read back from GL, with rows counted from the top as in an image file.
struct Picture {
    int size = 0;
    std::vector<unsigned char> rgba;  // bottom row first, as GL reads it
    std::vector<float> depth;         // the depth buffer after the draw, bottom row first

    glm::u8vec3 at(int x, int rowFromTop) const
    {
        const unsigned char* p = &rgba[(static_cast<size_t>(size - 1 - rowFromTop) * size + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

// An image file decoded to RGB, top row first.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    glm::u8vec3 at(int x, int y) const
    {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

inline RgbImage decodeRgb(const fs::path& file)
{
    RgbImage image;
    DecodedImage decoded = decodeImageFile(file.string(), 3, 1 << 14);
    EXPECT_FALSE(decoded.pixels.empty()) << file << ": " << decoded.failure;
    image.width = decoded.width;
    image.height = decoded.height;
    image.rgb = std::move(decoded.pixels);
    return image;
}

inline int largestChannelDifference(const glm::u8vec3& a, const glm::u8vec3& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels of two pictures of one size whose colours differ by more than `tolerance` levels.
inline int differingPixels(const Picture& a, const Picture& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.size; ++y) {
        for (int x = 0; x < a.size; ++x) {
            count += largestChannelDifference(a.at(x, y), b.at(x, y)) > tolerance;
        }
    }
    return count;
}

inline GLint activeUnit()
{
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    return unit;
}

// Expects GL's depth test to be the game's own, GL_LESS over the depth range [0, 1], as the
// sky leaves it after drawing.
inline void expectTheGamesDepthTest()
{
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    GLfloat depthRange[2] = {};
    glGetFloatv(GL_DEPTH_RANGE, depthRange);
    EXPECT_EQ(depthRange[0], 0.0f);
    EXPECT_EQ(depthRange[1], 1.0f);
}

// The matrix the camera hands the sky: a perspective projection (aspect 1) times the view's
// rotation only. The eye's position is never part of it.
inline glm::mat4 skyViewProjection(const glm::vec3& forward, const glm::vec3& up, float fovDegrees, float nearPlane,
                            float farPlane)
{
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), forward, up);
    return glm::perspective(glm::radians(fovDegrees), 1.0f, nearPlane, farPlane) * glm::mat4(glm::mat3(view));
}

// Works in a fresh folder holding the game's shaders and whatever faces the test puts there.
class SkyBoxTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        fs::create_directories(dir.path() / "assets");
        fs::copy(fs::path(QEL_RUN_DIR) / "assets" / "shader", dir.path() / "assets" / "shader",
                 fs::copy_options::recursive);
        cwd = std::make_unique<ScopedWorkingDirectory>(dir.path());
    }

    void TearDown() override
    {
        cwd.reset();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        GlTest::TearDown();
    }

    const TempDirectory& folder() const { return dir; }

    // The generated faces of the run directory, copied into the working folder.
    void copyGameFaces() const
    {
        fs::create_directories(folder().path() / kSkyFolder);
        for (const char* file : kFaceFiles) {
            fs::copy_file(fs::path(QEL_RUN_DIR) / kSkyFolder / file, folder().path() / kSkyFolder / file,
                          fs::copy_options::overwrite_existing);
        }
    }

    // Writes one face with `channels` channels, top row first. stb_image tells formats by their
    // content, so the ".jpg" holds a PNG, which keeps every colour exact.
    void writeFace(const std::string& file, int width, int height, int channels,
                   const std::function<unsigned char(int x, int y, int channel)>& value) const
    {
        std::vector<unsigned char> pixels;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < channels; ++c) {
                    pixels.push_back(value(x, y, c));
                }
            }
        }
        const fs::path path = folder().path() / kSkyFolder / file;
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels));
    }

    // One frame's start as the game has it: depth test (GL_LESS), back faces culled, blending on,
    // unit 0 active, colour and depth cleared; then `draw`, read back with its depth buffer.
    static Picture drawFrame(int size, const std::function<void()>& draw)
    {
        const OffscreenTarget target(size);
        EXPECT_TRUE(target.isComplete());
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        target.clear(glm::vec3(kClearColour) / 255.0f);

        draw();

        Picture picture{size, target.pixels(), std::vector<float>(static_cast<size_t>(size) * size)};
        glReadPixels(0, 0, size, size, GL_DEPTH_COMPONENT, GL_FLOAT, picture.depth.data());
        return picture;
    }

    static Picture drawSky(SkyBox& sky, const glm::mat4& viewProjection, int size)
    {
        return drawFrame(size, [&] { sky.draw(viewProjection); });
    }

    static GLint faceWidth(GLenum target)
    {
        GLint width = 0;
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }

private:
    TempDirectory dir;
    std::unique_ptr<ScopedWorkingDirectory> cwd;
};

}  // namespace qel::test
