// Transforms: the matrix conventions every scene object shares. Single-precision GLM,
// column-major, acting on column vectors (A * B applies B first), right-handed with +Y up.
// Node angles are kept in degrees and turned into radians only when a matrix is built.
#pragma once

#include <glm/glm.hpp>

namespace qel {

// Degrees to radians as the game rounds it (pi / 180 in single precision).
inline constexpr float kDegreesToRadians = 0.017453292f;

inline constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};

// T(v): moves by v.
glm::mat4 translation(const glm::vec3& offset);

// R(angle, axis): turns by `radians` about `axis` (normalised first), right-handed.
glm::mat4 rotation(float radians, const glm::vec3& axis);

// E(yaw, pitch, roll) = Ry(yaw) * Rx(pitch) * Rz(roll), angles in radians.
glm::mat4 eulerRotation(float yaw, float pitch, float roll);

// The same with the angles in degrees, as the nodes store them.
glm::mat4 eulerRotationDegrees(float yaw, float pitch, float roll);

}  // namespace qel
