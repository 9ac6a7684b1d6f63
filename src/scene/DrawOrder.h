// DrawOrder: the order the frame draws the scene nodes in: the level's own, with the meteors
// nearest to the camera first and the tube, which encloses the rest, last, so that what they
// hide fails the depth test before it is shaded. The nodes stay owned by the level.
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace qel {

class SceneNode;

// `nodes` in drawing order: the nodes for which `enclosing` is true go to the end, in their
// order; of the others, every node for which `sortable` is false keeps its place among them, and
// the places of the sortable ones are filled with them in order of their world position's
// distance from `eye`, nearest first (equal distances keep their order). Opaque and
// depth-tested, the nodes make the same picture in any order.
std::vector<SceneNode*> drawOrder(const std::vector<std::shared_ptr<SceneNode>>& nodes, const glm::vec3& eye,
                                  const std::function<bool(const SceneNode&)>& sortable,
                                  const std::function<bool(const SceneNode&)>& enclosing);

}  // namespace qel
