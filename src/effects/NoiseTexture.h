// NoiseTexture: the billboard ball's texture: the noise image painted in two colours drawn
// with rand(), uploaded into a render Texture that the caller shares.
#pragma once

#include <memory>

namespace qel {

class Texture;

// A fixed noise pattern (PerlinNoise with the game's seed) in two colours drawn with rand(),
// six draws (the game seeds rand() with the time before it builds the level, so the colours
// change from run to run). 512 x 512 RGBA with mip maps, repeat wrapping. Needs a current
// context.
std::shared_ptr<Texture> createNoiseTexture();

}  // namespace qel
