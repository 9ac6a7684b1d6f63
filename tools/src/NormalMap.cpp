/*
 * Takes height differences between each texel's neighbours as slopes, tilts an upright normal
 * against them and packs it into bytes, mapping [-1, 1] to [0, 1]. Rows never wrap.
 */
#include "NormalMap.h"

#include "Colour.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace qel::assets {

Image normalMapFromHeights(const HeightField& heights, const NormalMapOptions& options)
{
    const int w = heights.width;
    const int h = heights.height;
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // The lower bound keeps the division below finite where a row shrinks to almost nothing.
        const float aspect = options.texelAspect ? std::max(options.texelAspect(y), 1e-3f) : 1.0f;
        const int up = std::max(y - 1, 0);
        const int down = std::min(y + 1, h - 1);
        for (int x = 0; x < w; ++x) {
            const int left = options.wrapX ? (x + w - 1) % w : std::max(x - 1, 0);
            const int right = options.wrapX ? (x + 1) % w : std::min(x + 1, w - 1);
            // Wrapped neighbours are two texels apart even at x = 0, where left is w - 1; at an
            // unwrapped edge the span is 1.
            const float spanX = options.wrapX ? 2.0f : static_cast<float>(std::max(right - left, 1));
            const float dx = (heights.at(right, y) - heights.at(left, y)) / (spanX * aspect);
            const float dy = (heights.at(x, down) - heights.at(x, up)) / static_cast<float>(std::max(down - up, 1));
            const glm::vec3 n = glm::normalize(glm::vec3(-dx * options.strength, -dy * options.strength, 1.0f));
            out.set(x, y, {toByte(n.x * 0.5f + 0.5f), toByte(n.y * 0.5f + 0.5f), toByte(n.z * 0.5f + 0.5f), 255});
        }
    }
    return out;
}

}  // namespace qel::assets
