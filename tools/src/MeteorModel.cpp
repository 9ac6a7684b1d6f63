// Objects/Meteor.obj: a lumpy rock, a longitude/latitude grid pushed out to the rock's
// surface, textured with the same mapping as the meteor textures.
#include "Generators.h"

#include "FileOutput.h"
#include "Mesh.h"
#include "MeteorShape.h"

namespace qel::assets {

namespace {

constexpr int kLongitudes = 24;
constexpr int kLatitudes = 16;

}  // namespace

void generateMeteorModel(const GeneratorContext& context)
{
    Mesh mesh;
    // (kLatitudes + 1) rings of (kLongitudes + 1) vertices: the seam column and the pole rows
    // are repeated with their own texture coordinates.
    for (int i = 0; i <= kLatitudes; ++i) {
        for (int j = 0; j <= kLongitudes; ++j) {
            const float t = static_cast<float>(i) / kLatitudes;
            // A pole vertex serves one triangle: it takes the middle of that triangle's span.
            const float poleShift = i == 0 ? 0.5f : (i == kLatitudes ? -0.5f : 0.0f);
            const float u = glm::clamp((static_cast<float>(j) + poleShift) / kLongitudes, 0.0f, 1.0f);
            const glm::vec3 direction = meteorDirection(static_cast<float>(j % kLongitudes) / kLongitudes, t);
            mesh.addVertex({direction * meteorRadius(direction), direction, {u, t}});
        }
    }
    auto at = [](int i, int j) { return static_cast<std::uint32_t>(i * (kLongitudes + 1) + j); };
    for (int i = 0; i < kLatitudes; ++i) {
        for (int j = 0; j < kLongitudes; ++j) {
            // Counter-clockwise from outside; the triangle that would shrink to a pole is left out.
            if (i != kLatitudes - 1) {
                mesh.addTriangle(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            }
            if (i != 0) {
                mesh.addTriangle(at(i + 1, j + 1), at(i, j + 1), at(i, j));
            }
        }
    }
    mesh.smoothNormalsFrom(0);
    writeText(context.runDir + "/Objects/Meteor.obj", mesh.toObj("Meteor"));
}

}  // namespace qel::assets
