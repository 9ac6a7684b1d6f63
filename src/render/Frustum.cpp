/*
 * Keeps the six inward-facing planes of the last update(), which the sphere test reads; a changed
 * matrix needs another update().
 */
#include "render/Frustum.h"

#include <cmath>

namespace qel {

namespace {

// Row r of a column-major matrix.
glm::vec4 row(const glm::mat4& m, int r) { return {m[0][r], m[1][r], m[2][r], m[3][r]}; }

glm::vec4 normalisedPlane(glm::vec4 plane)
{
    const float lengthSquared = plane.x * plane.x + plane.y * plane.y + plane.z * plane.z;
    const auto length = static_cast<float>(std::sqrt(static_cast<double>(lengthSquared)));
    // The fourth component is divided too, so the plane stays put: (0, 0, 2, 4) becomes (0, 0, 1,
    // 2).
    return plane / length;
}

}  // namespace

void Frustum::update(glm::mat4 viewProjection)
{
    const glm::vec4 w = row(viewProjection, 3);
    const glm::vec4 x = row(viewProjection, 0);
    const glm::vec4 y = row(viewProjection, 1);
    const glm::vec4 z = row(viewProjection, 2);
    // Clip space keeps x <= w, so w - x is positive inside the right plane.
    planes[Right] = normalisedPlane(w - x);
    planes[Left] = normalisedPlane(w + x);
    planes[Bottom] = normalisedPlane(w + y);
    planes[Top] = normalisedPlane(w - y);
    planes[Far] = normalisedPlane(w - z);
    planes[Near] = normalisedPlane(w + z);
}

bool Frustum::sphereInFrustum(glm::vec3 center, float radius) const
{
    for (const glm::vec4& plane : planes) {
        const float distance = plane.x * center.x + plane.y * center.y + plane.z * center.z + plane.w;
        // Radius 2 rejects a centre at distance -2 but keeps one at -1.9.
        if (-radius >= distance) {
            return false;
        }
    }
    return true;
}

}  // namespace qel
