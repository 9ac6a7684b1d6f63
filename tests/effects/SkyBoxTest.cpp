// Sky box: each image lands on the cube-map face OpenGL samples in its direction, faces of any
// width and channel count upload exactly, a face that fails is reported by the game's path and
// the other five load, the sky fills every view without writing depth, and its picture
// follows the camera's turn only. Two views go to build/test-output/ (skybox-game-view.png,
// skybox-corner.png).
#include "effects/SkyBoxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;
using test::activeUnit;
using test::decodeRgb;
using test::differingPixels;
using test::kClearColour;
using test::kFaceFiles;
using test::kGameSkyFolder;
using test::kSkyFolder;
using test::largestChannelDifference;
using test::Picture;
using test::RgbImage;
using test::SkyBoxTest;
using test::skyViewProjection;

// Looking along each axis with a 90-degree view, the picture is exactly one face. Cube-map
// faces are laid out as seen from outside the cube, so from inside, with these up vectors,
// every face shows its image mirrored left to right and upright.
TEST_F(SkyBoxTest, EachAxisViewShowsItsImageAsTheCubeMapSamplesIt)
{
    struct AxisView {
        const char* file;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const AxisView views[] = {
        {"right.jpg", {1, 0, 0}, {0, 1, 0}},  {"left.jpg", {-1, 0, 0}, {0, 1, 0}}, {"top.jpg", {0, 1, 0}, {0, 0, -1}},
        {"bottom.jpg", {0, -1, 0}, {0, 0, 1}}, {"front.jpg", {0, 0, 1}, {0, 1, 0}}, {"back.jpg", {0, 0, -1}, {0, 1, 0}},
    };
    copyGameFaces();
    SkyBox sky;

    for (const AxisView& view : views) {
        SCOPED_TRACE(view.file);
        const RgbImage face = decodeRgb(folder().path() / kSkyFolder / view.file);
        ASSERT_EQ(face.width, face.height);
        // One pixel a texel: each pixel centre samples a texel centre.
        const Picture picture = drawSky(sky, skyViewProjection(view.forward, view.up, 90.0f, 0.1f, 100.0f), face.width);

        // Every pixel, the centre among them. Filtering may round a level or two (llvmpipe
        // matches exactly); a wrong, flipped or mirrored face moves every star and cloud.
        const int n = face.width;
        int wrong = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                wrong += largestChannelDifference(picture.at(x, y), face.at(n - 1 - x, y)) > 8;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels that differ from the image";
    }
}

// Faces of an odd width (rows not a multiple of 4 bytes) and of 1 to 4 channels all arrive as
// exact RGB texels, each on its own face; the caller's unpack alignment survives the upload.
TEST_F(SkyBoxTest, FacesOfAnyWidthAndChannelCountUploadExactly)
{
    constexpr int kSize = 5;
    const int channels[6] = {3, 4, 1, 2, 3, 4};
    // Distinct per face, column, row and channel; grey images use channel 0 alone.
    auto texel = [](int face, int x, int y, int c) { return static_cast<unsigned char>(40 * face + 30 * c + 7 * x + 3 * y + 5); };
    for (int face = 0; face < 6; ++face) {
        writeFace(kFaceFiles[face], kSize, kSize, channels[face],
                  [&](int x, int y, int c) { return c == 3 ? 128 : texel(face, x, y, channels[face] < 3 ? 0 : c); });
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);

    SkyBox sky;
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);

    glBindTexture(GL_TEXTURE_CUBE_MAP, sky.getCubeMap());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(kFaceFiles[face]);
        const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
        GLint format = 0;
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(format, GL_RGB);
        ASSERT_EQ(faceWidth(target), kSize);
        std::vector<unsigned char> uploaded(kSize * kSize * 3);
        glGetTexImage(target, 0, GL_RGB, GL_UNSIGNED_BYTE, uploaded.data());
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                for (int c = 0; c < 3; ++c) {
                    EXPECT_EQ(uploaded[(y * kSize + x) * 3 + c], texel(face, x, y, channels[face] < 3 ? 0 : c))
                        << "texel " << x << ", " << y << " channel " << c;
                }
            }
        }
    }
    // Linear filtering without mip maps (the cube map is complete with level 0 alone), and
    // clamped edges.
    const std::pair<GLenum, GLint> parameters[] = {
        {GL_TEXTURE_MIN_FILTER, GL_LINEAR},     {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
        {GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE},  {GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE},
        {GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE},
    };
    for (const auto& [name, expected] : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, name, &value);
        EXPECT_EQ(value, expected) << "parameter " << name;
    }
}

// The cube map, the vertex array and the vertex buffer go with the SkyBox.
TEST_F(SkyBoxTest, DeletesItsGlObjectsWhenItGoes)
{
    writeFace(kFaceFiles[0], 2, 2, 3, [](int, int, int) { return 10; });
    ::testing::internal::CaptureStdout();  // five faces are missing here
    GLuint cubeMap = 0;
    GLint vertexArray = 0;
    GLint vertexBuffer = 0;
    {
        SkyBox sky;
        cubeMap = sky.getCubeMap();
        // The constructor leaves the cube's vertex array and buffer bound.
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &vertexBuffer);
        ASSERT_TRUE(glIsTexture(cubeMap));
        ASSERT_TRUE(glIsVertexArray(static_cast<GLuint>(vertexArray)));
        ASSERT_TRUE(glIsBuffer(static_cast<GLuint>(vertexBuffer)));
    }
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(glIsTexture(cubeMap));
    EXPECT_FALSE(glIsVertexArray(static_cast<GLuint>(vertexArray)));
    EXPECT_FALSE(glIsBuffer(static_cast<GLuint>(vertexBuffer)));
}

// Every face in turn missing, plus a file that is no image and an image that cannot be a
// cube-map face: exactly one line names the file as the game spells it; the others load.
TEST_F(SkyBoxTest, AFaceThatFailsIsReportedByItsPathAndTheOtherFiveLoad)
{
    enum class Failure { Missing, NotAnImage, NotSquare };
    struct Case {
        int face;
        Failure failure;
        const char* what;
    };
    std::vector<Case> cases;
    for (int face = 0; face < 6; ++face) {
        cases.push_back({face, Failure::Missing, "missing"});
    }
    cases.push_back({2, Failure::NotAnImage, "not an image"});
    cases.push_back({5, Failure::NotSquare, "5 x 4 pixels"});

    constexpr int kSize = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kFaceFiles[c.face]) + ": " + c.what);
        fs::remove_all(folder().path() / kSkyFolder);
        for (int face = 0; face < 6; ++face) {
            if (face != c.face) {
                writeFace(kFaceFiles[face], kSize, kSize, 3, [](int x, int y, int) { return static_cast<unsigned char>(x * 50 + y); });
            }
        }
        if (c.failure == Failure::NotAnImage) {
            folder().writeFile(kSkyFolder + kFaceFiles[c.face], "no picture in here");
        } else if (c.failure == Failure::NotSquare) {
            writeFace(kFaceFiles[c.face], kSize + 1, kSize, 3, [](int, int, int) { return 200; });
        }

        ::testing::internal::CaptureStdout();
        SkyBox sky;
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Cubemap texture failed to load at path: " + kGameSkyFolder + kFaceFiles[c.face] + "\n");

        glBindTexture(GL_TEXTURE_CUBE_MAP, sky.getCubeMap());
        for (int face = 0; face < 6; ++face) {
            EXPECT_EQ(faceWidth(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), face == c.face ? 0 : kSize) << kFaceFiles[face];
        }
    }
}

// With the game's state (depth test GL_LESS, culling, cleared depth 1.0) the sky covers every
// pixel for any near and far plane, even with the cube's corners beyond the far plane or the
// whole cube nearer than the near plane, and it writes no depth: whatever is drawn later covers
// it. The draw leaves the depth mask on and changes neither the depth test nor the culling.
TEST_F(SkyBoxTest, FillsEveryViewAndWritesNoDepth)
{
    struct SkyView {
        const char* name;
        glm::vec3 forward;
        float fovDegrees;
        float nearPlane;
        float farPlane;
        int size;
        const char* screenshot;  // written to build/test-output/ when set
    };
    const SkyView views[] = {
        {"game view along -Z", {0, 0, -1}, 12.0f, 0.1f, 100.0f, 800, "skybox-game-view.png"},
        {"corner where right, top and back meet", glm::normalize(glm::vec3(1, 1, -1)), 90.0f, 0.1f, 100.0f, 800,
         "skybox-corner.png"},
        {"far plane inside the cube's corners", glm::normalize(glm::vec3(-1, -1, 1)), 90.0f, 0.01f, 1.2f, 96, nullptr},
        {"near plane beyond the cube", {1, 0, 0}, 60.0f, 5.0f, 1000.0f, 96, nullptr},
    };
    copyGameFaces();
    SkyBox sky;
    const fs::path output = fs::path(QEL_RUN_DIR).parent_path() / "test-output";
    fs::create_directories(output);

    for (const SkyView& view : views) {
        SCOPED_TRACE(view.name);
        const Picture picture = drawSky(
            sky, skyViewProjection(view.forward, {0, 1, 0}, view.fovDegrees, view.nearPlane, view.farPlane), view.size);

        int holes = 0;
        for (int y = 0; y < picture.size; ++y) {
            for (int x = 0; x < picture.size; ++x) {
                holes += picture.at(x, y) == kClearColour;
            }
        }
        EXPECT_EQ(holes, 0) << "pixels the sky left uncovered";
        EXPECT_TRUE(std::all_of(picture.depth.begin(), picture.depth.end(), [](float d) { return d == 1.0f; }))
            << "the sky wrote depth";
        if (view.screenshot != nullptr) {
            EXPECT_TRUE(test::writePng((output / view.screenshot).string(), picture.rgba, picture.size, picture.size));
        }
    }

    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    EXPECT_EQ(depthMask, GL_TRUE);
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(activeUnit(), GL_TEXTURE0);
    GLint boundCubeMap = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &boundCubeMap);
    EXPECT_EQ(boundCubeMap, static_cast<GLint>(sky.getCubeMap()));
}

// The sky puts back the game's own depth test, GL_LESS over [0, 1], without asking GL what it
// was: the game never changes it, so there is nothing else to put back.
TEST_F(SkyBoxTest, PutsBackTheGamesDepthTest)
{
    copyGameFaces();
    SkyBox sky;
    glDepthFunc(GL_GEQUAL);
    glDepthRange(0.25, 0.75);
    sky.draw(skyViewProjection({0, 0, -1}, {0, 1, 0}, 12.0f, 0.1f, 100.0f));
    test::expectTheGamesDepthTest();
}

// draw depends on its matrix alone. The game passes projection · view rotation, so cameras
// at different places looking the same way see the same sky; turning the camera moves it.
TEST_F(SkyBoxTest, ThePictureFollowsTheCameraTurnNotItsPlace)
{
    copyGameFaces();
    SkyBox sky;
    // The camera's way to the sky's matrix: the rotation of a view R · T(-eye), inside an
    // identity (the translation column dropped).
    auto cameraSky = [](const glm::vec3& eye, float yawDegrees) {
        const float yaw = glm::radians(yawDegrees);
        const glm::vec3 forward(-std::sin(yaw), 0.0f, -std::cos(yaw));
        const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), forward, glm::vec3(0, 1, 0)) * glm::translate(glm::mat4(1.0f), -eye);
        return glm::perspective(glm::radians(12.0f), 1.0f, 0.1f, 100.0f) * glm::mat4(glm::mat3(view));
    };
    constexpr int kSize = 128;
    const Picture reference = drawSky(sky, cameraSky({0, 0, 0}, 20.0f), kSize);

    for (const glm::vec3& eye : {glm::vec3(0, 0, 65), glm::vec3(-12, 3, 40)}) {
        EXPECT_EQ(drawSky(sky, cameraSky(eye, 20.0f), kSize).rgba, reference.rgba) << "eye moved to " << eye.x << ", "
                                                                                    << eye.y << ", " << eye.z;
    }
    const Picture turned = drawSky(sky, cameraSky({0, 0, 0}, 50.0f), kSize);
    EXPECT_GT(differingPixels(turned, reference, 1), kSize * kSize / 4);
}

}  // namespace
}  // namespace qel
