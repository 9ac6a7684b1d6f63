// SkyBox: the starfield behind the level, a cube map of six images drawn on a cube around the
// viewer. Owns the cube map and the cube's vertex array and buffer; shares its program.
#pragma once

#include "render/GlObject.h"

#include <glm/glm.hpp>

#include <memory>

namespace qel {

class Shader;

class SkyBox {
public:
    // Needs a current context. Loads the six faces from "assets\textures\skybox\": a face that
    // cannot be loaded is reported ("Cubemap texture failed to load at path: " and the path)
    // and stays without an image, which leaves the cube map incomplete (it samples black).
    // The program comes from "skybox.vert" and "skybox.frag"; failing to build it is fatal.
    // Leaves the cube map bound on the active unit and the cube's vertex array and buffer bound.
    SkyBox();

    SkyBox(const SkyBox&) = delete;
    SkyBox& operator=(const SkyBox&) = delete;

    // Draws the sky, with the camera's getSkyViewProjectionMatrix(): projection · view
    // rotation, no translation — the picture depends on nothing else. Its fragments land at
    // depth 1.0 and pass where the depth buffer still holds the cleared 1.0; it writes no
    // depth. Drawn first, everything drawn later covers it; drawn after the solid scene, it
    // fills exactly what the scene left uncovered — the same picture, with the covered pixels
    // rejected before they are shaded. Makes unit 0 active and binds the cube map there (the
    // program's sampler reads unit 0). Leaves the program, the vertex array and the cube map
    // bound and the depth mask on; the depth test and face culling as they were, the depth
    // function GL_LESS and the depth range [0, 1], the game's own (GL's start values).
    void draw(const glm::mat4& viewProjection);

    // GL name of the cube map, for inspection; the SkyBox keeps owning it.
    GLuint getCubeMap() const { return cubeMap.id(); }

private:
    // In creation order; they go in reverse: the program reference, then the buffer, the
    // vertex array and the cube map.
    GlTexture cubeMap;
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
    std::shared_ptr<Shader> shader;
};

}  // namespace qel
