// DecodedImage: an image file decoded into 8-bit pixels (PNG with stb_image, JPEG with
// libjpeg-turbo), read and checked without any GL call. Owns its pixels.
#pragma once

#include <string>
#include <vector>

namespace qel {

struct DecodedImage {
    int width = 0;   // pixels
    int height = 0;  // pixels
    // width * height * the channels asked for, top row first; empty when nothing was decoded
    std::vector<unsigned char> pixels;
    // Why nothing was decoded: the decoder's reason, or "too large"
    std::string failure;
};

// Decodes the file at `path` (the platform's form) to `channels` channels (3 or 4). A JPEG goes
// to libjpeg-turbo, anything else to stb_image, which is built for PNG only. An image wider or
// higher than `maxSide` is refused as "too large" from its header alone, before any pixel
// memory is taken for it.
DecodedImage decodeImageFile(const std::string& path, int channels, int maxSide);

}  // namespace qel
