// BulletMath: conversions between the game's GLM types and Bullet's (double precision) math,
// for the physics layer's own sources.
#pragma once

#include "physics/Pose.h"

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

namespace qel {

inline btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btVector3 toBullet(const glm::dvec3& v) { return btVector3(v.x, v.y, v.z); }
// Bullet takes w last, while glm's constructor in toPose is given it first; mixing the two orders
// would give a different rotation.
inline btQuaternion toBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform toBullet(const Pose& pose)
{
    return btTransform(toBullet(pose.rotation), toBullet(pose.position));
}

// Rounds to float, so detail fades far from the origin: near 100000 units neighbouring floats are
// 1/128 apart.
inline glm::vec3 toVec3(const btVector3& v)
{
    return glm::vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline glm::dvec3 toDvec3(const btVector3& v) { return glm::dvec3(v.x(), v.y(), v.z()); }
inline Pose toPose(const btTransform& t)
{
    // The rotation is read back from a matrix, so a quaternion sent through toBullet may return
    // negated, which is the same rotation.
    const btQuaternion q = t.getRotation();
    return Pose{toVec3(t.getOrigin()),
                glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()),
                          static_cast<float>(q.y()), static_cast<float>(q.z()))};
}

}  // namespace qel
