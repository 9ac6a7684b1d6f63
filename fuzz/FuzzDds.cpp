// Fuzz target: the DDS reader of the ship, meteor and end-screen textures. What it accepts is
// consistent: a known format, a size, and at least as many bytes as the upload will read.
#include "render/DdsImage.h"

#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<qel::DdsImage> image = qel::readDdsImage(in);
    if (!image) {
        return 0;
    }
    const bool known = image->format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ||
                       image->format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT ||
                       image->format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    if (!known || image->width == 0 || image->height == 0 || image->data.size() < image->size) {
        std::abort();
    }
    // Everything the upload hands to GL must be readable.
    volatile unsigned char last = image->size > 0 ? image->data[image->size - 1] : 0;
    (void)last;
    return 0;
}
