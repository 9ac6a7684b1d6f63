/*
 * Scans the vertices for the one farthest from the model's origin, which need not be its centre.
 */
#include "scene/MeshRadius.h"

namespace qel {

float meshRadius(const GeometryData& data)
{
    float radius = 0.0f;
    for (const glm::vec3& p : data.positions) {
        const float distance = glm::length(p);
        if (distance > radius) {
            radius = distance;
        }
    }
    return radius;
}

}  // namespace qel
