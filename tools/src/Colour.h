// Colour: linear float RGB arithmetic for the procedural painters, and the conversion to
// the 8-bit pixels the files store.
#pragma once

#include "Image.h"

#include <algorithm>
#include <cmath>

namespace qel::assets {

struct Colour {
    float r = 0, g = 0, b = 0;

    Colour operator+(Colour o) const { return {r + o.r, g + o.g, b + o.b}; }
    Colour operator*(float s) const { return {r * s, g * s, b * s}; }
    Colour operator*(Colour o) const { return {r * o.r, g * o.g, b * o.b}; }
};

inline Colour mix(Colour a, Colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

inline float smoothstep(float edge0, float edge1, float x)
{
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

inline std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

inline Rgba toRgba(Colour c) { return {toByte(c.r), toByte(c.g), toByte(c.b), 255}; }

}  // namespace qel::assets
