// The rendering core working together, as the game uses it: a normal-mapped model with its
// outline, a textured box and the tube seen from inside with back faces culled, lit by a
// point light and a directional light. The first scene draws only what it generates itself;
// the second draws the game's own generated models and textures from the run directory. The
// pictures go to build/test-output/ (docs/render/ keeps copies).
#include "render/DdsWriter.h"
#include "render/FaceCulling.h"
#include "render/Geometry.h"
#include "render/ModelLoader.h"
#include "render/NormalTextureMaterial.h"
#include "render/RenderFixture.h"
#include "render/SceneLighting.h"
#include "render/Shader.h"
#include "render/Shapes.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "support/OffscreenTarget.h"
#include "support/TempDirectory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace qel {
namespace {

using test::makeDds;
using test::RenderFixture;

constexpr int kWidth = 640;
constexpr int kHeight = 400;
constexpr float kTau = 6.2831853f;
const glm::vec3 kClearColor(0.1f, 0.9f, 0.1f);  // a green nothing in the scene has

// A torus with normals and texture coordinates (u around the ring, v around the tube).
std::string torusObj(int ringSegments, int tubeSegments, float ringRadius, float tubeRadius)
{
    std::ostringstream obj;
    for (int i = 0; i <= ringSegments; ++i) {
        const float a = kTau * i / ringSegments;
        for (int j = 0; j <= tubeSegments; ++j) {
            const float b = kTau * j / tubeSegments;
            const glm::vec3 normal(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b));
            const glm::vec3 centre(std::cos(a) * ringRadius, 0, std::sin(a) * ringRadius);
            const glm::vec3 p = centre + normal * tubeRadius;
            obj << "v " << p.x << ' ' << p.y << ' ' << p.z << '\n'
                << "vn " << normal.x << ' ' << normal.y << ' ' << normal.z << '\n'
                << "vt " << 4.0f * i / ringSegments << ' ' << 1.0f * j / tubeSegments << '\n';
        }
    }
    const int row = tubeSegments + 1;
    for (int i = 0; i < ringSegments; ++i) {
        for (int j = 0; j < tubeSegments; ++j) {
            const int a = i * row + j + 1;
            const int b = (i + 1) * row + j + 1;
            // Counter-clockwise seen from outside the tube.
            obj << "f " << a << '/' << a << '/' << a << ' ' << a + 1 << '/' << a + 1 << '/' << a + 1 << ' ' << b + 1
                << '/' << b + 1 << '/' << b + 1 << ' ' << b << '/' << b << '/' << b << '\n';
        }
    }
    return obj.str();
}

// Hull plating: grey panels with an orange band.
glm::vec4 hullColour(int x, int y)
{
    const bool seam = x % 32 == 0 || y % 32 == 0;
    const bool band = y / 16 % 4 == 1;
    const glm::vec3 colour = seam ? glm::vec3(0.25f) : band ? glm::vec3(0.95f, 0.55f, 0.1f) : glm::vec3(0.75f, 0.78f, 0.8f);
    return glm::vec4(colour, 1.0f);
}

// Rows of rounded rivets as a tangent-space normal map.
glm::vec4 hullNormals(int x, int y)
{
    const float u = kTau * 8.0f * x / 128.0f;
    const float v = kTau * 8.0f * y / 128.0f;
    const float strength = 1.5f;
    const glm::vec3 n = glm::normalize(
        glm::vec3(-strength * std::cos(u) * std::sin(v), -strength * std::sin(u) * std::cos(v), 1.0f));
    return glm::vec4(n * 0.5f + 0.5f, 1.0f);
}

// A crate: planks with dark edges.
glm::vec4 crateColour(int x, int y)
{
    const bool edge = x < 6 || y < 6 || x > 57 || y > 57 || std::abs(x - y) < 4;
    return edge ? glm::vec4(0.35f, 0.2f, 0.08f, 1) : glm::vec4(0.8f, 0.55f, 0.25f, 1);
}

// The tunnel wall: dark blue panels with light seams.
std::vector<unsigned char> tunnelPixels(int size)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool seam = x % 16 < 2 || y % 32 < 3;
            const glm::vec3 c = seam ? glm::vec3(200, 210, 225) : glm::vec3(40, 60, 100 + (x * 7 + y * 3) % 30);
            for (int k = 0; k < 3; ++k) {
                rgb[(static_cast<std::size_t>(y) * size + x) * 3 + k] = static_cast<unsigned char>(c[k]);
            }
        }
    }
    return rgb;
}

class RenderScene : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        writeFile("Objects/hull.obj", torusObj(48, 24, 1.0f, 0.42f));
        writeFile("assets/textures/hull/hull_C.dds", makeDds("DXT1", 128, 128, hullColour));
        writeFile("assets/textures/hull/hull_N.dds", makeDds("DXT1", 128, 128, hullNormals));
        writeFile("assets/textures/crate.dds", makeDds("DXT5", 64, 64, crateColour));
        const std::vector<unsigned char> tunnel = tunnelPixels(256);
        writeRgbPng("assets/textures/tunnel.png", 256, 256, tunnel);

        textureShader = std::make_shared<Shader>("texture.vert", "texture.frag");
        celShader = std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag");
        normalTextureShader = std::make_shared<Shader>("normalTexture.vert", "normalTexture.frag");

        auto tunnelMaterial = std::make_shared<TextureMaterial>(
            textureShader, glm::vec3(0.5f), 2.0f, std::make_shared<Texture>(kImageFile, "assets\\textures\\tunnel.png"));
        // The tube lies along Z, like the game's tunnel.
        tube = std::make_unique<Geometry>(glm::rotate(glm::mat4(1.0f), kTau / 4, glm::vec3(1, 0, 0)),
                                          createCylinderGeometry(64, 100, 2), tunnelMaterial);

        auto hullMaterial = std::make_shared<NormalTextureMaterial>(
            normalTextureShader, glm::vec3(0.35f, 0.7f, 0.6f), 12.0f,
            std::make_shared<Texture>(std::string("hull\\hull_C.dds")),
            std::make_shared<Texture>(std::string("hull\\hull_N.dds")));
        model = std::make_unique<Geometry>(glm::scale(glm::mat4(1.0f), glm::vec3(1.6f)), loadModel("Objects\\hull.obj"),
                                           hullMaterial);
        model->setOutlineShader(celShader);
        model->setTransformMatrix(glm::rotate(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(-0.7f, 0.05f, 1.5f)),
                                                          0.5f, glm::vec3(0, 1, 0)),
                                              1.0f, glm::vec3(1, 0, 0)));

        auto crateMaterial = std::make_shared<TextureMaterial>(textureShader, glm::vec3(0.3f, 0.8f, 0.3f), 8.0f,
                                                               std::make_shared<Texture>(std::string("crate.dds")));
        crate = std::make_unique<Geometry>(glm::mat4(1.0f), createCubeGeometry(0.8f, 0.8f, 0.8f), crateMaterial);
        crate->setTransformMatrix(glm::rotate(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.95f, -0.45f, 1.9f)),
                                                          0.6f, glm::vec3(0, 1, 0)),
                                              0.35f, glm::vec3(1, 0, 0)));
    }

    void TearDown() override
    {
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 0);
        RenderFixture::TearDown();
    }

    // One frame in the game's order: lighting uniforms, then each object's outline and body.
    std::vector<unsigned char> renderFrame(bool normalMapping = true)
    {
        const test::OffscreenTarget target(kWidth, kHeight);
        EXPECT_TRUE(target.isComplete());
        glClearColor(kClearColor.r, kClearColor.g, kClearColor.b, 1);
        glEnable(GL_DEPTH_TEST);
        setFaceCulling(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        const glm::vec3 eye(0.0f, 0.35f, 5.5f);
        const glm::mat4 viewProjection =
            glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.1f, 200.0f) *
            glm::lookAt(eye, glm::vec3(0.0f, -0.1f, 0.0f), glm::vec3(0, 1, 0));
        const DirectionalLight sun{true, glm::vec3(0.35f, 0.33f, 0.3f), glm::vec3(-0.4f, -1.0f, -0.6f)};
        // As in the game, the lamp stands outside the tube, whose normals point outwards.
        const PointLight lamp{true, glm::vec3(0.9f), glm::vec3(40.0f, 12.0f, 20.0f), glm::vec3(1, 0, 0)};
        setSceneUniforms(*textureShader, viewProjection, eye, sun, lamp, normalMapping);
        setSceneUniforms(*normalTextureShader, viewProjection, eye, sun, lamp, normalMapping);

        tube->draw(glm::mat4(1.0f));
        model->drawOutline(viewProjection, glm::mat4(1.0f));
        model->draw(glm::mat4(1.0f));
        crate->draw(glm::mat4(1.0f));
        return target.pixels();
    }

    std::shared_ptr<Shader> textureShader;
    std::shared_ptr<Shader> celShader;
    std::shared_ptr<Shader> normalTextureShader;
    std::unique_ptr<Geometry> tube;
    std::unique_ptr<Geometry> model;
    std::unique_ptr<Geometry> crate;
};

bool isColour(const std::vector<unsigned char>& rgba, std::size_t pixel, glm::vec3 colour)
{
    for (int c = 0; c < 3; ++c) {
        if (std::abs(int(rgba[pixel * 4 + c]) - int(std::lround(colour[c] * 255))) > 1) {
            return false;
        }
    }
    return true;
}

std::size_t countColour(const std::vector<unsigned char>& rgba, glm::vec3 colour)
{
    std::size_t count = 0;
    for (std::size_t p = 0; p < rgba.size() / 4; ++p) {
        count += isColour(rgba, p, colour);
    }
    return count;
}

TEST_F(RenderScene, OutlinedNormalMappedModelBoxAndTubeFromInside)
{
    const std::vector<unsigned char> picture = renderFrame();
    const std::filesystem::path output = std::filesystem::path(QEL_RUN_DIR).parent_path() / "test-output";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(test::writePng((output / "render-scene.png").string(), picture, kWidth, kHeight));

    // With back faces culled the tube still fills the view from inside: only the far opening,
    // 56 units ahead, shows the clear colour. Every corner of the picture is wall.
    const std::size_t total = static_cast<std::size_t>(kWidth) * kHeight;
    EXPECT_LT(countColour(picture, kClearColor), total / 100);
    for (std::size_t corner : {std::size_t{0}, std::size_t{kWidth - 1}, total - kWidth, total - 1}) {
        EXPECT_FALSE(isColour(picture, corner, kClearColor)) << "corner pixel " << corner;
    }

    // The outline shows as a rim of its flat colour around the model.
    const std::size_t outline = countColour(picture, kOutlineColor);
    EXPECT_GT(outline, 800u);

    // Lit: the wall on the lamp's side (right) is clearly brighter than the wall turned away.
    auto stripBrightness = [&](int firstColumn) {
        double sum = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = firstColumn; x < firstColumn + 20; ++x) {
                const std::size_t p = (static_cast<std::size_t>(y) * kWidth + x) * 4;
                sum += picture[p] + picture[p + 1] + picture[p + 2];
            }
        }
        return sum / (20.0 * kHeight * 3);
    };
    EXPECT_GT(stripBrightness(kWidth - 20), stripBrightness(0) + 20);
}

TEST_F(RenderScene, NormalMappingChangesOnlyTheNormalMappedModel)
{
    const std::vector<unsigned char> mapped = renderFrame();
    const std::vector<unsigned char> plain = renderFrame(false);

    std::size_t changed = 0;
    std::size_t outlineChanged = 0;
    for (std::size_t p = 0; p < mapped.size() / 4; ++p) {
        int difference = 0;
        for (int c = 0; c < 3; ++c) {
            difference += std::abs(int(mapped[p * 4 + c]) - int(plain[p * 4 + c]));
        }
        if (difference > 12) {
            ++changed;
            outlineChanged += isColour(mapped, p, kOutlineColor) || isColour(plain, p, kOutlineColor);
        }
    }
    EXPECT_GT(changed, 2000u);
    // The outline is drawn without the normal map and stays exactly where it was.
    EXPECT_EQ(outlineChanged, 0u);
}

// The game's level pieces from the run directory, lit and placed roughly as the game does:
// the ship seen from behind inside the tunnel, two meteors ahead of it, the lamp far out
// beside the goal (so the tunnel's right side is lit through its outward normals).
class GameAssetScene : public test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        const std::filesystem::path run(QEL_RUN_DIR);
        for (const char* file : {"Objects/shipA_OBJ.obj", "Objects/Meteor.obj", "assets/textures/tunnel.png",
                                 "assets/textures/ship/s_1024_C.dds", "assets/textures/meteor/Meteor_d.dds"}) {
            if (!std::filesystem::exists(run / file)) {
                GTEST_SKIP() << "the generated assets are not built: " << file << " is missing";
            }
        }
        cwd = std::make_unique<test::ScopedWorkingDirectory>(run);
    }
    void TearDown() override
    {
        cwd.reset();
        glDisable(GL_DEPTH_TEST);
        setFaceCulling(false);
        glClearColor(0, 0, 0, 0);
        glUseProgram(0);
        glBindVertexArray(0);
        for (GLenum unit : {GL_TEXTURE1, GL_TEXTURE0}) {
            glActiveTexture(unit);
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        GlTest::TearDown();
    }

    std::unique_ptr<test::ScopedWorkingDirectory> cwd;
};

TEST_F(GameAssetScene, ShipAndMeteorsInTheTunnel)
{
    auto textureShader = std::make_shared<Shader>("texture.vert", "texture.frag");
    auto celShader = std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag");
    auto normalTextureShader = std::make_shared<Shader>("normalTexture.vert", "normalTexture.frag");

    auto tunnelTexture = std::make_shared<Texture>(kImageFile, "assets\\textures\\tunnel.png");
    auto shipColour = std::make_shared<Texture>(std::string("ship\\s_1024_C.dds"));
    auto shipNormals = std::make_shared<Texture>(std::string("ship\\s_1024_N.dds"));
    auto meteorColour = std::make_shared<Texture>(std::string("meteor\\Meteor_d.dds"));
    auto meteorNormals = std::make_shared<Texture>(std::string("meteor\\Meteor_n.dds"));
    for (const auto& texture : {tunnelTexture, shipColour, shipNormals, meteorColour, meteorNormals}) {
        EXPECT_TRUE(texture->isLoaded());
    }

    Geometry tunnel(glm::mat4(1.0f), createCylinderGeometry(64, 100, 2),
                    std::make_shared<TextureMaterial>(textureShader, glm::vec3(0.5f), 2.0f, tunnelTexture));
    tunnel.transform(glm::rotate(glm::mat4(1.0f), kTau / 4, glm::vec3(1, 0, 0)));

    const GeometryData shipData = loadModel("Objects\\shipA_OBJ.obj");
    const GeometryData meteorData = loadModel("Objects\\Meteor.obj");
    ASSERT_FALSE(shipData.indices.empty());
    ASSERT_FALSE(meteorData.indices.empty());
    Geometry ship(glm::mat4(1.0f), shipData,
                  std::make_shared<NormalTextureMaterial>(normalTextureShader, glm::vec3(0.5f), 12.0f, shipColour,
                                                          shipNormals));
    ship.setOutlineShader(celShader);
    ship.transform(glm::rotate(glm::mat4(1.0f), kTau / 2, glm::vec3(0, 1, 0)));
    // Yaw 90 (facing -Z) and the extra quarter turn the ship is drawn with.
    ship.setTransformMatrix(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 45)), kTau / 2,
                                        glm::vec3(0, 1, 0)));
    auto meteorMaterial = std::make_shared<NormalTextureMaterial>(normalTextureShader, glm::vec3(0.5f), 12.0f,
                                                                  meteorColour, meteorNormals);
    Geometry meteor(glm::mat4(1.0f), meteorData, meteorMaterial);
    meteor.setOutlineShader(celShader);

    const test::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.isComplete());
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    setFaceCulling(true);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::vec3 eye(0.0f, 0.45f, 47.2f);
    const glm::mat4 viewProjection = glm::perspective(glm::radians(60.0f), float(kWidth) / kHeight, 0.1f, 200.0f) *
                                     glm::lookAt(eye, glm::vec3(0.0f, 0.1f, 42.0f), glm::vec3(0, 1, 0));
    // The game's lights: a black directional light and a grey lamp far out beside the goal.
    const DirectionalLight sun{true, glm::vec3(0.0f), glm::vec3(0, -1, 0)};
    const PointLight lamp{true, glm::vec3(0.8f), glm::vec3(500, 0, -50), glm::vec3(1, 0, 0)};
    setSceneUniforms(*textureShader, viewProjection, eye, sun, lamp, true);
    setSceneUniforms(*normalTextureShader, viewProjection, eye, sun, lamp, true);

    tunnel.draw(glm::mat4(1.0f));
    ship.drawOutline(viewProjection, glm::mat4(1.0f));
    ship.draw(glm::mat4(1.0f));
    for (const glm::vec3& position : {glm::vec3(0.9f, 0.5f, 42.0f), glm::vec3(-0.8f, -0.6f, 40.0f)}) {
        meteor.setTransformMatrix(glm::translate(glm::mat4(1.0f), position));
        meteor.drawOutline(viewProjection, glm::mat4(1.0f));
        meteor.draw(glm::mat4(1.0f));
    }
    const std::vector<unsigned char> picture = target.pixels();
    const std::filesystem::path output = std::filesystem::path(QEL_RUN_DIR).parent_path() / "test-output";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(test::writePng((output / "render-game-assets.png").string(), picture, kWidth, kHeight));

    EXPECT_GT(countColour(picture, kOutlineColor), 300u);
    const std::size_t total = static_cast<std::size_t>(kWidth) * kHeight;
    for (std::size_t corner : {std::size_t{0}, std::size_t{kWidth - 1}, total - kWidth, total - 1}) {
        EXPECT_FALSE(isColour(picture, corner, glm::vec3(0.0f))) << "corner pixel " << corner;
    }
}

}  // namespace
}  // namespace qel
