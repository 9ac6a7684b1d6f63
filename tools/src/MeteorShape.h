// MeteorShape: the one rock that both the meteor model and its textures are made from.
// Directions are unit vectors from the rock's centre; the model's texture coordinates and
// the textures' texels use the same longitude/latitude mapping (rowAt/columnAt below).
#pragma once

#include <glm/glm.hpp>

namespace qel::assets {

// Distance of the rock's surface from its centre in a direction (about 0.75 to 1.2).
float meteorRadius(const glm::vec3& direction);

// Fine relief for the textures: crater bowls, rims and grain, in [-1, 1].
float meteorRelief(const glm::vec3& direction);

// Longitude/latitude mapping: u = longitude / 2π, growing eastwards seen from outside with
// +Y up; t = latitude from the north pole (+Y) / π, the picture's rows top-down.
glm::vec3 meteorDirection(float u, float t);

}  // namespace qel::assets
