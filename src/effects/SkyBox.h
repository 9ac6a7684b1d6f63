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

    // Draws the sky without writing depth, so everything drawn later covers it. Meant as the
    // frame's first draw after the clear, with the camera's getSkyViewProjectionMatrix():
    // projection · view rotation, no translation — the picture depends on nothing else.
    // Binds the cube map on the active texture unit, which must be unit 0 (the program's
    // sampler reads unit 0). Leaves the program, the vertex array and the cube map bound and
    // the depth mask on; the depth test and face culling stay as they were.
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
