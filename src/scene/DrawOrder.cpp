/*
 * Copies the level's order as raw pointers while noting which slots hold sortable nodes, refills
 * those slots nearest first, then moves the enclosing nodes to the end.
 */
#include "scene/DrawOrder.h"

#include "scene/SceneNode.h"

#include <algorithm>

namespace qel {

std::vector<SceneNode*> drawOrder(const std::vector<std::shared_ptr<SceneNode>>& nodes, const glm::vec3& eye,
                                  const std::function<bool(const SceneNode&)>& sortable,
                                  const std::function<bool(const SceneNode&)>& enclosing)
{
    std::vector<SceneNode*> order;
    std::vector<std::size_t> places;
    std::vector<std::pair<float, SceneNode*>> sorted;
    for (const std::shared_ptr<SceneNode>& node : nodes) {
        if (sortable(*node)) {
            const glm::vec3 offset = node->getWorldPosition() - eye;
            places.push_back(order.size());
            // Squared distances sort the same as distances and need no square root.
            sorted.emplace_back(glm::dot(offset, offset), node.get());
        }
        order.push_back(node.get());
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Both lists have the same length and places ascends: slots 1 and 3 at squared distances 9 and
    // 4 exchange their nodes.
    for (std::size_t i = 0; i < places.size(); ++i) {
        order[places[i]] = sorted[i].second;
    }
    std::stable_partition(order.begin(), order.end(), [&](const SceneNode* node) { return !enclosing(*node); });
    return order;
}

}  // namespace qel
