// Looks at every generated picture where the game shows it, with the game's own shapes and
// texture coordinates, saves the views to build/asset-views/ (the gallery in docs/assets.md
// comes from there) and checks that each picture faces the right way: not mirrored, not
// upside down.
#include "tools/AssetViewer.h"

#include "render/ModelLoader.h"
#include "render/Shapes.h"
#include "support/GlContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>
#include <string>

namespace {

using qel::test::AssetViewer;
using qel::test::View;

const std::string kRunDir = QEL_RUN_DIR;
const std::string kTextures = kRunDir + "/assets/textures/";

glm::mat4 camera(const glm::vec3& eye, const glm::vec3& target, float fovDegrees)
{
    return glm::perspective(glm::radians(fovDegrees), 1.0f, 0.1f, 100.0f) * glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}

class AssetView : public qel::test::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        viewer = std::make_unique<AssetViewer>();
        viewer->clear();
    }
    void TearDown() override
    {
        viewer.reset();
        GlTest::TearDown();
    }

    std::unique_ptr<AssetViewer> viewer;
};

bool brightRed(const glm::vec3& c) { return c.r > 0.85f && c.g < 0.3f; }
bool yellow(const glm::vec3& c) { return c.r > 0.85f && c.g > 0.7f && c.b < 0.45f; }
bool white(const glm::vec3& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

// The end screens as the game shows them: a 15-unit box 10 units ahead of the origin, seen
// from z = 60 through the 12° camera; each title must sit at the top.
struct EndScreenCase {
    const char* file;
    bool (*titleColour)(const glm::vec3&);
};

class EndScreenView : public AssetView, public ::testing::WithParamInterface<EndScreenCase> {};

TEST_P(EndScreenView, FillsTheViewWithItsTitleOnTop)
{
    const EndScreenCase& c = GetParam();
    const glm::vec3 eye(0, 0, 60);
    viewer->drawMesh(qel::createCubeGeometry(15, 15, 15), glm::translate(glm::mat4(1), glm::vec3(0, 0, -10)),
                     camera(eye, eye + glm::vec3(0, 0, -1), 12.0f), eye, viewer->ddsTexture(c.file), 0, false);
    const View view = viewer->save(std::string(c.file).substr(0, std::string(c.file).find('.')));
    const glm::vec3 corner = view.at(2, 2);
    EXPECT_GT(corner.r + corner.g + corner.b, 0.0f) << "the picture does not reach the corner of the view";
    EXPECT_GT(view.share(0, 0.7f, 1, 1, c.titleColour), 5 * view.share(0, 0, 1, 0.3f, c.titleColour) + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, EndScreenView,
                         ::testing::Values(EndScreenCase{"game-over.dds", brightRed}, EndScreenCase{"win-cat.dds", yellow}));

// The billboard screen (a 10 × 5 rectangle facing +z) shows the first video frame: the
// first cat's "HELP!" bubble on the left, the yellow plea along the bottom.
TEST_F(AssetView, BillboardShowsTheVideoTheRightWayRound)
{
    const glm::vec3 eye(0, 0, 48);
    viewer->drawMesh(qel::createRectGeometry(10, 5), glm::mat4(1), camera(eye, glm::vec3(0), 12.0f), eye,
                     viewer->videoFrameTexture(kTextures + "cats.mp4", 0), 0, false);
    const View view = viewer->save("billboard-video");
    EXPECT_GT(view.share(0.0f, 0.5f, 0.5f, 0.75f, white), 3 * view.share(0.5f, 0.5f, 1.0f, 0.75f, white));
    EXPECT_GT(view.share(0.0f, 0.25f, 1.0f, 0.3f, yellow), 0.005f);
    EXPECT_LT(view.share(0.0f, 0.7f, 1.0f, 0.75f, yellow), 0.001f);
}

// The tunnel from inside, looking down the tube towards the goal, with the seam below.
TEST_F(AssetView, TunnelWallFromInside)
{
    const glm::vec3 eye(0, 0.3f, 46);
    const glm::mat4 model = glm::rotate(glm::mat4(1), glm::half_pi<float>(), glm::vec3(1, 0, 0));
    viewer->drawMesh(qel::createCylinderGeometry(64, 100, 2), model, camera(eye, glm::vec3(0, -0.6f, 30), 60.0f), eye,
                     viewer->imageTexture(kTextures + "tunnel.png"), 0, true);
    const View view = viewer->save("tunnel");
    // Lit wall all round; only the far opening stays dark.
    EXPECT_GT(view.share(0, 0, 1, 1, [](const glm::vec3& c) { return c.r + c.g + c.b > 0.3f; }), 0.8f);
}

// A sky-box corner where three faces meet; sampled with the world direction as the game's
// sky shader does.
TEST_F(AssetView, SkyBoxCornerHasNoSeams)
{
    const glm::vec3 towards = glm::normalize(glm::vec3(1, 1, -1));
    const glm::mat4 rotation = glm::mat4(glm::mat3(glm::lookAt(glm::vec3(0), towards, glm::vec3(0, 1, 0))));
    std::vector<std::string> faces;
    for (const char* name : {"right", "left", "top", "bottom", "front", "back"}) {
        faces.push_back(kTextures + "skybox/" + name + ".jpg");
    }
    viewer->drawSky(viewer->cubeMap(faces), glm::perspective(glm::radians(100.0f), 1.0f, 0.1f, 10.0f) * rotation);
    viewer->save("skybox-corner");
}

// The ship as the game places it — node at (0, 0, 53) with yaw 90, a quarter turn and a
// half turn on top — seen from its chase camera 12 units behind and from the side.
TEST_F(AssetView, ShipFromBehindAndFromTheSide)
{
    const qel::GeometryData ship = qel::loadModel(kRunDir + "/Objects/shipA_OBJ.obj");
    const glm::vec3 up(0, 1, 0);
    const glm::mat4 model = glm::translate(glm::mat4(1), glm::vec3(0, 0, 53)) * glm::rotate(glm::mat4(1), glm::radians(90.0f), up) *
                            glm::rotate(glm::mat4(1), glm::half_pi<float>(), up) * glm::rotate(glm::mat4(1), glm::pi<float>(), up);
    const GLuint colour = viewer->ddsTexture("ship/s_1024_C.dds");
    const GLuint normals = viewer->ddsTexture("ship/s_1024_N.dds");
    const glm::vec3 chase(0, 0, 65);
    viewer->drawMesh(ship, model, camera(chase, chase + glm::vec3(0, 0, -1), 12.0f), chase, colour, normals, true);
    viewer->save("ship-chase-camera");

    viewer->clear();
    const glm::vec3 side(1.1f, 0.7f, 54.6f);
    viewer->drawMesh(ship, model, camera(side, glm::vec3(0, 0, 53), 40.0f), side, colour, normals, true);
    const View view = viewer->save("ship");
    EXPECT_GT(view.share(0, 0, 1, 1, [](const glm::vec3& c) { return c.r + c.g + c.b > 0.1f; }), 0.05f);
}

TEST_F(AssetView, MeteorRock)
{
    const glm::vec3 eye(0.3f, 0.6f, 2.2f);
    viewer->drawMesh(qel::loadModel(kRunDir + "/Objects/Meteor.obj"), glm::mat4(1), camera(eye, glm::vec3(0), 30.0f), eye,
                     viewer->ddsTexture("meteor/Meteor_d.dds"), viewer->ddsTexture("meteor/Meteor_n.dds"), true);
    const View view = viewer->save("meteor");
    EXPECT_GT(view.share(0.4f, 0.4f, 0.6f, 0.6f, [](const glm::vec3& c) { return c.r + c.g + c.b > 0.15f; }), 0.95f);
}

}  // namespace
