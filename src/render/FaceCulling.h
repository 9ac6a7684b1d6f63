// FaceCulling: the game's switch of back-face culling (GL_CULL_FACE), remembered on the CPU as
// it is set, so that a pass that changes it for a while (the outline) can put it back without
// asking GL. It tells the truth while every change of GL_CULL_FACE goes through setFaceCulling.
#pragma once

namespace qel {

// Enables or disables GL_CULL_FACE on the current context and remembers which.
void setFaceCulling(bool on);

// What setFaceCulling last set; off before the first call, as GL starts.
bool isFaceCullingOn();

}  // namespace qel
