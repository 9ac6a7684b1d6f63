// ParticleRenderer: ping-pong compute steps over two pairs of storage buffers and an indirect
// instanced point draw through the geometry stage of particles.geom, counted on the GPU.
#include "effects/ParticleRenderer.h"

#include <cstddef>
#include <cstdlib>

namespace qel {

namespace {

// Bytes of one particle array (position or velocity) at full capacity: one vec4 a particle.
constexpr GLsizeiptr kArrayBytes = ParticleRenderer::kMaximumCount * sizeof(glm::vec4);
// Bytes of the atomic counter and of the zero that resets it.
constexpr GLsizeiptr kCounterBytes = sizeof(GLuint);

// glDrawArraysIndirect's command: one point per instance, one instance per particle.
struct DrawArraysIndirectCommand {
    GLuint count;
    GLuint instanceCount;
    GLuint first;
    GLuint baseInstance;
};
constexpr GLintptr kInstanceCountOffset = offsetof(DrawArraysIndirectCommand, instanceCount);
// The uniforms simulate and render set (particles.comp; particles.vert).
const char* const kComputeUniforms[] = {"MaximumCount", "DeltaT"};
const char* const kRenderUniforms[] = {"ProjectionMatrix", "ModelViewMatrix"};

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

// A buffer of `bytes` bytes, filled from `data` when given, left bound to `target`.
GlBuffer createBuffer(GLenum target, GLsizeiptr bytes, GLenum usage, const void* data = nullptr)
{
    GlBuffer buffer = GlBuffer::generate();
    glBindBuffer(target, buffer.id());
    glBufferData(target, bytes, data, usage);
    return buffer;
}

}  // namespace

ParticleRenderer::ParticleRenderer(const Shader& computeShader, const Shader& renderShader)
    : computeShader_(computeShader), renderShader_(renderShader)
{
    createBuffers();
}

void ParticleRenderer::lookUpUniforms(Shader& computeShader, Shader& renderShader)
{
    for (const char* name : kComputeUniforms) {
        computeShader.getUniformLocation(name);
    }
    for (const char* name : kRenderUniforms) {
        renderShader.getUniformLocation(name);
    }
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

    const GLuint zero = 0;
    counterBuffer_ = createBuffer(GL_ATOMIC_COUNTER_BUFFER, kCounterBytes, GL_DYNAMIC_DRAW, &zero);
    glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, 0);
    zeroWord_ = createBuffer(GL_COPY_READ_BUFFER, kCounterBytes, GL_STATIC_DRAW, &zero);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);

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

    const DrawArraysIndirectCommand start{1, kStartCount, 0, 0};
    drawCommand_ = createBuffer(GL_DRAW_INDIRECT_BUFFER, sizeof(start), GL_DYNAMIC_DRAW, &start);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);

    const GLsizeiptr startBytes = kStartCount * sizeof(glm::vec4);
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
    computeShader_.setUniform("MaximumCount", kMaximumCount);
    computeShader_.setUniform("DeltaT", deltaT);

    const int next = 1 - current_;
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kInputPositionBinding, positionBuffers_[current_].id());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kInputVelocityBinding, velocityBuffers_[current_].id());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kOutputPositionBinding, positionBuffers_[next].id());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kOutputVelocityBinding, velocityBuffers_[next].id());
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, kCountBinding, drawCommand_.id());
    current_ = next;
    glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, kCounterBinding, counterBuffer_.id());

    // A burst only loses particles, so the groups its start count needs cover every step; the
    // invocations beyond the current count (read from the draw command) do nothing.
    glDispatchCompute(workGroupCount(kStartCount), 1, 1);

    // The survivor count becomes the draw's instance count and the next step's input count, and
    // the counter starts the next step at 0: copies on the GPU, in command order. The counter
    // is written by shader atomics and copied by a buffer command: both bits are needed.
    glMemoryBarrier(GL_ATOMIC_COUNTER_BARRIER_BIT | GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_COPY_READ_BUFFER, counterBuffer_.id());
    glBindBuffer(GL_COPY_WRITE_BUFFER, drawCommand_.id());
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, kInstanceCountOffset, kCounterBytes);
    glBindBuffer(GL_COPY_READ_BUFFER, zeroWord_.id());
    glBindBuffer(GL_COPY_WRITE_BUFFER, counterBuffer_.id());
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, kCounterBytes);

    // The draw reads the new positions as vertex attributes and its command; the next step
    // reads both arrays as storage.
    glMemoryBarrier(GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT | GL_COMMAND_BARRIER_BIT | GL_SHADER_STORAGE_BARRIER_BIT);
    age_ += deltaT;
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
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, drawCommand_.id());
    glDrawArraysIndirect(GL_POINTS, nullptr);
    glBindBuffer(GL_DRAW_INDIRECT_BUFFER, 0);

    glBindVertexArray(0);
    glUseProgram(0);

    glDepthMask(GL_TRUE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
}

unsigned ParticleRenderer::readParticleCount() const
{
    DrawArraysIndirectCommand command{};
    glBindBuffer(GL_COPY_READ_BUFFER, drawCommand_.id());
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, sizeof(command), &command);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return command.instanceCount;
}

}  // namespace qel
