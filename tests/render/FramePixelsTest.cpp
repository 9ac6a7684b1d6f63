// Reading the frame back for a screenshot: the window's back buffer before the swap, bottom
// row first, rows packed whatever pack alignment GL was left with.
#include "render/FramePixels.h"

#include "support/GlContext.h"

#include <gtest/gtest.h>

#include <array>

namespace qel {
namespace {

using test::GlTest;
using test::kGlWindowSize;
using Colour = std::array<unsigned char, 4>;

class FramePixels : public GlTest {};

Colour pixelAt(const std::vector<unsigned char>& rgba, int width, int x, int y)
{
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// Clears the back buffer blue, then its lowest row and its leftmost column red.
void drawMarkedFrame()
{
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glScissor(0, 0, kGlWindowSize, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 1, kGlWindowSize);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(FramePixels, ReadsTheBackBufferBottomRowFirstWithRowsPacked)
{
    const Colour red{255, 0, 0, 255};
    const Colour blue{0, 0, 255, 255};
    // A width whose rows (4 * 3 bytes) an alignment of 8 would pad.
    const int sizes[][2] = {{kGlWindowSize, kGlWindowSize}, {3, 2}};
    for (const auto& size : sizes) {
        const int width = size[0];
        const int height = size[1];
        drawMarkedFrame();
        glPixelStorei(GL_PACK_ALIGNMENT, 8);

        const std::vector<unsigned char> rgba = readFramePixels(width, height);

        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width) * height * 4);
        EXPECT_EQ(pixelAt(rgba, width, width - 1, 0), red) << width << " x " << height;
        EXPECT_EQ(pixelAt(rgba, width, 0, height - 1), red) << width << " x " << height;
        EXPECT_EQ(pixelAt(rgba, width, width - 1, height - 1), blue) << width << " x " << height;
        EXPECT_EQ(pixelAt(rgba, width, 1, 1), blue) << width << " x " << height;
    }
}

}  // namespace
}  // namespace qel
