// CompressedLevels: every mip level of a compressed GL texture exactly as GL stores it, read
// back so that another texture can be filled with the same blocks. A plain value.
#pragma once

#include <GL/glew.h>

#include <vector>

namespace qel {

struct CompressedLevel {
    GLsizei width = 0;   // pixels
    GLsizei height = 0;  // pixels
    std::vector<unsigned char> blocks;
};

struct CompressedLevels {
    GLenum format = 0;  // the internal format, e.g. GL_COMPRESSED_RGBA_S3TC_DXT5_EXT
    std::vector<CompressedLevel> levels;  // level 0 first, down to the last one the texture has
};

// Reads the levels of the compressed 2-D texture `texture`, binding it on the active unit.
// Nothing comes back (no levels) for a texture that is not compressed or has no image.
CompressedLevels readCompressedLevels(GLuint texture);

}  // namespace qel
