// BoxControllerDesc: the check a description passes before a controller is made from it.
#include "physics/BoxControllerDesc.h"

#include <cmath>

namespace qel {

namespace {

bool isPositive(float value)
{
    return std::isfinite(value) && value > 0.0f;
}

}  // namespace

bool BoxControllerDesc::isValid() const
{
    const bool finitePosition = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
    const float upLength = glm::length(upDirection);
    return finitePosition && std::isfinite(upLength) && upLength > 0.0f && isPositive(contactOffset) &&
           std::isfinite(stepOffset) && stepOffset >= 0.0f && isPositive(halfHeight) &&
           isPositive(halfSideExtent) && isPositive(halfForwardExtent);
}

}  // namespace qel
