// BandRenderer: see-through rectangles laid over the finished frame in window pixels, so that
// text reads against any picture (the end screens' lines). Owns its program and the empty
// vertex array its draws need; every GL object goes with it.
#pragma once

#include "render/GlObject.h"
#include "render/Shader.h"

#include <glm/glm.hpp>

namespace qel {

class BandRenderer {
public:
    // Loads band.vert and band.frag (a failure is fatal, as for every vertex + fragment
    // program). Needs a current context.
    BandRenderer();

    // Draws the rectangle `rectangle` (left, bottom, right, top in pixels from the bottom-left
    // corner) of a window `windowSize` pixels large in `colour`, whose alpha says how much of
    // the picture shows through (with the game's GL_SRC_ALPHA / GL_ONE_MINUS_SRC_ALPHA
    // blending, which must be on). Draws over everything: no depth test, no depth writes.
    // Leaves the band program current and no vertex array bound.
    void draw(glm::ivec2 windowSize, const glm::vec4& rectangle, const glm::vec4& colour);

private:
    Shader shader_;
    GlVertexArray vertexArray_;
};

}  // namespace qel
