// Cooking: convex hulls (exact hull, vertex reduction, mass properties) and triangle meshes,
// both checked before they are built.
#include "physics/Cooking.h"

#include <BulletCollision/CollisionShapes/btConvexTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <LinearMath/btConvexHull.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

// A hull's volume below this is taken as flat.
constexpr double kMinHullVolume = 1e-12;

// True for an empty list, so the callers rule that out themselves: by a point count for hulls, by
// the index range check for meshes.
bool allFinite(const std::vector<glm::vec3>& points)
{
    return std::all_of(points.begin(), points.end(), [](const glm::vec3& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    });
}

std::vector<btVector3> toBullet(const std::vector<glm::vec3>& points)
{
    std::vector<btVector3> result;
    result.reserve(points.size());
    for (const glm::vec3& p : points) {
        result.emplace_back(p.x, p.y, p.z);
    }
    return result;
}

std::vector<btVector3> toVector(const btAlignedObjectArray<btVector3>& points)
{
    std::vector<btVector3> result;
    result.reserve(points.size());
    for (int i = 0; i < points.size(); ++i) {
        result.push_back(points[i]);
    }
    return result;
}

// The exact hull of the points.
void computeHull(btConvexHullComputer& hull, const std::vector<btVector3>& points)
{
    // The two zeros turn off shrinking, so the hull passes through the outermost points
    // themselves. `points` must not be empty, since front() is read.
    hull.compute(points.front().m_floats, static_cast<int>(sizeof(btVector3)), static_cast<int>(points.size()),
                 0.0, 0.0);
}

// At most `limit` of the hull's vertices, chosen to keep the hull's shape.
std::vector<btVector3> reduceVertices(const std::vector<btVector3>& vertices, int limit)
{
    HullDesc desc(QF_TRIANGLES, static_cast<unsigned>(vertices.size()), vertices.data());
    desc.mMaxVertices = static_cast<unsigned>(limit);
    HullLibrary library;
    HullResult result;
    // An empty result stands for failure; cookConvexHull turns it into nullptr through its check
    // for four vertices.
    if (library.CreateConvexHull(desc, result) != QE_OK) {
        return {};
    }
    // Copied out first, because ReleaseResult frees the arrays the result holds.
    std::vector<btVector3> reduced = toVector(result.m_OutputVertices);
    library.ReleaseResult(result);
    return reduced;
}

// Fan-triangulates the hull's faces into a mesh, for the mass properties.
void addFaces(const btConvexHullComputer& hull, btTriangleMesh& mesh)
{
    // Each face is a loop of edges, fanned from the source of its first edge. For a square 0-1-2-3
    // the walk starts at edge 1-2 and adds (0,1,2), then (0,2,3), and stops at edge 3-0, which
    // leads back to the start. A face of n corners gives n - 2 triangles.
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const btVector3& origin = hull.vertices[first->getSourceVertex()];
        for (const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
             edge->getTargetVertex() != first->getSourceVertex(); edge = edge->getNextEdgeOfFace()) {
            mesh.addTriangle(origin, hull.vertices[edge->getSourceVertex()],
                             hull.vertices[edge->getTargetVertex()]);
        }
    }
}

}  // namespace

std::unique_ptr<Cooking> Cooking::create(const CookingParams& params)
{
    // Four is the fewest vertices that can enclose a volume. The finite test also turns away a NaN
    // or infinite margin.
    const bool valid = params.hullVertexLimit >= 4 && params.hullVertexLimit <= 255 &&
                       std::isfinite(params.hullMargin) && params.hullMargin >= 0.0;
    // The constructor is private, so make_unique cannot reach it.
    return valid ? std::unique_ptr<Cooking>(new Cooking(params)) : nullptr;
}

std::shared_ptr<ConvexHull> Cooking::cookConvexHull(const std::vector<glm::vec3>& points) const
{
    // Checked before anything is built: computeHull reads the first point.
    if (points.size() < 4 || !allFinite(points)) {
        return nullptr;
    }
    btConvexHullComputer hull;
    computeHull(hull, toBullet(points));
    // Hulls within the limit skip the reduction and keep their exact vertices.
    if (hull.vertices.size() > params_.hullVertexLimit) {
        const std::vector<btVector3> reduced = reduceVertices(toVector(hull.vertices), params_.hullVertexLimit);
        if (reduced.size() < 4) {
            return nullptr;
        }
        // The reduction returns bare points, so the hull is computed again to get the faces and
        // edges that addFaces walks.
        computeHull(hull, reduced);
    }
    if (hull.vertices.size() < 4) {
        return nullptr;
    }

    btTriangleMesh faces;
    addFaces(hull, faces);
    // A temporary solid, used just for its mass properties. It refers to `faces` without copying
    // it, so the mesh must be declared first and outlive it; false skips working out a bounding
    // box.
    btConvexTriangleMeshShape solid(&faces, false);
    btTransform centreOfMass;
    btVector3 inertiaPerMass;
    btScalar volume = 0;
    // Bullet assumes a mass of 1 here, so the moments come out per unit mass and createDynamic
    // scales them by the body's mass.
    solid.calculatePrincipalAxisTransform(centreOfMass, inertiaPerMass, volume);
    // Catches flat input that passed the vertex count, such as four corners of a square. Written
    // as a negation so that a NaN volume is refused too.
    if (!(volume > kMinHullVolume)) {
        return nullptr;
    }

    std::vector<btVector3> aroundCentre = toVector(hull.vertices);
    // centreOfMass maps the principal-axis frame to the cooked points' frame, so its inverse
    // recentres the vertices: with the centre at (2,0,0) and no rotation, (3,0,0) becomes (1,0,0).
    const btTransform toCentre = centreOfMass.inverse();
    for (btVector3& p : aroundCentre) {
        p = toCentre * p;
    }
    return std::make_shared<ConvexHull>(aroundCentre, params_.hullMargin, centreOfMass, volume, inertiaPerMass);
}

std::shared_ptr<TriangleMesh> Cooking::cookTriangleMesh(const std::vector<glm::vec3>& points,
                                                        const std::vector<std::uint32_t>& indices) const
{
    if (indices.empty() || indices.size() % 3 != 0 || !allFinite(points)) {
        return nullptr;
    }
    // With three points, indices 0 to 2 pass and 3 fails; with no points every index fails.
    const bool inRange = std::all_of(indices.begin(), indices.end(),
                                     [&](std::uint32_t i) { return i < points.size(); });
    if (!inRange) {
        return nullptr;
    }
    return std::make_shared<TriangleMesh>(points, indices);
}

}  // namespace qel
