// ParticleRenderer: the burst of sparks at a meteor the ship has hit, simulated and drawn on the
// GPU. The survivor count never leaves the GPU: each step's count drives the next step and the
// draw, so nothing waits for the GPU. Owns its storage, counter and draw-command buffers and its
// two vertex arrays (deleted with it); holds copies of the game's two particle programs, which
// share the GL programs.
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
    // Seconds after which every spark is gone: the longest life in particles.comp is 3 s
    // (colour 5: 1.5 s + 5 · 0.3 s), and a tenth of a second more absorbs the rounding of the
    // GPU's single-precision life.
    static constexpr float kSpentAfterSeconds = 3.1f;
    // Vertex attribute of the position, one value per instance (particles.vert, location 0).
    static constexpr GLuint kPositionAttribute = 0;

    // Storage bindings of one compute step (particles.comp): the current pair is read, the
    // other pair written; the atomic counter gathers the survivors.
    static constexpr GLuint kInputPositionBinding = 0;
    static constexpr GLuint kInputVelocityBinding = 1;
    static constexpr GLuint kOutputPositionBinding = 2;
    static constexpr GLuint kOutputVelocityBinding = 3;
    static constexpr GLuint kCounterBinding = 4;
    // Storage binding of the draw command, whose instance count is the step's input count.
    static constexpr GLuint kCountBinding = 5;

    // computeShader: the program of "particles.comp"; renderShader: the program of
    // "particles.vert", "particles.frag" and "particles.geom". Draws the 200 start particles
    // with rand(), so two bursts made one after the other differ. Leaves no vertex array bound.
    ParticleRenderer(const Shader& computeShader, const Shader& renderShader);

    // Movable, so the game can keep its bursts in a vector; a moved-from renderer owns nothing.
    ParticleRenderer(ParticleRenderer&&) = default;
    ParticleRenderer& operator=(ParticleRenderer&&) = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Advances the burst by deltaT seconds (the previous frame's duration). The survivors are
    // counted into the draw command on the GPU; nothing is read back and nothing waits. Leaves
    // the compute program current and the storage and counter buffers bound.
    void simulate(float deltaT);
    // Draws the current particles with GL_MAX blending and no depth writes, as many as the last
    // step counted. modelView places the burst (the meteor's translation), projection is the
    // camera's whole view-projection. Afterwards: no program, no vertex array, no draw-command
    // buffer, depth writes on, blending (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) with
    // GL_FUNC_ADD, as the rest of the frame expects.
    void render(const glm::mat4& modelView, const glm::mat4& projection);

    // True once the burst has been simulated for kSpentAfterSeconds: every spark is gone, so
    // the game can drop it without reading anything back.
    bool isSpent() const { return age_ >= kSpentAfterSeconds; }

    // Looks up the uniforms a burst sets in the game's two particle programs, once at set-up:
    // the bursts' copies of the programs then find them cached and ask GL nothing.
    static void lookUpUniforms(Shader& computeShader, Shader& renderShader);

    // Work groups one step dispatches for particleCount particles: every particle gets an
    // invocation (one group for 0–255 particles, two for 256).
    static GLuint workGroupCount(unsigned particleCount);

    // The particles the last step kept (the start count before the first), read back from the
    // GPU: waits for it, so it is for inspection, never for the frame.
    unsigned readParticleCount() const;
    // Seconds simulated so far.
    float getAge() const { return age_; }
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
    GlBuffer counterBuffer_;  // one uint: the compute step's survivor count, 0 before each step
    // The draw's DrawArraysIndirectCommand {1 vertex, count instances, first 0, base 0}: its
    // instance count is the particles of the current pair, which the next step reads too.
    GlBuffer drawCommand_;
    GlBuffer zeroWord_;  // one uint 0, copied into the counter to reset it
    std::vector<glm::vec4> initialPositions_;   // (0, 0, 0, colour 0–5)
    std::vector<glm::vec4> initialVelocities_;  // (velocity, kVelocityW)
    std::array<GlVertexArray, 2> vertexArrays_;
    int current_ = 0;
    float age_ = 0.0f;  // seconds simulated
};

}  // namespace qel
