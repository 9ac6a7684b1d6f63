// ShipLayout: where each part of the ship lies in its 1024×1024 texture atlas. The ship
// model maps its parts into these rectangles and the ship textures paint them, so the two
// stay in step.
#pragma once

#include <glm/glm.hpp>

namespace qel::assets {

inline constexpr int kShipTextureSize = 1024;

// A rectangle of the atlas in pixels, row 0 at the top of the picture.
struct AtlasRegion {
    float x0, y0, x1, y1;

    // The texture coordinate of a point given as fractions (fx across, fy down) of the
    // region, kept a few texels inside it so mip levels do not bleed between parts.
    glm::vec2 uv(float fx, float fy) const
    {
        constexpr float kInset = 6.0f;
        const float x = x0 + kInset + fx * (x1 - x0 - 2 * kInset);
        const float y = y0 + kInset + fy * (y1 - y0 - 2 * kInset);
        return {x / kShipTextureSize, y / kShipTextureSize};
    }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
};

// Fuselage: across = around the hull starting at the keel (the spine at 0.5), down = nose to tail.
inline constexpr AtlasRegion kFuselageRegion{0, 0, 1024, 320};
// Wings (both share it): across = root to tip, down = leading edge to trailing edge.
inline constexpr AtlasRegion kWingRegion{0, 320, 640, 704};
// Tail fin: across = front to back, down = top to root.
inline constexpr AtlasRegion kFinRegion{640, 320, 1024, 576};
// Canopy: across = from the right side over the top to the left side, down = front to back.
inline constexpr AtlasRegion kCanopyRegion{640, 576, 1024, 768};
// Engine nacelles: across = around, down = intake to nozzle.
inline constexpr AtlasRegion kNacelleRegion{0, 704, 640, 896};
// Plate edges and other thin sides.
inline constexpr AtlasRegion kEdgeRegion{0, 896, 640, 1024};
// Engine nozzle: a disc, centre in the middle of the region.
inline constexpr AtlasRegion kNozzleRegion{640, 768, 832, 960};
// Rear plate of the hull with the main thruster, seen from behind: across = left to right.
inline constexpr AtlasRegion kRearRegion{832, 768, 1024, 960};

}  // namespace qel::assets
