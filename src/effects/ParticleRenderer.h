// ParticleRenderer: the burst of sparks at a meteor the ship has hit, simulated and drawn on the
// GPU. Owns its storage, counter and read-back buffers and its two vertex arrays (deleted with
// it); holds copies of the game's two particle programs, which share the GL programs.
#pragma once

#include "render/GlObject.h"
#include "render/Shader.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace qel {

class ParticleRenderer {
public:
    // Capacity of every storage buffer: the most particles a burst can hold.
    static constexpr unsigned kMaximumCount = 256;
    // Particles a burst starts with, all at its centre.
    static constexpr unsigned kStartCount = 200;
    // Invocations per compute work group; particles.comp declares the same local size.
    static constexpr unsigned kWorkGroupSize = 256;
    // velocity.w of a new particle; particles.comp spends it as the particle's life.
    static constexpr int kVelocityW = 10;
    // Vertex attribute of the position, one value per instance (particles.vert, location 0).
    static constexpr GLuint kPositionAttribute = 0;

    // Storage bindings of one compute step (particles.comp): the current pair is read, the
    // other pair written; the atomic counter gathers the survivors.
    static constexpr GLuint kInputPositionBinding = 0;
    static constexpr GLuint kInputVelocityBinding = 1;
    static constexpr GLuint kOutputPositionBinding = 2;
    static constexpr GLuint kOutputVelocityBinding = 3;
    static constexpr GLuint kCounterBinding = 4;

    // computeShader: the program of "particles.comp"; renderShader: the program of
    // "particles.vert", "particles.frag" and "particles.geom". Draws the 200 start particles
    // with rand(), so two bursts made one after the other differ. Leaves no vertex array bound.
    ParticleRenderer(const Shader& computeShader, const Shader& renderShader);

    // Movable, so the game can keep its bursts in a vector; a moved-from renderer owns nothing.
    ParticleRenderer(ParticleRenderer&&) = default;
    ParticleRenderer& operator=(ParticleRenderer&&) = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Advances the burst by deltaT seconds (the previous frame's duration) and reads back the
    // number of survivors; waits for the GPU once. Leaves the compute program current and the
    // storage and counter buffers bound.
    void simulate(float deltaT);
    // Draws the current particles with GL_MAX blending and no depth writes. modelView places the
    // burst (the meteor's translation), projection is the camera's whole view-projection.
    // Afterwards: no program, no vertex array, depth writes on, blending
    // (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) with GL_FUNC_ADD, as the rest of the frame expects.
    void render(const glm::mat4& modelView, const glm::mat4& projection);

    // Work groups one step dispatches for particleCount particles: every particle gets an
    // invocation (one group for 0–255 particles, two for 256).
    static GLuint workGroupCount(unsigned particleCount);

    unsigned getParticleCount() const { return particleCount_; }
    // The pair (0 or 1) that holds the current particles: the one simulate wrote last.
    int getCurrent() const { return current_; }
    GLuint getVertexArray(int pair) const { return vertexArrays_[pair].id(); }
    GLuint getPositionBuffer(int pair) const { return positionBuffers_[pair].id(); }
    GLuint getVelocityBuffer(int pair) const { return velocityBuffers_[pair].id(); }
    const std::vector<glm::vec4>& getInitialPositions() const { return initialPositions_; }
    const std::vector<glm::vec4>& getInitialVelocities() const { return initialVelocities_; }

private:
    // Sizes the buffers for kMaximumCount particles, draws the start particles into pair 0 and
    // makes vertex array i read position buffer i.
    void createBuffers();

    Shader computeShader_;
    Shader renderShader_;
    std::array<GlBuffer, 2> positionBuffers_;
    std::array<GlBuffer, 2> velocityBuffers_;
    GlBuffer counterBuffer_;   // one uint: the compute step's survivor count
    GlBuffer readbackBuffer_;  // one uint: the counter copied out for reading and back to reset it
    std::vector<glm::vec4> initialPositions_;   // (0, 0, 0, colour 0–5)
    std::vector<glm::vec4> initialVelocities_;  // (velocity, kVelocityW)
    unsigned particleCount_ = 0;
    std::array<GlVertexArray, 2> vertexArrays_;
    int current_ = 0;
};

}  // namespace qel
