/*
 * Builds the matrices the scene nodes are placed with; the degree variant converts its angles and
 * calls the radian one, so both share one order of turns.
 */
#include "scene/Transforms.h"

#include <glm/gtc/matrix_transform.hpp>

namespace qel {

glm::mat4 translation(const glm::vec3& offset)
{
    return glm::translate(glm::mat4(1.0f), offset);
}

glm::mat4 rotation(float radians, const glm::vec3& axis)
{
    return glm::rotate(glm::mat4(1.0f), radians, glm::normalize(axis));
}

glm::mat4 eulerRotation(float yaw, float pitch, float roll)
{
    // Roll acts first, yaw last.
    return rotation(yaw, {0.0f, 1.0f, 0.0f}) * rotation(pitch, {1.0f, 0.0f, 0.0f}) *
           rotation(roll, {0.0f, 0.0f, 1.0f});
}

glm::mat4 eulerRotationDegrees(float yaw, float pitch, float roll)
{
    return eulerRotation(yaw * kDegreesToRadians, pitch * kDegreesToRadians, roll * kDegreesToRadians);
}

}  // namespace qel
