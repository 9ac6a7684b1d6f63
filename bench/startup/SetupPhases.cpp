/*
 * Rebuilds the start-up as a table of small pieces and times each one. runSetupPhases walks the
 * table in order and hands every piece the same Kept, through which earlier pieces pass settings,
 * shaders, textures and models to later ones, so the rows cannot be reordered freely.
 * timeWholeLevel is the counterpart: it builds the real Game once and times only that.
 */
#include "startup/SetupPhases.h"

#include "app/Game.h"
#include "audio/GameSounds.h"
#include "effects/Hud.h"
#include "effects/NoiseTexture.h"
#include "effects/SkyBox.h"
#include "effects/TextRenderer.h"
#include "effects/VideoTexture.h"
#include "game/PhysicsWorld.h"
#include "render/AssetCache.h"
#include "render/ModelLoader.h"
#include "render/NormalTextureMaterial.h"
#include "render/Shapes.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "scene/ContactReportCallback.h"
#include "scene/TunnelNode.h"
#include "support/BenchWindow.h"
#include "support/Clocks.h"
#include "support/TempDirectory.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <functional>
#include <memory>

namespace qel::bench {

namespace {

// Sets the length of the meteor loops below and with it the sizes of meteorModels and
// meteorTextures. The piece labels spell their counts out as text and have to be changed along
// with it.
constexpr int kMeteorCount = 20;

// What the pieces make and the level would keep.
struct Kept {
    PhysicsWorld physics;
    ContactReportCallback contactReport;
    Settings settings;
    // A shared_ptr<void> made from a typed one still deletes through the original type, so one
    // list can hold shaders, meshes and sounds alike.
    std::vector<std::shared_ptr<void>> objects;
    std::shared_ptr<Shader> textureShader;
    std::shared_ptr<Shader> normalTextureShader;
    // The noise texture, once its piece has run. Every plainMaterial uses it, for the tube and the
    // ship too, although other pieces load their own textures.
    std::shared_ptr<Texture> anyTexture;
    GeometryData shipModel;
    std::vector<GeometryData> meteorModels;
    std::vector<std::shared_ptr<Texture>> meteorTextures;
    // One cache serves both the meteor texture piece and the meteor model piece, so repeated
    // requests for a file go to the same object.
    AssetCache meteorAssets;

    // Returns the pointer it has just stored, so a call can sit inside an assignment or an
    // argument while the object stays alive as long as Kept does.
    template <typename T>
    std::shared_ptr<T> keep(std::shared_ptr<T> object)
    {
        objects.push_back(object);
        return object;
    }
};

// One row of the table: the phase groups times and may repeat, the piece tells rows of a phase
// apart, and run does the work on the shared Kept.
struct Piece {
    const char* phase;
    const char* piece;
    std::function<void(Kept&)> run;
};

// Call it only after the shaders and noise pieces: textureShader and anyTexture are null until
// those have run. Each call makes a new material.
std::shared_ptr<TextureMaterial> plainMaterial(Kept& kept)
{
    return kept.keep(std::make_shared<TextureMaterial>(kept.textureShader, glm::vec3(0.5f), 2.0f, kept.anyTexture));
}

// The mesh gets an identity matrix; nothing here draws it, so its place does not matter.
void keepMesh(Kept& kept, const GeometryData& data, std::shared_ptr<Material> material)
{
    kept.keep(std::make_shared<Geometry>(glm::mat4(1.0f), data, std::move(material)));
}

// The level's pieces in its creation order (Level.cpp, and the node constructors for the
// tube, the ship and the meteors).
const std::vector<Piece>& pieces()
{
    // Built on the first call, which runSetupPhases makes before it first reads the clock, so
    // making the table is in no piece's time.
    static const std::vector<Piece> list = {
        {"physics", "physics world and scene",
         [](Kept& k) {
             k.physics.createCore();
             k.physics.createScene(k.contactReport);
         }},
        {"settings", "settings.ini", [](Kept& k) { loadSettings(kSettingsPath, k.settings); }},
        {"window", "window, context, entry points, default program", [](Kept& k) { openBenchWindow(k.settings); }},
        {"shaders", "object programs (texture, outline, normal-mapped)",
         [](Kept& k) {
             // This program and the normal-mapped one are also stored by name, because later
             // pieces build materials from them; the outline program is only made and kept alive.
             k.textureShader = k.keep(std::make_shared<Shader>("texture.vert", "texture.frag"));
             k.keep(std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag"));
             k.normalTextureShader = k.keep(std::make_shared<Shader>("normalTexture.vert", "normalTexture.frag"));
         }},
        {"video open", "cats.mp4",
         [](Kept& k) { k.keep(std::make_shared<VideoTexture>("assets\\textures\\cats.mp4")); }},
        {"noise", "billboard noise texture", [](Kept& k) { k.anyTexture = k.keep(createNoiseTexture()); }},
        {"meshes", "billboard ball and screens",
         [](Kept& k) {
             keepMesh(k, createSphereGeometry(64, 32, 2.0f), plainMaterial(k));
             keepMesh(k, createRectGeometry(10.0f, 5.0f), plainMaterial(k));
             keepMesh(k, createRectGeometry(10.0f, 5.0f), plainMaterial(k));
         }},
        {"sky box", "six JPEG faces and the sky program", [](Kept& k) { k.keep(std::make_shared<SkyBox>()); }},
        {"textures", "end screens (2 DDS, 512)",
         [](Kept& k) {
             k.keep(std::make_shared<Texture>(std::string("game-over.dds")));
             k.keep(std::make_shared<Texture>(std::string("win-cat.dds")));
         }},
        {"meshes", "end-screen boxes",
         [](Kept& k) {
             keepMesh(k, createCubeGeometry(15.0f, 15.0f, 15.0f), plainMaterial(k));
             keepMesh(k, createCubeGeometry(15.0f, 15.0f, 15.0f), plainMaterial(k));
         }},
        {"textures", "tube (PNG)",
         [](Kept& k) { k.keep(std::make_shared<Texture>(kImageFile, "assets\\textures\\tunnel.png")); }},
        {"meshes", "tube",
         [](Kept& k) {
             keepMesh(k, createCylinderGeometry(TunnelNode::kSegments, TunnelNode::kLength, TunnelNode::kRadius),
                      plainMaterial(k));
         }},
        {"cooking", "tube triangle mesh and body",
         [](Kept& k) {
             // The cylinder is computed again here, so this piece's time holds that work besides
             // the cooking and the body.
             const GeometryData tube =
                 createCylinderGeometry(TunnelNode::kSegments, TunnelNode::kLength, TunnelNode::kRadius);
             auto mesh = k.physics.cooking()->cookTriangleMesh(tube.positions, tube.indices);
             k.physics.scene()->addBody(k.physics.physics()->createStatic(Pose{}, mesh, PhysicsMaterial{0.5f, 0.5f, 0.5f}));
         }},
        {"textures", "ship colour and normal map (2 DDS, 1024)",
         [](Kept& k) {
             k.keep(std::make_shared<Texture>(std::string("ship\\s_1024_C.dds")));
             k.keep(std::make_shared<Texture>(std::string("ship\\s_1024_N.dds")));
         }},
        {"models", "ship", [](Kept& k) { k.shipModel = loadModel("Objects\\shipA_OBJ.obj"); }},
        {"meshes", "ship", [](Kept& k) { keepMesh(k, k.shipModel, plainMaterial(k)); }},
        {"textures", "meteors: colour and normal map each (2 DDS read, 38 filled from their levels)",
         [](Kept& k) {
             for (int i = 0; i < kMeteorCount; ++i) {
                 // Colour maps land at even places and normal maps at odd ones, and the mesh piece
                 // relies on it: meteor 3 finds its pair at 6 and 7.
                 k.meteorTextures.push_back(k.keep(k.meteorAssets.ddsTexture("meteor\\Meteor_d.dds")));
                 k.meteorTextures.push_back(k.keep(k.meteorAssets.ddsTexture("meteor\\Meteor_n.dds")));
             }
         }},
        {"models", "meteors: one import, 20 copies",
         [](Kept& k) {
             for (int i = 0; i < kMeteorCount; ++i) {
                 k.meteorModels.push_back(k.meteorAssets.model("Objects\\Meteor.obj"));
             }
         }},
        {"meshes", "meteors (20)",
         [](Kept& k) {
             for (int i = 0; i < kMeteorCount; ++i) {
                 // Needs the meteor texture and model pieces to have run, since it indexes
                 // straight into the lists they filled.
                 keepMesh(k, k.meteorModels[i],
                          std::make_shared<NormalTextureMaterial>(k.normalTextureShader, glm::vec3(0.5f), 12.0f,
                                                                  k.meteorTextures[2 * i], k.meteorTextures[2 * i + 1]));
             }
         }},
        {"cooking", "meteor hulls and bodies (20)",
         [](Kept& k) {
             for (int i = 0; i < kMeteorCount; ++i) {
                 auto hull = k.physics.cooking()->cookConvexHull(k.meteorModels[i].positions);
                 // Spreads the bodies along z, four units apart: meteor 0 at -40, meteor 10 at 0,
                 // meteor 19 at 36.
                 const Pose pose{glm::vec3(0.0f, 0.0f, 4.0f * static_cast<float>(i) - 40.0f)};
                 k.physics.scene()->addBody(
                     k.physics.physics()->createDynamic(pose, hull, PhysicsMaterial{0.5f, 0.5f, 0.5f}, 1.0f));
             }
         }},
        {"fonts", "text program, both fonts rasterised",
         [](Kept& k) {
             Shader text("freetype.vert", "freetype.frag");
             text.use();
             // Width and height come from the settings piece, and the renderer below is given the
             // same size.
             text.setUniform("projection", textProjection(k.settings.width, k.settings.height));
             k.keep(std::make_shared<TextRenderer>(text, k.settings.width, k.settings.height));
         }},
        {"shaders", "particle programs (draw, compute)",
         [](Kept& k) {
             k.keep(std::make_shared<Shader>("particles.vert", "particles.frag", "particles.geom"));
             k.keep(std::make_shared<Shader>(std::string("particles.comp")));
         }},
        {"sound", "audio device and the game's sounds (none without a device)",
         [](Kept& k) { k.keep(std::make_shared<GameSounds>(k.settings.soundVolume)); }},
    };
    return list;
}

}  // namespace

std::vector<PhaseTime> runSetupPhases()
{
    // Holds what the pieces made until the function returns, so the freeing of kept objects is in
    // no piece's time.
    Kept kept;
    std::vector<PhaseTime> times;
    for (const Piece& piece : pieces()) {
        const double start = monotonicSeconds();
        piece.run(kept);
        // The physics and settings pieces run before there is a window. Without a current context
        // a GL call is not allowed, so glFinish waits until the window piece has made one.
        if (glfwGetCurrentContext() != nullptr) {
            glFinish();
        }
        times.push_back({piece.phase, piece.piece, (monotonicSeconds() - start) * 1000.0});
    }
    return times;
}

double timeWholeLevel()
{
    PhysicsWorld physics;
    physics.createCore();
    ContactReportCallback contactReport;
    physics.createScene(contactReport);
    const Settings settings = runDirectorySettings();
    GLFWwindow* window = openBenchWindow(settings);
    // A fresh records folder: no best times or ghost of another game's.
    const test::TempDirectory records;
    // The clock starts after physics, settings, window and records folder are ready, so the figure
    // covers the Game's constructor and the GL work it queued.
    const double start = monotonicSeconds();
    double ms = 0.0;
    {
        // The inner scope ends the Game while the physics, the contact report and the records
        // folder it was given still exist. Its destruction comes after the time is taken and is
        // not counted.
        Game game(window, settings, physics, contactReport, records.path());
        glFinish();
        ms = (monotonicSeconds() - start) * 1000.0;
    }
    return ms;
}

}  // namespace qel::bench
