// PhysicsMaterial: the surface of one body. Every body has its own; when two touch, their
// friction and restitution are averaged (see Physics).
#pragma once

namespace qel {

struct PhysicsMaterial {
    float staticFriction = 0.5f;   // kept for the record: Bullet has one friction coefficient
    float dynamicFriction = 0.5f;  // the friction the solver uses
    float restitution = 0.5f;      // 0 = no bounce, 1 = elastic
};

}  // namespace qel
