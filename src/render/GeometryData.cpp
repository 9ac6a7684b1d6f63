// GeometryData: the check that keeps a mesh's index list within its vertices.
#include "render/GeometryData.h"

namespace qel {

std::vector<std::uint32_t> completeTriangles(const std::vector<std::uint32_t>& indices, std::size_t vertexCount)
{
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size() - indices.size() % 3);
    for (std::size_t first = 0; first + 3 <= indices.size(); first += 3) {
        const std::uint32_t* triangle = &indices[first];
        if (triangle[0] < vertexCount && triangle[1] < vertexCount && triangle[2] < vertexCount) {
            kept.insert(kept.end(), triangle, triangle + 3);
        }
    }
    return kept;
}

}  // namespace qel
