// Level: every object of the game's one level, made once in a fixed order and kept until the
// game ends. The members are declared in creation order, so they are released in reverse.
// Shaders, textures and materials are shared; each node owns its mesh; the bodies belong to
// the physics scene, which outlives the level.
#pragma once

#include "effects/BandRenderer.h"
#include "effects/SkyBox.h"
#include "effects/TextRenderer.h"
#include "effects/VideoTexture.h"
#include "render/Frustum.h"
#include "render/Geometry.h"
#include "render/Lights.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "scene/CameraNode.h"
#include "scene/MeteorNode.h"
#include "scene/PlayerNode.h"
#include "scene/TunnelNode.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qel {

class ContactReportCallback;
class PhysicsScene;
class PhysicsWorld;
struct Settings;

// The end screens' pictures, relative to kTextureFolder: the English ones, and the same lettered in
// another language in a folder named after it ("de/game-over.dds").
inline constexpr const char* kGameOverPicture = "game-over.dds";
inline constexpr const char* kWinPicture = "win-cat.dds";

// The end-screen picture `picture` for `language` (a code such as "de"), relative to
// kTextureFolder: the one lettered in that language where the working directory holds it, the
// English one otherwise (for "en", an unknown code, or a language without its own pictures).
std::string endScreenPicture(const std::string& language, const std::string& picture);

class Level {
public:
    Level(const Settings& settings, PhysicsWorld& physics, ContactReportCallback& contactReport);
    // Releases the meteors from the last to the first, then the rest in reverse creation order.
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Puts everything of the level that a run moves back where the level was made: the
    // meteors (not destroyed, their bodies at their starts with their start velocities), the
    // ship and its box, the camera behind the ship, the video at its first picture. Reads no
    // file: what the level loaded stays as it is.
    void startNewRun(PhysicsScene& scene);

    // The end screens show their pictures lettered in `language` from now on (endScreenPicture
    // chooses each file): for a change of language while the game runs. A picture that stays
    // the same file is not read again. The level is made with the English pictures.
    void showEndScreensIn(const std::string& language);

    std::shared_ptr<Shader> textureShader;
    std::shared_ptr<Shader> celShader;  // the outline pass
    std::shared_ptr<Shader> normalTextureShader;
    std::shared_ptr<VideoTexture> videoTexture;  // the cat video on the billboard's screens
    std::shared_ptr<Texture> noiseTexture;  // the billboard ball's two-colour pattern
    std::shared_ptr<TextureMaterial> billboardBaseMaterial;
    std::shared_ptr<TextureMaterial> billboardScreenMaterial;
    Geometry billboard;  // the ball, with the two video screens as children; a run turns it
    std::shared_ptr<SkyBox> skyBox;
    std::shared_ptr<Texture> gameOverTexture;
    std::shared_ptr<Texture> winTexture;
    std::shared_ptr<TextureMaterial> gameOverMaterial;
    std::shared_ptr<TextureMaterial> winMaterial;
    Geometry gameOverScreen;
    Geometry winScreen;
    std::string gameOverPicture = kGameOverPicture;  // the files the end screens show now
    std::string winPicture = kWinPicture;
    std::shared_ptr<TunnelNode> tunnel;
    std::shared_ptr<CameraNode> camera;  // rides behind the ship
    std::shared_ptr<PlayerNode> ship;
    std::shared_ptr<Frustum> frustum;
    std::vector<std::shared_ptr<MeteorNode>> meteors;  // "Meteor1" first
    PointLight pointLight;
    DirectionalLight directionalLight;
    // What the frame loop updates and draws, in order: camera, the meteors, tunnel, ship.
    std::vector<std::shared_ptr<SceneNode>> sceneNodes;
    std::map<std::string, std::shared_ptr<MeteorNode>> meteorsByName;
    RigidBody* goal;  // the goal trigger beyond the tube's far end, owned by the physics scene
    Shader textShader;  // its "projection" is set once, before the text renderer is made
    TextRenderer textRenderer;
    BandRenderer band;  // the end screens' dark band under their lines
    Shader particleDrawProgram;
    Shader particleComputeProgram;
};

}  // namespace qel
