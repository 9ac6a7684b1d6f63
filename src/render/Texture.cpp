// Texture: fills the game's 2-D textures from DDS files and images, or adopts one filled
// elsewhere.
#include "render/Texture.h"

#include "render/CompressedLevels.h"
#include "render/DdsImage.h"
#include "render/DecodedImage.h"
#include "util/Paths.h"

#include <stb_image.h>

#include <climits>
#include <iostream>
#include <utility>

namespace qel {

namespace {

// Filtering and wrapping of the bound DDS texture.
void setDdsSampling()
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
}

}  // namespace

// GL rejects larger images with an error; such a texture stays not loaded instead.
bool fitsTextureLimits(std::uint64_t width, std::uint64_t height)
{
    // Stays 0 if the query fails, which refuses each non-empty size. Comparing in 64 bits keeps a
    // huge width from wrapping into range: with a limit of 16384, 16384 passes and 16385 does not.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return width <= static_cast<std::uint64_t>(maxSize) && height <= static_cast<std::uint64_t>(maxSize);
}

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
    // The index is the mip level, so the largest image comes first. The minification filter set
    // below samples between levels, so the list must run down to 1x1 for the texture to be
    // complete.
    for (std::size_t level = 0; level < levels.levels.size(); ++level) {
        const CompressedLevel& image = levels.levels[level];
        glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), levels.format, image.width, image.height,
                               0, static_cast<GLsizei>(image.blocks.size()), image.blocks.data());
    }
    setDdsSampling();
    loaded = true;
}

Texture::Texture(ImageFileTag, const std::string& path)
{
    loadImage(path);
}

// id() is asked of the member, since the parameter has been moved from; handle must therefore be
// declared before loaded, as members are initialised in declaration order.
Texture::Texture(GlTexture filled) : handle(std::move(filled)), loaded(handle.id() != 0) {}

Texture::~Texture() = default;

void Texture::bind(unsigned unit) const
{
    // Leaves the active unit and its binding alone, so draws go on with whatever texture the unit
    // held.
    if (!loaded) {
        return;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle.id());
}

void Texture::uploadDds(const DdsImage& image)
{
    // glCompressedTexImage2D takes a signed size, so one above INT_MAX would arrive negative.
    // Testing before generate() leaves handle untouched on refusal.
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
    // Four channels are asked for whatever the file holds, to match GL_RGBA below; rows of width *
    // 4 bytes also meet GL's default 4-byte row alignment, e.g. 12 bytes for width 3.
    const DecodedImage image = decodeImageFile(platformPath(path), STBI_rgb_alpha, maxSize);
    if (image.pixels.empty()) {
        std::cout << "Failed to load image: " << path << " (" << image.failure << ")" << std::endl;
        return;
    }
    handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // Needed because the minification filter reads mip levels and only level 0 was uploaded.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    loaded = true;
}

}  // namespace qel
