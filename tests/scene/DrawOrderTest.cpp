// The frame's drawing order: the meteors' places filled nearest to the camera first, the tube
// last, every other node where the level put it.
#include "scene/DrawOrder.h"
#include "scene/SceneNode.h"
#include "scene/Transforms.h"

#include <gtest/gtest.h>

#include <string>

namespace qel {
namespace {

// A node that is only a name and a place.
class PlacedNode : public SceneNode {
public:
    PlacedNode(std::string name, glm::vec3 at, bool meteor) : name(std::move(name)), meteor(meteor)
    {
        position = at;
    }
    void update(float, const InputState&) override {}
    void draw() override {}
    void drawOutline(glm::mat4) override {}
    void drawParticles(ParticleRenderer&, float, glm::mat4) override {}
    glm::mat4 getModelMatrix() const override { return translation(position); }

    const std::string name;
    const bool meteor;
};

std::string names(const std::vector<SceneNode*>& order)
{
    std::string text;
    for (SceneNode* node : order) {
        text += static_cast<PlacedNode*>(node)->name + " ";
    }
    return text;
}

TEST(DrawOrder, MeteorsTakeTheirPlacesNearestFirstTheTubeGoesLastAndTheOtherNodesKeepTheirs)
{
    // As the level lists them: camera, meteors, tube, ship; and one meteor after the ship.
    const std::vector<std::shared_ptr<SceneNode>> nodes = {
        std::make_shared<PlacedNode>("camera", glm::vec3(0, 0, 65), false),
        std::make_shared<PlacedNode>("m1", glm::vec3(0, 0, 1), true),
        std::make_shared<PlacedNode>("m2", glm::vec3(0, 0, 50), true),
        std::make_shared<PlacedNode>("m3", glm::vec3(1, 0, 20), true),
        std::make_shared<PlacedNode>("m4", glm::vec3(-1, 0, 20), true),  // as far as m3
        std::make_shared<PlacedNode>("tube", glm::vec3(0, 0, 0), false),
        std::make_shared<PlacedNode>("ship", glm::vec3(0, 0, 53), false),
        std::make_shared<PlacedNode>("m5", glm::vec3(0, 0, 60), true),
    };
    const auto isMeteor = [](const SceneNode& node) { return static_cast<const PlacedNode&>(node).meteor; };
    const auto isTube = [](const SceneNode& node) { return static_cast<const PlacedNode&>(node).name == "tube"; };
    const auto none = [](const SceneNode&) { return false; };

    EXPECT_EQ(names(drawOrder(nodes, {0, 0, 65}, isMeteor, isTube)), "camera m5 m2 m3 m4 ship m1 tube ");
    EXPECT_EQ(names(drawOrder(nodes, {0, 0, -10}, isMeteor, isTube)), "camera m1 m3 m4 m2 ship m5 tube ");
    EXPECT_EQ(names(drawOrder(nodes, {0, 0, 65}, isMeteor, none)), "camera m5 m2 m3 m4 tube ship m1 ");
    EXPECT_EQ(names(drawOrder(nodes, {0, 0, 0}, none, none)), "camera m1 m2 m3 m4 tube ship m5 ");
}

}  // namespace
}  // namespace qel
