// Cooking: turns a model's points into the shapes bodies are made of: convex hulls for
// dynamic bodies and triangle meshes for static ones. Stateless apart from its parameters;
// made once at start-up.
#pragma once

#include "physics/ConvexHull.h"
#include "physics/TriangleMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace qel {

struct CookingParams {
    // Most vertices a hull may keep; larger hulls are reduced to this many.
    int hullVertexLimit = 255;
    // Bullet rounds every convex shape by a margin outside its points; the hull's collision
    // surface lies this far outside the hull. A millimetre keeps it within a millimetre of the
    // points and still gives the contact tests a skin to work with.
    double hullMargin = 0.001;
};

class Cooking {
public:
    // nullptr when the parameters cannot work (vertex limit outside 4..255, negative margin).
    static std::unique_ptr<Cooking> create(const CookingParams& params = {});

    const CookingParams& getParams() const { return params_; }

    // The convex hull of the points, reduced to the vertex limit, with its centre of mass,
    // volume and inertia. nullptr when the points span no volume (fewer than four, flat or
    // not finite).
    std::shared_ptr<ConvexHull> cookConvexHull(const std::vector<glm::vec3>& points) const;

    // A mesh over copies of the points and the triangles (three 32-bit indices each). nullptr
    // when there is no triangle, the index count is not a multiple of three, an index is out
    // of range or a point is not finite.
    std::shared_ptr<TriangleMesh> cookTriangleMesh(const std::vector<glm::vec3>& points,
                                                   const std::vector<std::uint32_t>& indices) const;

private:
    explicit Cooking(const CookingParams& params) : params_(params) {}

    CookingParams params_;
};

}  // namespace qel
