// DdsImage: the top mip level of a DXT-compressed DDS file, read and checked without any GL
// call so that the texture upload only ever sees complete, consistent data.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace qel {

struct DdsImage {
    std::vector<unsigned char> data;  // the compressed level-0 blocks, as stored in the file
    std::uint32_t width = 0;          // pixels
    std::uint32_t height = 0;         // pixels
    std::uint32_t size = 0;           // bytes the upload hands to GL: whole 4x4 blocks
    GLenum format = 0;                // GL_COMPRESSED_RGBA_S3TC_DXT{1,3,5}_EXT
};

// Reads a DDS stream: the "DDS " magic, the 124-byte header, then the header's linear size of
// data. Only DXT1, DXT3 and DXT5 are accepted. Nothing comes back for a stream that is cut
// short, a zero width or height, or a linear size smaller than the blocks the size needs.
std::optional<DdsImage> readDdsImage(std::istream& in);

// The same for a file (path in the platform's form); nothing when it cannot be opened.
std::optional<DdsImage> readDdsFile(const std::string& path);

}  // namespace qel
