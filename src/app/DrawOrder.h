// DrawOrder: the order the frame draws the scene nodes in. The level's own order, except that
// the nodes it marks as sortable (the meteors) take their places nearest to the camera first.
// Opaque and depth-tested, they make the same picture in any order; nearest first, what they
// hide fails the depth test before it is shaded, which is most of a frame's cost on a
// software renderer. The nodes stay owned by the level.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace qel {

class SceneNode;

// `nodes` in drawing order: every node for which `sortable` is false keeps its place; the
// places of the sortable ones are filled with them in order of their world position's distance
// from `eye`, nearest first (equal distances keep their order).
std::vector<SceneNode*> drawOrder(const std::vector<std::shared_ptr<SceneNode>>& nodes, const glm::vec3& eye,
                                  const std::function<bool(const SceneNode&)>& sortable);

}  // namespace qel
