#include "render/FaceCulling.h"

#include <GL/glew.h>

namespace qel {

namespace {

// The game has one context at a time and one thread that draws.
bool faceCullingOn = false;

}  // namespace

void setFaceCulling(bool on)
{
    if (on) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
    faceCullingOn = on;
}

bool isFaceCullingOn()
{
    return faceCullingOn;
}

}  // namespace qel
