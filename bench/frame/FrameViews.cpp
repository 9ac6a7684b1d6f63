#include "frame/FrameViews.h"

#include "app/Game.h"
#include "game/Controls.h"
#include "physics/ControllerHitReport.h"
#include "scene/Transforms.h"
#include "support/BenchGame.h"

namespace qel::bench {

namespace {

// Free movement: without keys held the ship stays where it is and so does the chase camera.
// Nobody is at the mouse either: the first game on a freshly started X server reads a pointer
// motion, which would turn the ship, and the chase camera with it, away from the view.
void holdShipStill()
{
    if (controls().playMode() != PlayMode::FreeMovement) {
        controls().setPlayMode('i');
    }
    controls().mouseSensitivity = 0.0f;
}

void chaseCamera(Game& /*game*/)
{
    holdShipStill();
}

// The camera leaves the ship (as the debug camera does, but stays put): outside the tube near
// its entrance, looking along it to the billboard beside the far end. The near wall's outer
// side faces away and is culled, so the meteors inside show through it.
void overview(Game& game)
{
    holdShipStill();
    CameraNode& camera = *game.getLevel().camera;
    camera.setParent(nullptr);
    camera.setDebugMode(true);
    camera.setPosition({-2.6f, 2.4f, 44.0f});
    camera.setYaw(90.4f);
    camera.setPitch(-1.0f);
}

const std::vector<FrameView> kViews = {
    {"overview",
     "camera beside the tube entrance looking along it: sky, tube from outside, the meteors "
     "through the culled near wall, the billboard beside the far end",
     overview, {-2.0f, 1.6f, 37.0f}},
    {"chase", "chase camera behind the ship at the start: inside the tube, meteors ahead", chaseCamera,
     {0.8f, -0.6f, 48.0f}},
};

}  // namespace

const std::vector<FrameView>& frameViews()
{
    return kViews;
}

MeteorNode* meteorInView(Level& level)
{
    level.frustum->update(level.camera->getViewProjectionMatrix());
    for (const auto& meteor : level.meteors) {
        if (level.frustum->sphereInFrustum(meteor->getWorldPosition(), meteor->getRadius())) {
            return meteor.get();
        }
    }
    return level.meteors.front().get();
}

Ghost parkedGhost(const FrameView& view)
{
    Ghost ghost;
    ghost.playerName = "bench";
    ghost.milliseconds = 20000;
    const glm::quat intoTheTube = glm::normalize(glm::quat_cast(eulerRotationDegrees(90.0f, 0.0f, 0.0f)));
    ghost.poses.push_back({0.0f, view.ghostPosition, intoTheTube});
    return ghost;
}

bool hitMeteorInView(BenchGame& bench)
{
    MeteorNode* meteor = meteorInView(bench.level());
    if (meteor == nullptr || meteor->getBody() == nullptr) {
        return false;
    }
    ControllerShapeHit hit;
    hit.body = meteor->getBody();
    bench.contactReport().onShapeHit(hit);
    return true;
}

const FrameView* findFrameView(const std::string& name)
{
    for (const FrameView& view : kViews) {
        if (name == view.name) {
            return &view;
        }
    }
    return nullptr;
}

}  // namespace qel::bench
