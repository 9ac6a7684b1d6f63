/*
 * Copies a texture's compressed blocks out of GL, level by level from 0 until a level has no size;
 * it needs a current context and leaves the texture bound.
 */
#include "render/CompressedLevels.h"

namespace qel {

CompressedLevels readCompressedLevels(GLuint texture)
{
    CompressedLevels result;
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint compressed = GL_FALSE;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    // Asking GL for the compressed image of an uncompressed texture would be an error.
    if (compressed != GL_TRUE) {
        return result;
    }
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    result.format = static_cast<GLenum>(format);
    // A level past the last one has no size.
    for (GLint level = 0;; ++level) {
        CompressedLevel image;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &image.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &image.height);
        if (image.width == 0 || image.height == 0) {
            break;
        }
        GLint size = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
        // GL writes the whole level through a bare pointer, so the buffer needs its full size
        // first: 64 bytes for 8x8 pixels of DXT5.
        image.blocks.resize(static_cast<std::size_t>(size));
        glGetCompressedTexImage(GL_TEXTURE_2D, level, image.blocks.data());
        result.levels.push_back(std::move(image));
    }
    return result;
}

}  // namespace qel
