// JpegDecoder: JPEG files (the sky-box faces) decoded with libjpeg-turbo into 8-bit RGB or RGBA
// pixels, without any GL call. Owns nothing past the call.
#pragma once

#include "render/DecodedImage.h"

#include <cstddef>

namespace qel {

// Decodes a whole JPEG file held in memory to `channels` channels (3 or 4; alpha is 255). A
// picture wider or higher than `maxSide` is refused as "too large" from its header. Data the
// decoder finds corrupt, even where it could go on, is a failure with the decoder's message.
DecodedImage decodeJpeg(const unsigned char* data, std::size_t size, int channels, int maxSide);

}  // namespace qel
