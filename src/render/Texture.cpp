// Texture: fills the game's 2-D textures from DDS files, images, a video stream (uploaded
// again each frame) or generated noise.
#include "render/Texture.h"

#include "effects/NoiseImage.h"
#include "effects/PerlinNoise.h"
#include "effects/VideoStream.h"
#include "render/CompressedLevels.h"
#include "render/DdsImage.h"
#include "render/DecodedImage.h"
#include "util/Paths.h"

#include <stb_image.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <utility>

namespace qel {

namespace {

// GL rejects larger images with an error; such a texture stays not loaded instead.
bool fitsTextureLimits(std::uint64_t width, std::uint64_t height)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return width <= static_cast<std::uint64_t>(maxSize) && height <= static_cast<std::uint64_t>(maxSize);
}

// Seed of the noise pattern: the pattern is the same in every run, only its colours change.
constexpr unsigned kNoiseSeed = 237;

// Unpack state for a video picture: rows of exactly 3 · width bytes, nothing skipped.
constexpr std::pair<GLenum, GLint> kPictureUnpackState[] = {
    {GL_UNPACK_SWAP_BYTES, GL_FALSE}, {GL_UNPACK_ROW_LENGTH, 0}, {GL_UNPACK_SKIP_PIXELS, 0},
    {GL_UNPACK_SKIP_ROWS, 0},         {GL_UNPACK_ALIGNMENT, 1},
};

void setPictureUnpackState()
{
    for (const auto& [name, value] : kPictureUnpackState) {
        glPixelStorei(name, value);
    }
}

// Filtering and wrapping of the bound DDS texture.
void setDdsSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
}

}  // namespace

Texture::Texture(const std::string& ddsFileName)
{
    std::optional<DdsImage> image = readDdsFile(platformPath(kTextureFolder + ddsFileName));
    if (image) {
        uploadDds(*image);
    }
}

Texture::Texture(const CompressedLevels& levels)
{
    if (levels.levels.empty()) {
        return;
    }
    handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    for (std::size_t level = 0; level < levels.levels.size(); ++level) {
        const CompressedLevel& image = levels.levels[level];
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), levels.format, image.width, image.height,
                               0, static_cast<GLsizei>(image.blocks.size()), image.blocks.data());
    }
    setDdsSampling();
    loaded = true;
}

Texture::Texture(const std::string& path, bool isVideo)
{
    if (isVideo) {
        startVideo(openVideo(platformPath(path), AV_PIX_FMT_BGR24));
    } else {
        loadImage(path);
    }
}

Texture::Texture(std::unique_ptr<VideoStream> stream)
{
    startVideo(std::move(stream));
}

Texture::Texture(int)
{
    const PerlinNoise noise(kNoiseSeed);
    // The game's only seeding of rand(): the particle bursts go on drawing from this sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    NoiseColour low{};
    NoiseColour high{};
    for (NoiseColour* colour : {&low, &high}) {
        for (std::uint8_t& channel : *colour) {
            channel = static_cast<std::uint8_t>(std::rand() % 256);
        }
    }
    const std::vector<std::uint8_t> pixels = paintNoiseImage(noiseImageValues(noise), low, high);

    handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kNoiseImageSize, kNoiseImageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    loaded = true;
}

Texture::~Texture() = default;

void Texture::bind(unsigned unit) const
{
    if (!loaded) {
        return;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle.id());
}

void Texture::updateVideoFrame()
{
    if (!video) {
        return;
    }
    // Between decodes this is the unchanged picture, uploaded again: about 0.2 ms a frame for
    // the game's 640 x 360 video.
    const std::uint8_t* picture = nextVideoFrame(video.get());
    if (picture == nullptr) {
        return;
    }
    setPictureUnpackState();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, videoWidth(video.get()), videoHeight(video.get()), GL_BGR,
                    GL_UNSIGNED_BYTE, picture);
}

void Texture::uploadDds(const DdsImage& image)
{
    if (image.size > static_cast<std::uint32_t>(INT_MAX) || !fitsTextureLimits(image.width, image.height)) {
        return;
    }
    handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, image.format, static_cast<GLsizei>(image.width),
                           static_cast<GLsizei>(image.height), 0, static_cast<GLsizei>(image.size),
                           image.data.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    setDdsSampling();
    loaded = true;
}

void Texture::loadImage(const std::string& path)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const DecodedImage image = decodeImageFile(platformPath(path), STBI_rgb_alpha, maxSize);
    if (image.pixels.empty()) {
        std::cout << "Failed to load image: " << path << " (" << image.failure << ")" << std::endl;
        return;
    }
    handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    loaded = true;
}

void Texture::startVideo(std::unique_ptr<VideoStream> stream)
{
    // Right after opening this is the zeroed picture, unless the frame rate is unknown: then it
    // is a decode, which may find no frame at all. Either way a stream without a first picture
    // is dropped, so updateVideoFrame has nothing to do.
    const std::uint8_t* first = nextVideoFrame(stream.get());
    const int width = videoWidth(stream.get());
    const int height = videoHeight(stream.get());
    if (first == nullptr || !fitsTextureLimits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        return;
    }
    video = std::move(stream);
    handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    setPictureUnpackState();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_BGR, GL_UNSIGNED_BYTE, first);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    loaded = true;
}

}  // namespace qel
