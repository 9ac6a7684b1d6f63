// CollisionGroups: which kinds of objects the broadphase pairs. Bullet's defaults never pair
// static with kinematic objects, but the goal trigger must see the ship's kinematic box, so
// every object is added with an explicit group and mask from this table.
#pragma once

namespace qel::collision {

constexpr int kDynamicGroup = 1 << 0;    // meteors
constexpr int kStaticGroup = 1 << 1;     // the tube
constexpr int kTriggerGroup = 1 << 2;    // the goal
constexpr int kCharacterGroup = 1 << 3;  // the ship's kinematic box

// The ship is not paired with static bodies: it never touches them through the solver, its
// controller sweeps against them instead.
constexpr int kDynamicMask = kDynamicGroup | kStaticGroup | kTriggerGroup | kCharacterGroup;
constexpr int kStaticMask = kDynamicGroup;
constexpr int kTriggerMask = kDynamicGroup | kCharacterGroup;
constexpr int kCharacterMask = kDynamicGroup | kTriggerGroup;

}  // namespace qel::collision
