// NoiseTexture: the billboard ball's texture: the noise image painted in two colours drawn
// with rand(), uploaded into a render Texture that the caller shares.
#pragma once

#include <memory>

namespace qel {

class Texture;

// A fixed noise pattern (PerlinNoise with the game's seed) in two colours drawn with rand()
// after seeding it with the time in seconds: the game's only srand, later rand() draws (the
// particle bursts) follow from it. 512 x 512 RGBA with mip maps, repeat wrapping. Needs a
// current context.
std::shared_ptr<Texture> createNoiseTexture();

}  // namespace qel
