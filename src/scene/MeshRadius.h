// MeshRadius: the bounding-sphere radius of a mesh around its own origin.
#pragma once

#include "render/GeometryData.h"

namespace qel {

// The largest distance of any vertex from the origin; 0 for an empty mesh.
float meshRadius(const GeometryData& data);

}  // namespace qel
