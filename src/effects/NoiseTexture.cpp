// NoiseTexture: the colours from rand(), the picture from NoiseImage.
#include "effects/NoiseTexture.h"

#include "effects/NoiseImage.h"
#include "effects/PerlinNoise.h"
#include "render/GlObject.h"
#include "render/Texture.h"

#include <cstdlib>

namespace qel {

namespace {

// Seed of the noise pattern: the pattern is the same in every run, only its colours change.
constexpr unsigned kNoiseSeed = 237;

}  // namespace

std::shared_ptr<Texture> createNoiseTexture()
{
    const PerlinNoise noise(kNoiseSeed);
    NoiseColour low{};
    NoiseColour high{};
    for (NoiseColour* colour : {&low, &high}) {
        for (std::uint8_t& channel : *colour) {
            channel = static_cast<std::uint8_t>(std::rand() % 256);
        }
    }
    const std::vector<std::uint8_t> pixels = paintNoiseImage(noiseImageValues(noise), low, high);

    GlTexture handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kNoiseImageSize, kNoiseImageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    return std::make_shared<Texture>(std::move(handle));
}

}  // namespace qel
