// ParticleRenderer: ping-pong compute steps over two pairs of storage buffers and an instanced
// point draw through the geometry stage of particles.geom.
#include "effects/ParticleRenderer.h"

#include <cstdlib>

namespace qel {

namespace {

// Bytes of one particle array (position or velocity) at full capacity: one vec4 a particle.
constexpr GLsizeiptr kArrayBytes = ParticleRenderer::kMaximumCount * sizeof(glm::vec4);
// Bytes of the atomic counter and of its read-back copy.
constexpr GLsizeiptr kCounterBytes = sizeof(GLuint);
// Largest value of one draw: the start formulas divide by it.
constexpr float kDrawMaximum = 32767.0f;

// One rand() draw in 0–32767, the range the start formulas are written for, whatever RAND_MAX
// the C library has (glibc's is 2^31 - 1): a wider value is scaled down, which keeps the draws
// uniform and consumes exactly one rand() call.
int drawFrom0To32767()
{
    constexpr long long kRange = static_cast<long long>(kDrawMaximum) + 1;
    return static_cast<int>(std::rand() * kRange / (static_cast<long long>(RAND_MAX) + 1));
}

// A buffer of `bytes` bytes without data, left bound to `target`.
GlBuffer createBuffer(GLenum target, GLsizeiptr bytes, GLenum usage)
{
    GlBuffer buffer = GlBuffer::generate();
    glBindBuffer(target, buffer.id());
    glBufferData(target, bytes, nullptr, usage);
    return buffer;
}

}  // namespace

ParticleRenderer::ParticleRenderer(const Shader& computeShader, const Shader& renderShader)
    : computeShader_(computeShader), renderShader_(renderShader)
{
    createBuffers();
}

GLuint ParticleRenderer::workGroupCount(unsigned particleCount)
{
    return particleCount / kWorkGroupSize + 1;
}

void ParticleRenderer::createBuffers()
{
    for (auto* pair : {&positionBuffers_, &velocityBuffers_}) {
        for (GlBuffer& buffer : *pair) {
            buffer = createBuffer(GL_SHADER_STORAGE_BUFFER, kArrayBytes, GL_DYNAMIC_DRAW);
        }
    }

    counterBuffer_ = createBuffer(GL_ATOMIC_COUNTER_BUFFER, kCounterBytes, GL_DYNAMIC_DRAW);
    const GLuint zero = 0;
    glBufferSubData(GL_ATOMIC_COUNTER_BUFFER, 0, kCounterBytes, &zero);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, 0);

    readbackBuffer_ = createBuffer(GL_COPY_WRITE_BUFFER, kCounterBytes, GL_DYNAMIC_READ);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);

    // Every particle starts at the centre with a velocity spread over the xy plane and drifting
    // towards +z; its colour (0–5) rides in position.w. Each particle takes four rand() draws in
    // this order, so a seeded run gives the same bursts.
    initialPositions_.reserve(kStartCount);
    initialVelocities_.reserve(kStartCount);
    for (unsigned i = 0; i < kStartCount; ++i) {
        const float vx = static_cast<float>(drawFrom0To32767()) / kDrawMaximum * 4.0f - 2.0f;
        const float vy = static_cast<float>(drawFrom0To32767()) / kDrawMaximum * 4.0f - 2.0f;
        const float vz = static_cast<float>(drawFrom0To32767()) / kDrawMaximum * -1.0f + 1.0f;
        const int colour = drawFrom0To32767() % 6;
        initialPositions_.emplace_back(0.0f, 0.0f, 0.0f, static_cast<float>(colour));
        initialVelocities_.emplace_back(vx, vy, vz, static_cast<float>(kVelocityW));
    }

    particleCount_ = static_cast<unsigned>(initialPositions_.size());
    const GLsizeiptr startBytes = particleCount_ * sizeof(glm::vec4);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, positionBuffers_[0].id());
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, startBytes, initialPositions_.data());
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, velocityBuffers_[0].id());
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, startBytes, initialVelocities_.data());

    for (int pair = 0; pair < 2; ++pair) {
        vertexArrays_[pair] = GlVertexArray::generate();
        glBindVertexArray(vertexArrays_[pair].id());
        glBindBuffer(GL_ARRAY_BUFFER, positionBuffers_[pair].id());
        glEnableVertexAttribArray(kPositionAttribute);
        glVertexAttribPointer(kPositionAttribute, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    // Nobody else's attribute set-up may land in the burst's arrays.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ParticleRenderer::simulate(float deltaT)
{
    computeShader_.use();
    computeShader_.setUniform("LastCount", particleCount_);
    computeShader_.setUniform("MaximumCount", kMaximumCount);
    computeShader_.setUniform("DeltaT", deltaT);

    const int next = 1 - current_;
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kInputPositionBinding, positionBuffers_[current_].id());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kInputVelocityBinding, velocityBuffers_[current_].id());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kOutputPositionBinding, positionBuffers_[next].id());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kOutputVelocityBinding, velocityBuffers_[next].id());
    current_ = next;
    glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, kCounterBinding, counterBuffer_.id());

    glDispatchCompute(workGroupCount(particleCount_), 1, 1);

    // The counter is copied out by a buffer command, not read by a shader: both bits are needed.
    glMemoryBarrier(GL_ATOMIC_COUNTER_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);

    // Read the survivor count and reset the counter to 0 for the next step, through the
    // read-back buffer (the map waits for the dispatch).
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, counterBuffer_.id());
    glBindBuffer(GL_COPY_WRITE_BUFFER, readbackBuffer_.id());
    glCopyBufferSubData(GL_ATOMIC_COUNTER_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, kCounterBytes);
    if (auto* word = static_cast<GLuint*>(
            glMapBufferRange(GL_COPY_WRITE_BUFFER, 0, kCounterBytes, GL_MAP_READ_BIT | GL_MAP_WRITE_BIT))) {
        particleCount_ = *word;
        *word = 0;
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    }
    glCopyBufferSubData(GL_COPY_WRITE_BUFFER, GL_ATOMIC_COUNTER_BUFFER, 0, 0, kCounterBytes);

    // The draw reads the new positions as vertex attributes; the next step reads both arrays
    // as storage.
    glMemoryBarrier(GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT);
}

void ParticleRenderer::render(const glm::mat4& modelView, const glm::mat4& projection)
{
    // Sparks light the scene behind them but neither hide one another nor the scene: each
    // colour channel keeps the larger of spark and framebuffer (the factors take no part).
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_COLOR, GL_SRC_COLOR);
    glBlendEquation(GL_MAX);

    glUseProgram(renderShader_.getProgram());
    renderShader_.setUniform("ProjectionMatrix", projection);
    renderShader_.setUniform("ModelViewMatrix", modelView);

    glBindVertexArray(vertexArrays_[current_].id());
    glVertexAttribDivisor(kPositionAttribute, 1);
    glDrawArraysInstanced(GL_POINTS, 0, 1, static_cast<GLsizei>(particleCount_));

    glBindVertexArray(0);
    glUseProgram(0);

    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
}

}  // namespace qel
