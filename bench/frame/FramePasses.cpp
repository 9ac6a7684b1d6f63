/*
 * Plays one frame of the game's scene step by step, waiting for the renderer after each pass so
 * that its wall and processor time can be told apart from its neighbours'. A clock local to the
 * frame keeps the last mark, and each mark books everything since then to the pass it names, so
 * the marks must follow the work in drawing order. The particle burst outlives a single call and
 * is replaced at a fixed interval of frames.
 */
#include "frame/FramePasses.h"

#include "app/Game.h"
#include "effects/Hud.h"
#include "frame/FrameViews.h"
#include "game/Controls.h"
#include "render/SceneLighting.h"
#include "scene/DrawOrder.h"
#include "support/Clocks.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <optional>

namespace qel::bench {

namespace {

// Indexed by the value of Pass, so the order here must match that enum.
const char* const kPassNames[kPassCount] = {
    "clear", "video upload", "billboard (ball and screens)", "meteors and their outlines",
    "ship and its outline", "tube", "sky box", "particle burst (200 sparks)", "HUD text (hearts, task line)",
    "events and buffer swap",
};

// Waits for the renderer and books the time since the last mark to `pass`.
class PassClock {
public:
    explicit PassClock(PassTimes& times) : times_(times)
    {
        // Work queued earlier, such as setting up a new burst, is finished here and not booked to
        // the first pass.
        glFinish();
        lastWall_ = monotonicSeconds();
        lastProcessor_ = processorSeconds();
    }
    void mark(Pass pass)
    {
        glFinish();
        const double wall = monotonicSeconds();
        const double processor = processorSeconds();
        const auto index = static_cast<std::size_t>(pass);
        // Adds instead of assigning, so a pass marked twice in a frame gets the sum; 0.002 s
        // becomes 2 ms.
        times_.wall[index] += (wall - lastWall_) * 1000.0;
        times_.processor[index] += (processor - lastProcessor_) * 1000.0;
        lastWall_ = wall;
        lastProcessor_ = processor;
    }

private:
    PassTimes& times_;
    double lastWall_;
    double lastProcessor_;
};

}  // namespace

const char* passName(Pass pass)
{
    return kPassNames[static_cast<std::size_t>(pass)];
}

FramePasses::FramePasses(BenchGame& game, int burstFrames) : game_(game), burstFrames_(burstFrames) {}

PassTimes FramePasses::run(float dt)
{
    Level& level = game_.level();
    const Switches& switches = controls().switches;
    // With burstFrames_ at 180, a new burst starts when frame_ is 0, 180, 360; it must not be 0.
    if (frame_++ % burstFrames_ == 0) {
        burst_ = std::make_unique<ParticleRenderer>(level.particleComputeProgram, level.particleDrawProgram);
    }
    PassTimes times{};
    PassClock clock(times);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Shader* shader : {level.textureShader.get(), level.normalTextureShader.get()}) {
        setSceneUniforms(*shader, *level.camera, level.directionalLight, level.pointLight,
                         switches.normalMappingEnabled);
    }
    clock.mark(Pass::Clear);
    level.videoTexture->updateVideoFrame();
    clock.mark(Pass::VideoUpload);
    glDisable(GL_BLEND);
    level.billboard.draw(glm::mat4(1.0f));
    clock.mark(Pass::Billboard);

    const glm::mat4 viewProjection = level.camera->getViewProjectionMatrix();
    level.frustum->update(viewProjection);
    const auto isMeteor = [](const SceneNode& node) { return dynamic_cast<const MeteorNode*>(&node) != nullptr; };
    const auto isTube = [&level](const SceneNode& node) { return &node == level.tunnel.get(); };
    // A run of nodes of one kind is one pass: the renderer is waited for when the kind changes.
    std::optional<Pass> nodePass;
    // Sorting and culling count towards the first visible node's pass, or towards the sky box if
    // no node is visible.
    for (SceneNode* node : drawOrder(level.sceneNodes, level.camera->getWorldPosition(), isMeteor, isTube)) {
        if (node == level.camera.get() ||
            !level.frustum->sphereInFrustum(node->getWorldPosition(), node->getRadius())) {
            continue;
        }
        const Pass pass = node == level.tunnel.get() ? Pass::Tube : node == level.ship.get() ? Pass::Ship : Pass::Meteors;
        if (nodePass && *nodePass != pass) {
            clock.mark(*nodePass);
        }
        nodePass = pass;
        node->draw();
        node->drawOutline(viewProjection);
    }
    // The loop marks a pass only when the kind changes, so the last run is still open here. Kinds
    // with no visible node keep 0.
    if (nodePass) {
        clock.mark(*nodePass);
    }
    glEnable(GL_BLEND);
    level.skyBox->draw(level.camera->getSkyViewProjectionMatrix());
    clock.mark(Pass::Sky);

    meteorInView(level)->drawParticles(*burst_, dt, viewProjection);
    clock.mark(Pass::Particles);
    level.textRenderer.drawLivesAndClock(5, "21.31");
    level.textRenderer.drawMessage(kTaskMessage);
    clock.mark(Pass::Text);
    glfwPollEvents();
    glfwSwapBuffers(game_.window());
    clock.mark(Pass::Swap);
    return times;
}

}  // namespace qel::bench
