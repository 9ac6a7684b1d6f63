#include "render/Texture.h"

#include "render/DdsImage.h"
#include "util/Paths.h"

#include <stb_image.h>

#include <climits>
#include <iostream>
#include <memory>

namespace qel {

namespace {

// GL rejects larger images with an error; such a texture stays not loaded instead.
bool fitsTextureLimits(std::uint64_t width, std::uint64_t height)
{
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    return width <= static_cast<std::uint64_t>(maxSize) && height <= static_cast<std::uint64_t>(maxSize);
}

struct StbiFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

Texture::Texture(const std::string& ddsFileName)
{
    std::optional<DdsImage> image = readDdsFile(platformPath(kTextureFolder + ddsFileName));
    if (image) {
        uploadDds(*image);
    }
}

Texture::Texture(const std::string& path, bool isVideo)
{
    if (!isVideo) {
        loadImage(path);
    }
}

void Texture::bind(unsigned unit) const
{
    if (!loaded) {
        return;
    }
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, handle.id());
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_R, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, handle.id());
    loaded = true;
}

void Texture::loadImage(const std::string& path)
{
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    std::unique_ptr<stbi_uc, StbiFree> pixels(
        stbi_load(platformPath(path).c_str(), &width, &height, &fileChannels, STBI_rgb_alpha));
    if (!pixels) {
        std::cout << "Failed to load image: " << path << " (" << stbi_failure_reason() << ")" << std::endl;
        return;
    }
    if (!fitsTextureLimits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) {
        std::cout << "Failed to load image: " << path << " (too large)" << std::endl;
        return;
    }
    handle = GlTexture::generate();
    glBindTexture(GL_TEXTURE_2D, handle.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    loaded = true;
}

}  // namespace qel
