// DecodedImage: stb_image's header check and decode of one image file.
#include "render/DecodedImage.h"

#include <stb_image.h>

namespace qel {

void DecodedImage::PixelsDeleter::operator()(unsigned char* pixels) const
{
    stbi_image_free(pixels);
}

DecodedImage decodeImageFile(const std::string& path, int channels, int maxSide)
{
    DecodedImage image;
    // The header names the size; a file claiming a picture larger than anything it may become
    // would otherwise have its whole size allocated before its data is found missing.
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    if (stbi_info(path.c_str(), &width, &height, &fileChannels) && (width > maxSide || height > maxSide)) {
        image.failure = "too large";
        return image;
    }
    image.pixels.reset(stbi_load(path.c_str(), &width, &height, &fileChannels, channels));
    if (!image.pixels) {
        const char* reason = stbi_failure_reason();
        image.failure = reason != nullptr ? reason : "unknown";
        return image;
    }
    // The header check may have passed a file it could not read completely; the decoded size
    // is the one that counts.
    if (width > maxSide || height > maxSide) {
        image.pixels.reset();
        image.failure = "too large";
        return image;
    }
    image.width = width;
    image.height = height;
    return image;
}

}  // namespace qel
