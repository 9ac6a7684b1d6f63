// FramePixels: one read of the default framebuffer's back buffer.
#include "render/FramePixels.h"

#include <GL/glew.h>

#include <cassert>
#include <cstddef>

namespace qel {

std::vector<unsigned char> readFramePixels(int width, int height)
{
    assert(width > 0 && height > 0);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows of the vector follow each other without padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

}  // namespace qel
