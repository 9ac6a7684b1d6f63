// FramePixels: the frame as the player sees it, HUD and all, read back from the window's back
// buffer into memory the caller owns (for a screenshot).
#pragma once

#include <vector>

namespace qel {

// The RGBA pixels (width * height * 4 bytes, rows packed, bottom row first, as GL reads them)
// of the window's back buffer from its lower-left corner. Call once the frame is drawn, before
// the buffers are swapped: afterwards the back buffer's contents are undefined. Waits for GL to
// finish the frame. Leaves the window's framebuffer bound for reading, its back buffer the read
// buffer and GL_PACK_ALIGNMENT 1 (what the game uses anyway: it reads nothing else back).
std::vector<unsigned char> readFramePixels(int width, int height);

}  // namespace qel
