// Frustum: the six clip planes of a view-projection matrix, for skipping scene nodes whose
// bounding sphere lies wholly outside the view. Pure math, no GL.
#pragma once

#include <glm/glm.hpp>

#include <array>

namespace qel {

class Frustum {
public:
    // The planes in the order update() fills them.
    enum Plane { Right, Left, Bottom, Top, Far, Near, PlaneCount };

    // The planes are undefined until the first update().
    Frustum() = default;

    // Extracts the planes from the matrix's rows, normalised so that a·x + b·y + c·z + d is
    // the signed distance in world units, positive inside.
    void update(glm::mat4 viewProjection);

    // False when the sphere lies wholly behind one plane (touching it from outside counts as
    // behind); true otherwise, so a sphere near a corner may pass although it is outside.
    bool sphereInFrustum(glm::vec3 center, float radius) const;

    const glm::vec4& getPlane(Plane plane) const { return planes[plane]; }

private:
    std::array<glm::vec4, PlaneCount> planes;
};

}  // namespace qel
