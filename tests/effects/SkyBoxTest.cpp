// Sky box: each image lands on the cube-map face OpenGL samples in its direction, faces of any
// width and channel count upload exactly, a face that fails is reported by the game's path and
// the other five load, the sky fills every view without writing depth, drawn after a solid
// scene it gives the picture drawing it first gives, and its picture follows the camera's turn
// only. Two views go to build/test-output/ (skybox-game-view.png,
// skybox-corner.png).
#include "effects/SkyBox.h"
#include "render/GlObject.h"
#include "render/Shader.h"
#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qel {
namespace {

namespace fs = std::filesystem;

// The face images in the order of their targets, GL_TEXTURE_CUBE_MAP_POSITIVE_X + i.
const char* const kFaceFiles[6] = {"right.jpg", "left.jpg", "top.jpg", "bottom.jpg", "front.jpg", "back.jpg"};
const std::string kSkyFolder = "assets/textures/skybox/";
const std::string kGameSkyFolder = "assets\\textures\\skybox\\";  // as the game prints it

// A colour the sky never shows: any pixel left with it is a hole in the sky.
const glm::u8vec3 kClearColour(255, 0, 255);

inline void genFramebuffers(GLsizei n, GLuint* ids) { glGenFramebuffers(n, ids); }
inline void deleteFramebuffers(GLsizei n, const GLuint* ids) { glDeleteFramebuffers(n, ids); }
inline void genRenderbuffers(GLsizei n, GLuint* ids) { glGenRenderbuffers(n, ids); }
inline void deleteRenderbuffers(GLsizei n, const GLuint* ids) { glDeleteRenderbuffers(n, ids); }
using GlFramebuffer = GlObject<genFramebuffers, deleteFramebuffers>;
using GlRenderbuffer = GlObject<genRenderbuffers, deleteRenderbuffers>;

// A square RGBA8 + 24-bit depth framebuffer drawn into while it lives.
class OffscreenTarget {
public:
    explicit OffscreenTarget(int size)
        : framebuffer(GlFramebuffer::generate()), colour(GlRenderbuffer::generate()), depth(GlRenderbuffer::generate())
    {
        glBindRenderbuffer(GL_RENDERBUFFER, colour.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size, size);
        glBindRenderbuffer(GL_RENDERBUFFER, depth.id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour.id());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth.id());
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, size, size);
    }
    ~OffscreenTarget()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, test::kGlWindowSize, test::kGlWindowSize);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

private:
    GlFramebuffer framebuffer;
    GlRenderbuffer colour;
    GlRenderbuffer depth;
};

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

RgbImage decodeRgb(const fs::path& file)
{
    RgbImage image;
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.c_str(), &image.width, &image.height, &channels, STBI_rgb);
    EXPECT_NE(pixels, nullptr) << file;
    if (pixels != nullptr) {
        image.rgb.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 3);
        stbi_image_free(pixels);
    }
    return image;
}

int largestChannelDifference(const glm::u8vec3& a, const glm::u8vec3& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Pixels of two pictures of one size whose colours differ by more than `tolerance` levels.
int differingPixels(const Picture& a, const Picture& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.size; ++y) {
        for (int x = 0; x < a.size; ++x) {
            count += largestChannelDifference(a.at(x, y), b.at(x, y)) > tolerance;
        }
    }
    return count;
}

GLint activeUnit()
{
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    return unit;
}

// The matrix the camera hands the sky: a perspective projection (aspect 1) times the view's
// rotation only. The eye's position is never part of it.
glm::mat4 skyViewProjection(const glm::vec3& forward, const glm::vec3& up, float fovDegrees, float nearPlane,
                            float farPlane)
{
    const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), forward, up);
    return glm::perspective(glm::radians(fovDegrees), 1.0f, nearPlane, farPlane) * glm::mat4(glm::mat3(view));
}

// Works in a fresh folder holding the game's shaders and whatever faces the test puts there.
class SkyBoxTest : public test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        fs::create_directories(dir.path() / "assets");
        fs::copy(fs::path(QEL_RUN_DIR) / "assets" / "shader", dir.path() / "assets" / "shader",
                 fs::copy_options::recursive);
        cwd = std::make_unique<test::ScopedWorkingDirectory>(dir.path());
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

    const test::TempDirectory& folder() const { return dir; }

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
        OffscreenTarget target(size);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glClearColor(kClearColour.r / 255.0f, kClearColour.g / 255.0f, kClearColour.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        draw();

        Picture picture{size, test::readPixels(0, 0, size, size), std::vector<float>(static_cast<size_t>(size) * size)};
        glReadPixels(0, 0, size, size, GL_DEPTH_COMPONENT, GL_FLOAT, picture.depth.data());
        return picture;
    }

    static Picture drawSky(SkyBox& sky, const glm::mat4& viewProjection, int size)
    {
        return drawFrame(size, [&] { sky.draw(viewProjection); });
    }

    // A frame with a solid scene and the sky, the sky drawn before the scene or after it.
    static Picture drawSkyAndScene(SkyBox& sky, const glm::mat4& viewProjection, int size, bool skyLast)
    {
        return drawFrame(size, [&] {
            if (!skyLast) {
                sky.draw(viewProjection);
            }
            drawSolidScene();
            if (skyLast) {
                sky.draw(viewProjection);
            }
        });
    }

    // Opaque red triangles as the default program draws them (it negates z): the left half at
    // a middle depth, the top-right quarter just in front of the far plane (behind where the
    // sky's cube lies) and the bottom-right quarter on the far plane itself.
    static void drawSolidScene()
    {
        constexpr float kNearFar = -0.99996f;
        const float corners[] = {
            -1, -1, 0, 0, -1, 0, -1, 1, 0,  //
            -1, 1, 0, 0, -1, 0, 0, 1, 0,  //
            0, 0, kNearFar, 1, 0, kNearFar, 1, 1, kNearFar,  //
            0, 0, kNearFar, 1, 1, kNearFar, 0, 1, kNearFar,  //
            0, -1, -1, 1, -1, -1, 1, 0, -1,  //
        };
        const Shader red;
        red.use();
        GlVertexArray vertexArray = GlVertexArray::generate();
        GlBuffer buffer = GlBuffer::generate();
        glBindVertexArray(vertexArray.id());
        glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
        glDrawArrays(GL_TRIANGLES, 0, 15);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    static GLint faceWidth(GLenum target)
    {
        GLint width = 0;
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }

private:
    test::TempDirectory dir;
    std::unique_ptr<test::ScopedWorkingDirectory> cwd;
};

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

// Drawn after the solid scene, the sky is shaded only where the scene left the cleared depth,
// and the picture and the depth buffer are the ones drawing the sky first gives: also where the
// scene lies beyond the sky's cube, just in front of the far plane.
TEST_F(SkyBoxTest, DrawnAfterASolidSceneItGivesThePictureOfDrawingItFirst)
{
    copyGameFaces();
    SkyBox sky;
    const glm::mat4 viewProjection = skyViewProjection({0, 0, -1}, {0, 1, 0}, 12.0f, 0.1f, 100.0f);
    const int size = 96;
    const Picture first = drawSkyAndScene(sky, viewProjection, size, false);
    const Picture last = drawSkyAndScene(sky, viewProjection, size, true);

    const glm::u8vec3 red(255, 0, 0);
    EXPECT_EQ(last.at(size / 4, size / 2), red) << "the middle of the scene";
    EXPECT_EQ(last.at(3 * size / 4, size / 4), red) << "the scene just in front of the far plane";
    EXPECT_NE(last.at(3 * size / 4, 3 * size / 4), red) << "on the far plane the sky shows";
    EXPECT_EQ(differingPixels(first, last, 0), 0);
    EXPECT_EQ(first.depth, last.depth);
    GLint depthFunc = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    EXPECT_EQ(depthFunc, GL_LESS);
    GLfloat depthRange[2] = {};
    glGetFloatv(GL_DEPTH_RANGE, depthRange);
    EXPECT_EQ(depthRange[0], 0.0f);
    EXPECT_EQ(depthRange[1], 1.0f);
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
