// DecodedImage: an image file (PNG, JPEG, ...) decoded by stb_image into 8-bit pixels, read
// and checked without any GL call. Owns its pixels.
#pragma once

#include <memory>
#include <string>

namespace qel {

struct DecodedImage {
    struct PixelsDeleter {
        void operator()(unsigned char* pixels) const;
    };

    int width = 0;   // pixels
    int height = 0;  // pixels
    // width * height * the channels asked for, top row first; null when nothing was decoded
    std::unique_ptr<unsigned char, PixelsDeleter> pixels;
    // Why nothing was decoded: stb_image's reason, or "too large"
    std::string failure;
};

// Decodes the file at `path` (the platform's form) to `channels` channels (1 to 4). An image
// wider or higher than `maxSide` is refused as "too large" from its header alone, before any
// pixel memory is taken for it.
DecodedImage decodeImageFile(const std::string& path, int channels, int maxSide);

}  // namespace qel
