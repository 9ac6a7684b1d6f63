/*
 * Builds the objects of the level in the constructor's initializer list, where later members are
 * made from earlier ones: shaders and textures go into materials, materials into geometry, and the
 * nodes into the lists the game walks. After that the objects stay: startNewRun puts the moving
 * nodes back in place, and showEndScreensIn swaps the end screens' pictures. Meteors are held by
 * three containers at once, which is why the destructor empties them in a set order.
 */
#include "game/Level.h"

#include "effects/Hud.h"
#include "effects/NoiseTexture.h"
#include "effects/ParticleRenderer.h"
#include "game/PhysicsWorld.h"
#include "game/Settings.h"
#include "render/AssetCache.h"
#include "render/Shapes.h"
#include "scene/ContactReportCallback.h"
#include "scene/LevelLayout.h"
#include "scene/Transforms.h"
#include "util/Paths.h"

#include <filesystem>
#include <system_error>

namespace qel {

namespace {

constexpr float kPi = 3.14159265f;

// The ball the video screens stand on, at the billboard's place.
Geometry makeBillboard(std::shared_ptr<TextureMaterial> baseMaterial, const std::shared_ptr<TextureMaterial>& screenMaterial)
{
    Geometry ball(glm::mat4(1.0f), createSphereGeometry(64, 32, 2.0f), std::move(baseMaterial));
    // Two screens back to back, 5 units above the ball's centre.
    for (int side = 0; side < 2; ++side) {
        // Both screens take the same material, and so show the same video picture.
        auto screen = std::make_unique<Geometry>(glm::mat4(1.0f), createRectGeometry(10.0f, 5.0f), screenMaterial);
        // kPi radians is half a turn, here about the vertical axis, so the second screen faces
        // away from the first.
        if (side == 1) {
            screen->transform(rotation(kPi, {0.0f, 1.0f, 0.0f}));
        }
        screen->setTransformMatrix(translation({0.0f, 5.0f, 0.0f}));
        // The ball takes over the screen; `screen` is empty after the move.
        ball.addChild(std::move(screen));
    }
    ball.setTransformMatrix(translation(kBillboardPosition));
    return ball;
}

std::shared_ptr<TextureMaterial> endScreenMaterial(const std::shared_ptr<Shader>& shader,
                                                   std::shared_ptr<Texture> texture)
{
    // Both end screens, and each picture swapped in later, get their material here, so they are
    // lit alike.
    return std::make_shared<TextureMaterial>(shader, glm::vec3(0.5f), 2.0f, std::move(texture));
}

// The picture is shown on a cube with edges of 15 units, not on a flat rectangle.
Geometry endScreen(std::shared_ptr<TextureMaterial> material)
{
    return Geometry(glm::mat4(1.0f), createCubeGeometry(15.0f, 15.0f, 15.0f), std::move(material));
}

// Makes `screen` show `picture` through a texture and material of its own, unless it shows it
// already (`shown` names what it shows).
void showPicture(const std::string& picture, std::string& shown, const std::shared_ptr<Shader>& shader,
                 std::shared_ptr<Texture>& texture, std::shared_ptr<TextureMaterial>& material, Geometry& screen)
{
    if (picture == shown) {
        return;
    }
    // The new picture needs the whole chain again: the material is made for one texture and the
    // cube for one material.
    texture = std::make_shared<Texture>(picture);
    material = endScreenMaterial(shader, texture);
    screen = endScreen(material);
    // Set last: if loading throws, `shown` still names the old picture and the next call tries
    // again.
    shown = picture;
}

std::vector<std::shared_ptr<MeteorNode>> makeMeteors(PhysicsWorld& physics, const std::shared_ptr<Shader>& shader,
                                                     const std::shared_ptr<Shader>& outlineShader)
{
    // The meteors share one model and one pair of pictures: read once, not twenty times.
    AssetCache assets;
    std::vector<std::shared_ptr<MeteorNode>> meteors;
    for (const MeteorPlacement& m : kMeteorPlacements) {
        // The order of kMeteorPlacements becomes the order of the list, and through nodeList the
        // order of the meteors in the frame loop. The cache lasts only for this call, so a
        // meteor's later restart has to do without it.
        meteors.push_back(MeteorNode::create(m.name, m.position, m.velocity, *physics.physics(), *physics.scene(),
                                             *physics.cooking(), assets, shader, outlineShader));
    }
    return meteors;
}

// Copies the shared pointers, so each node here has a second owner besides its own member of
// Level.
std::vector<std::shared_ptr<SceneNode>> nodeList(const std::shared_ptr<CameraNode>& camera,
                                                 const std::vector<std::shared_ptr<MeteorNode>>& meteors,
                                                 const std::shared_ptr<TunnelNode>& tunnel,
                                                 const std::shared_ptr<PlayerNode>& ship)
{
    std::vector<std::shared_ptr<SceneNode>> nodes{camera};
    nodes.insert(nodes.end(), meteors.begin(), meteors.end());
    nodes.push_back(tunnel);
    nodes.push_back(ship);
    return nodes;
}

std::map<std::string, std::shared_ptr<MeteorNode>> byName(const std::vector<std::shared_ptr<MeteorNode>>& meteors)
{
    std::map<std::string, std::shared_ptr<MeteorNode>> map;
    for (const std::shared_ptr<MeteorNode>& meteor : meteors) {
        // emplace keeps the first of two meteors with the same name, and the second could not be
        // looked up. The names in kMeteorPlacements therefore have to differ.
        map.emplace(meteor->getName(), meteor);
    }
    return map;
}

// The text program with its window-pixel projection, set once for the whole run.
Shader makeTextShader(int width, int height)
{
    Shader shader("freetype.vert", "freetype.frag");
    // OpenGL sets uniforms on the program in use, so use() comes before setUniform.
    shader.use();
    shader.setUniform("projection", textProjection(width, height));
    return shader;
}

}  // namespace

std::string endScreenPicture(const std::string& language, const std::string& picture)
{
    // Without a language there is no folder to look in, and the path would begin with a slash.
    if (language.empty()) {
        return picture;
    }
    const std::string translated = language + "/" + picture;
    std::error_code error;
    // The check is made on the full path, but the result stays relative to kTextureFolder like
    // `picture` itself. With an error code passed in, a missing folder or a failed look-up counts
    // as "no such file" and gives the English picture instead of an exception.
    return std::filesystem::is_regular_file(platformPath(kTextureFolder + translated), error) ? translated : picture;
}

// Members are initialized in the order Level.h declares them, whatever the order written here.
// Moving a declaration can therefore hand an unmade object to a later one: the billboard needs its
// two materials, sceneNodes needs camera, meteors, tunnel and ship, and textRenderer needs
// textShader. The casts in the camera's aspect ratio avoid integer division, which would turn 1280
// by 720 into 1 instead of 1.78.
Level::Level(const Settings& settings, PhysicsWorld& physics, ContactReportCallback& contactReport)
    : textureShader(std::make_shared<Shader>("texture.vert", "texture.frag")),
      celShader(std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag")),
      normalTextureShader(std::make_shared<Shader>("normalTexture.vert", "normalTexture.frag")),
      videoTexture(std::make_shared<VideoTexture>("assets\\textures\\cats.mp4")),
      noiseTexture(createNoiseTexture()),
      billboardBaseMaterial(
          std::make_shared<TextureMaterial>(textureShader, glm::vec3(0.05f, 0.9f, 0.05f), 1.0f, noiseTexture)),
      billboardScreenMaterial(
          std::make_shared<TextureMaterial>(textureShader, glm::vec3(0.5f, 0.9f, 0.1f), 12.0f,
                                            videoTexture->texture())),
      billboard(makeBillboard(billboardBaseMaterial, billboardScreenMaterial)),
      skyBox(std::make_shared<SkyBox>()),
      gameOverTexture(std::make_shared<Texture>(std::string(kGameOverPicture))),
      winTexture(std::make_shared<Texture>(std::string(kWinPicture))),
      gameOverMaterial(endScreenMaterial(textureShader, gameOverTexture)),
      winMaterial(endScreenMaterial(textureShader, winTexture)),
      gameOverScreen(endScreen(gameOverMaterial)),
      winScreen(endScreen(winMaterial)),
      tunnel(std::make_shared<TunnelNode>(glm::vec3(0.0f), *physics.physics(), *physics.scene(), *physics.cooking(),
                                          textureShader)),
      camera(std::make_shared<CameraNode>(glm::vec3(-12.0f, 0.0f, 0.0f), 0.0f, 0.0f,
                                          static_cast<float>(settings.width) / static_cast<float>(settings.height),
                                          settings.nearPlane, settings.farPlane)),
      ship(std::make_shared<PlayerNode>(kShipStart, 90.0f, 0.0f, 0.0f, *physics.scene(), &contactReport,
                                        normalTextureShader, celShader)),
      frustum(std::make_shared<Frustum>()),
      meteors(makeMeteors(physics, normalTextureShader, celShader)),
      pointLight{true, glm::vec3(0.8f * settings.brightnessMultiplier), glm::vec3(500.0f, 0.0f, -50.0f),
                 glm::vec3(1.0f, 0.0f, 0.0f)},
      // Black: its direction never changes a lit colour.
      directionalLight{true, glm::vec3(0.0f), glm::vec3(0.0f, -1.0f, 0.0f)},
      sceneNodes(nodeList(camera, meteors, tunnel, ship)),
      meteorsByName(byName(meteors)),
      goal(addGoalTrigger(*physics.physics(), *physics.scene())),
      textShader(makeTextShader(settings.width, settings.height)),
      textRenderer(textShader, settings.width, settings.height),
      band(),
      particleDrawProgram("particles.vert", "particles.frag", "particles.geom"),
      particleComputeProgram(std::string("particles.comp"))
{
    camera->setParent(ship);
    // Needs both particle programs built, so it waits for the constructor's body.
    ParticleRenderer::lookUpUniforms(particleComputeProgram, particleDrawProgram);
}

void Level::startNewRun(PhysicsScene& scene)
{
    for (const std::shared_ptr<MeteorNode>& meteor : meteors) {
        meteor->restart(scene);
    }
    ship->restart(scene);
    camera->restart();
    // Set again after the camera's restart, so that a run begins with the camera on the ship
    // whatever its parent was before.
    camera->setParent(ship);
    videoTexture->rewind();
}

// Each picture is looked up from its English name, not from the one shown now, so going from "de"
// to "fr" never builds on the German path. The two are chosen separately: a language with only one
// of them lettered gets the other in English.
void Level::showEndScreensIn(const std::string& language)
{
    showPicture(endScreenPicture(language, kGameOverPicture), gameOverPicture, textureShader, gameOverTexture,
                gameOverMaterial, gameOverScreen);
    showPicture(endScreenPicture(language, kWinPicture), winPicture, textureShader, winTexture, winMaterial,
                winScreen);
}

Level::~Level()
{
    // These two containers share ownership of the meteors. While they held on, pop_back below
    // would destroy nothing, and the order would be left to the containers.
    meteorsByName.clear();
    sceneNodes.clear();
    // Emptied by hand from the back, because the language does not fix the order in which a vector
    // destroys its elements. The other members follow after this body.
    while (!meteors.empty()) {
        meteors.pop_back();
    }
}

}  // namespace qel
