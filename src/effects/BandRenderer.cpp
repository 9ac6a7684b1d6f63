/*
 * Draws a rectangle as a four-vertex strip without vertex data: uniforms alone carry its place and
 * colour.
 */
#include "effects/BandRenderer.h"

#include "effects/Hud.h"

namespace qel {

BandRenderer::BandRenderer() : shader_("band.vert", "band.frag"), vertexArray_(GlVertexArray::generate()) {}

void BandRenderer::draw(glm::ivec2 windowSize, const glm::vec4& rectangle, const glm::vec4& colour)
{
    shader_.use();
    shader_.setUniform("projection", textProjection(windowSize.x, windowSize.y));
    shader_.setUniform("rectangle", rectangle);
    shader_.setUniform("bandColor", colour);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // A core profile context refuses to draw with no vertex array bound, even an empty one's draw.
    glBindVertexArray(vertexArray_.id());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    // Turned on whatever the state was before: a caller that had either off must turn it off
    // again.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace qel
