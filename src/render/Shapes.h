// Shapes: generators for the game's procedural meshes, each returning its data by value.
// Box, rectangle and sphere are counter-clockwise seen from outside; the open cylinder is
// counter-clockwise seen from inside, so a tunnel made of it shows with back faces culled.
// None of them fills tangents.
#pragma once

#include "render/GeometryData.h"

namespace qel {

// Box centred on the origin: 24 vertices (4 per face, each with the face normal and the
// texture corners (0,0), (1,0), (1,1), (0,1)), 12 triangles.
GeometryData createCubeGeometry(float width, float height, float depth);

// Quad in the z = 0 plane facing +z, centred on the origin; its image is turned half a turn
// compared with a box face.
GeometryData createRectGeometry(float width, float height);

// UV sphere around the origin with its poles on the y axis: 2 + (lat - 1) * lon vertices,
// 2 * lon * (lat - 1) triangles. Empty for lat < 2 or lon < 1.
GeometryData createSphereGeometry(unsigned longitudeSegments, unsigned latitudeSegments, float radius);

// Open tube around the y axis from -height/2 to height/2, no end caps: 4 vertices and
// 2 triangles per segment. Empty for 0 segments.
GeometryData createCylinderGeometry(unsigned segments, float height, float radius);

}  // namespace qel
