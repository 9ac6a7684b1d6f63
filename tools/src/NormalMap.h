// NormalMap: turns a height field into a tangent-space normal map. Red follows the
// picture's columns (the tangent, growing u); green follows its rows downwards (the
// bitangent the importer derives once it has flipped v, growing t); blue points out of
// the surface. Heights are in texels of the picture's rows.
#pragma once

#include "Image.h"

#include <functional>

namespace qel::assets {

struct NormalMapOptions {
    float strength = 1.0f;
    // Whether the left and right edges meet (a picture wrapped around a body).
    bool wrapX = false;
    // For pictures whose texels are not square on the model: how many times wider a texel
    // of this row is than it is tall (1 everywhere when null).
    std::function<float(int row)> texelAspect;
};

Image normalMapFromHeights(const HeightField& heights, const NormalMapOptions& options);

}  // namespace qel::assets
