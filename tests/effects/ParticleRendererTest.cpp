// ParticleRenderer on a hidden GL context with the game's particle programs: the start
// particles, the ping-pong between the two buffer pairs, the survivor counter, the compute
// stage's contract, the GL state a draw leaves behind and what a burst looks like from the
// game's camera (written to build/test-output/particle-burst.png).
#include "effects/ParticleRenderer.h"
#include "render/GlObject.h"
#include "render/Shader.h"
#include "support/GlContext.h"
#include "support/OffscreenTarget.h"
#include "support/TempDirectory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace qel {
namespace {

using test::GlTest;

// Bursts built from the fixture's two programs are stepped with simulate and drawn with render,
// and the results are judged from the particle count, from buffer contents and from the pixels of
// an offscreen frame. A step reads one buffer pair and writes the other, and getCurrent names the
// pair the next draw uses, so tests that inspect buffers must follow that index. Start particles
// come from std::rand, which makes the seed and the order in which bursts are built part of each
// result. One test leaves the class aside and drives the compute program with its own buffers, to
// reach input counts and capacities a normal burst does not show.
constexpr int kFrameSize = 400;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr unsigned kCapacity = ParticleRenderer::kMaximumCount;

// Where the burst happens and the game's chase camera 13 units behind it: 12-degree vertical
// field of view, aspect 1, near 0.1, far 100.
const glm::vec3 kBurstCentre(0.25f, -0.2f, -20.0f);
// Particle positions are relative to the burst, starting at the origin, and this matrix moves them
// to their place in the world.
const glm::mat4 kBurstPlacement = glm::translate(glm::mat4(1.0f), kBurstCentre);
// At 13 units a 12-degree view is about 2 * 13 * tan(6°) = 2.73 units high, so one unit covers
// about 146 of the 400 pixels. The pixel limits in the picture tests depend on this scale.
const glm::mat4 kViewProjection = glm::perspective(glm::radians(12.0f), 1.0f, 0.1f, 100.0f) *
                                  glm::lookAt(glm::vec3(0.0f, 0.4f, -7.0f), glm::vec3(0.0f, 0.0f, -20.0f),
                                              glm::vec3(0.0f, 1.0f, 0.0f));

std::string describe(const glm::vec4& v)
{
    std::ostringstream text;
    text << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
    return text.str();
}

// `count` vec4 records from the start of a buffer.
std::vector<glm::vec4> readRecords(GLuint buffer, unsigned count)
{
    std::vector<glm::vec4> records(count);
    // The copy target is used so that the read leaves the array buffer, storage and vertex array
    // bindings alone. Data written by a shader must have passed a GL_BUFFER_UPDATE_BARRIER_BIT
    // barrier before it is read this way, and `count` records must fit in the buffer.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, count * sizeof(glm::vec4), records.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return records;
}

void writeRecords(GLuint buffer, const std::vector<glm::vec4>& records)
{
    // This replaces records from the start of the existing storage without resizing it, so the
    // buffer must already hold at least as many.
    glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    glBufferSubData(GL_COPY_WRITE_BUFFER, 0, records.size() * sizeof(glm::vec4), records.data());
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

// Pixels whose brightest channel exceeds `threshold`.
std::size_t countLit(const std::vector<unsigned char>& rgba, int threshold)
{
    std::size_t lit = 0;
    for (std::size_t p = 0; p < rgba.size() / 4; ++p) {
        // The comparison is strict, so a threshold of 0 counts every pixel that is not pure black.
        lit += std::max({rgba[p * 4], rgba[p * 4 + 1], rgba[p * 4 + 2]}) > threshold;
    }
    return lit;
}

// Pixel position of a world point in the frame (x right, y up).
glm::vec2 onFrame(const glm::vec3& world)
{
    // The divide by w gives coordinates from -1 to 1, which are then stretched to 0 to 400. The
    // burst centre, 0.25 units to the right, lands near x = 237.
    const glm::vec4 clip = kViewProjection * glm::vec4(world, 1.0f);
    return (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * float(kFrameSize);
}

// The game's particle programs from the run directory, the game's GL state while it draws the
// scene (depth test, back-face culling, alpha blending), and the C library's generator seeded.
class ParticleRendererTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // The shader names below are relative, so the working directory has to change before the
        // programs are built. It stays changed until TearDown.
        cwd = std::make_unique<test::ScopedWorkingDirectory>(QEL_RUN_DIR);
        computeShader = std::make_unique<Shader>("particles.comp");
        renderShader = std::make_unique<Shader>("particles.vert", "particles.frag", "particles.geom");
        for (const Shader* shader : {computeShader.get(), renderShader.get()}) {
            GLint linked = GL_FALSE;
            glGetProgramiv(shader->getProgram(), GL_LINK_STATUS, &linked);
            // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so
            // no test goes on with a program that did not link.
            ASSERT_EQ(linked, GL_TRUE) << "a particle program did not build (see the log above)";
        }
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // A fixed seed makes the sparks repeatable for a given C library, which the tests that
        // count pixels rely on. Tests that need a particular sequence seed again themselves.
        std::srand(20240601);
    }

    void TearDown() override
    {
        // The programs go first and the base class's TearDown comes last, the reverse of SetUp.
        computeShader.reset();
        renderShader.reset();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        // The blend equation and depth mask are reset although SetUp does not set them, because
        // tests here change them. A test stopped by a failed ASSERT would not get to tidy up after
        // itself.
        glBlendEquation(GL_FUNC_ADD);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glUseProgram(0);
        glClearColor(0, 0, 0, 0);
        cwd.reset();
        GlTest::TearDown();
    }

    // Each call draws a new set of start particles from std::rand, so an additional or reordered
    // call changes the particles of later bursts.
    ParticleRenderer makeRenderer() const { return ParticleRenderer(*computeShader, *renderShader); }

    std::unique_ptr<test::ScopedWorkingDirectory> cwd;
    std::unique_ptr<Shader> computeShader;
    std::unique_ptr<Shader> renderShader;
};

TEST(ParticleDispatch, EveryParticleGetsAnInvocation)
{
    const struct {
        unsigned particles;
        // The counts fit particles / 256 + 1 in whole numbers: 255 gives 1, 256 gives 2 and 0
        // still gives 1. At 256 the second group has no particles, so the shader itself must
        // ignore surplus invocations.
        GLuint groups;
    } cases[] = {{0, 1}, {1, 1}, {200, 1}, {255, 1}, {256, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(ParticleRenderer::workGroupCount(c.particles), c.groups) << c.particles << " particles";
    }
}

TEST_F(ParticleRendererTest, ComputeStageRunsGroupsOf256)
{
    // The group size is compiled into the shader, while the C++ side computes the number of groups
    // from its own constant. If the shader's groups became smaller, the dispatch would start too
    // few invocations and some particles would not be processed.
    GLint size[3] = {};
    glGetProgramiv(computeShader->getProgram(), GL_COMPUTE_WORK_GROUP_SIZE, size);
    EXPECT_EQ(size[0], static_cast<GLint>(ParticleRenderer::kWorkGroupSize));
    EXPECT_EQ(size[1], 1);
    EXPECT_EQ(size[2], 1);
}

// Four rand() draws a particle, each brought into 0–32767, turned into a start particle.
std::vector<std::pair<glm::vec4, glm::vec4>> expectedStartParticles(unsigned count)
{
    // With RAND_MAX at 32767 the divisor is 1; at 2147483647 it is 65536, so the largest draw
    // still becomes 32767. The addition is unsigned because RAND_MAX + 1 can overflow an int.
    const auto draw = [] {
        return static_cast<float>(static_cast<unsigned>(std::rand()) / ((static_cast<unsigned>(RAND_MAX) + 1u) / 32768u));
    };
    std::vector<std::pair<glm::vec4, glm::vec4>> particles;
    for (unsigned i = 0; i < count; ++i) {
        // Separate statements fix the order of the four draws; as arguments of one call they could
        // be evaluated in any order. A draw of 0 gives a sideways speed of -2 and 32767 gives 2.
        const float vx = draw() / 32767.0f * 4.0f - 2.0f;
        const float vy = draw() / 32767.0f * 4.0f - 2.0f;
        // The factor is negative, so a draw of 0 gives 1 and 32767 gives 0. Sparks thus start
        // towards the camera or with no speed along z.
        const float vz = draw() / 32767.0f * -1.0f + 1.0f;
        // The colour number, 0 to 5, travels in the position's w; a draw of 13 gives 1. The
        // velocity's w starts at 10 and is the part that survivors have partly used up.
        const float colour = static_cast<float>(static_cast<int>(draw()) % 6);
        particles.emplace_back(glm::vec4(0.0f, 0.0f, 0.0f, colour), glm::vec4(vx, vy, vz, 10.0f));
    }
    return particles;
}

TEST_F(ParticleRendererTest, StartParticlesComeFromRandAndTheNextBurstContinuesIt)
{
    std::srand(7);
    // The first burst takes the first part of the random sequence and the second the part after
    // it. Seeding again then lets one run over twice the count predict both.
    const ParticleRenderer first = makeRenderer();
    const ParticleRenderer second = makeRenderer();
    std::srand(7);
    const auto expected = expectedStartParticles(2 * ParticleRenderer::kStartCount);

    const ParticleRenderer* bursts[] = {&first, &second};
    for (int b = 0; b < 2; ++b) {
        const ParticleRenderer& burst = *bursts[b];
        EXPECT_EQ(burst.readParticleCount(), ParticleRenderer::kStartCount);
        ASSERT_EQ(burst.getInitialPositions().size(), ParticleRenderer::kStartCount);
        ASSERT_EQ(burst.getInitialVelocities().size(), ParticleRenderer::kStartCount);
        // Pair 0 holds what was drawn; the draw order matters, so compare one by one.
        const auto positions = readRecords(burst.getPositionBuffer(0), ParticleRenderer::kStartCount);
        const auto velocities = readRecords(burst.getVelocityBuffer(0), ParticleRenderer::kStartCount);
        for (unsigned i = 0; i < ParticleRenderer::kStartCount; ++i) {
            // The second burst's particles follow the first's, so its particle 0 is
            // expected[kStartCount].
            const auto& [position, velocity] = expected[b * ParticleRenderer::kStartCount + i];
            EXPECT_TRUE(burst.getInitialPositions()[i] == position)
                << "burst " << b << " particle " << i << ": " << describe(burst.getInitialPositions()[i])
                << " instead of " << describe(position);
            EXPECT_TRUE(burst.getInitialVelocities()[i] == velocity)
                << "burst " << b << " particle " << i << ": " << describe(burst.getInitialVelocities()[i])
                << " instead of " << describe(velocity);
            EXPECT_TRUE(positions[i] == position && velocities[i] == velocity) << "upload of particle " << i;
        }
    }
    // If construction reseeded the generator, both bursts would have the same velocities.
    EXPECT_FALSE(first.getInitialVelocities() == second.getInitialVelocities());
}

TEST_F(ParticleRendererTest, OwnsItsBuffersAndVertexArraysUntilItGoes)
{
    std::vector<GLuint> buffers;
    std::vector<GLuint> vertexArrays;
    {
        // The inner scope ends the life of both objects while their names are kept outside for the
        // check. The moved-from one is destroyed too, so it must hold zeros or the same names
        // would be released twice.
        ParticleRenderer original = makeRenderer();
        const ParticleRenderer burst = std::move(original);
        for (int pair = 0; pair < 2; ++pair) {
            buffers.push_back(burst.getPositionBuffer(pair));
            buffers.push_back(burst.getVelocityBuffer(pair));
            vertexArrays.push_back(burst.getVertexArray(pair));
            EXPECT_EQ(original.getPositionBuffer(pair), 0u) << "a moved-from burst owns nothing";
            EXPECT_EQ(original.getVertexArray(pair), 0u) << "a moved-from burst owns nothing";
        }
        for (GLuint buffer : buffers) {
            // GL reports a generated name as a buffer once it has been bound, so this shows that
            // the buffers were set up and not merely reserved.
            EXPECT_TRUE(glIsBuffer(buffer)) << "buffer " << buffer;
        }
        for (GLuint vertexArray : vertexArrays) {
            EXPECT_TRUE(glIsVertexArray(vertexArray)) << "vertex array " << vertexArray;
        }
    }
    for (GLuint buffer : buffers) {
        EXPECT_FALSE(glIsBuffer(buffer)) << "buffer " << buffer << " outlived its burst";
    }
    for (GLuint vertexArray : vertexArrays) {
        EXPECT_FALSE(glIsVertexArray(vertexArray)) << "vertex array " << vertexArray << " outlived its burst";
    }
}

TEST_F(ParticleRendererTest, StepsAlternatePairsAndTheDrawUsesThePairJustWritten)
{
    ParticleRenderer burst = makeRenderer();
    GLint bound = -1;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "a burst's vertex array left bound takes in whatever is set up next";
    for (int pair = 0; pair < 2; ++pair) {
        glBindVertexArray(burst.getVertexArray(pair));
        GLint source = 0;
        GLint enabled = GL_FALSE;
        // This binding was recorded in the vertex array when its attribute pointer was set and
        // does not depend on the array buffer bound now. A mix-up of the two pairs would therefore
        // show here before anything is drawn.
        glGetVertexAttribiv(ParticleRenderer::kPositionAttribute, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &source);
        glGetVertexAttribiv(ParticleRenderer::kPositionAttribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(static_cast<GLuint>(source), burst.getPositionBuffer(pair)) << "vertex array " << pair;
        EXPECT_EQ(enabled, GL_TRUE) << "vertex array " << pair;
    }
    glBindVertexArray(0);
    EXPECT_EQ(burst.getCurrent(), 0);

    const test::OffscreenTarget frame(kFrameSize);
    ASSERT_TRUE(frame.isComplete());
    // Far outside the view: a draw from a pair holding these shows nothing.
    const std::vector<glm::vec4> faraway(kCapacity, glm::vec4(200.0f, 0.0f, 0.0f, 0.0f));
    // All particles start at the burst's origin, so the sum of their distances from it measures
    // how far they have moved.
    const auto distanceOut = [](const std::vector<glm::vec4>& positions) {
        double sum = 0;
        for (const glm::vec4& p : positions) {
            sum += glm::length(glm::vec3(p));
        }
        return sum;
    };
    const float step = 0.1f;
    const unsigned count = ParticleRenderer::kStartCount;

    // First step: pair 0 in, pair 1 out; pair 0 keeps the start particles.
    burst.simulate(step);
    EXPECT_EQ(burst.getCurrent(), 1);
    ASSERT_EQ(burst.readParticleCount(), count);
    EXPECT_TRUE(readRecords(burst.getPositionBuffer(0), count) == burst.getInitialPositions());
    const auto afterFirst = readRecords(burst.getPositionBuffer(1), count);
    // The limit is an average of 0.05 units in a step of 0.1, enough to tell moving particles from
    // copied ones.
    EXPECT_GT(distanceOut(afterFirst), 0.05 * count);
    // The pair that was just read is moved out of view, so the picture can show sparks if the draw
    // uses the pair just written, and stays black if it uses the old one.
    writeRecords(burst.getPositionBuffer(0), faraway);
    frame.clear(glm::vec3(0.0f));
    burst.render(kBurstPlacement, kViewProjection);
    EXPECT_GT(countLit(frame.pixels(), 100), 300u) << "vertex array 1 shows no particles";

    // Second step: pair 1 in, pair 0 out, continuing from where the first step left them.
    burst.simulate(step);
    EXPECT_EQ(burst.getCurrent(), 0);
    ASSERT_EQ(burst.readParticleCount(), count);
    // Steady flight doubles the distance in the second step, while starting over from the first
    // particles would about repeat it. The factor 1.5 lies between the two.
    EXPECT_GT(distanceOut(readRecords(burst.getPositionBuffer(0), count)), 1.5 * distanceOut(afterFirst));
    writeRecords(burst.getPositionBuffer(1), faraway);
    frame.clear(glm::vec3(0.0f));
    burst.render(kBurstPlacement, kViewProjection);
    EXPECT_GT(countLit(frame.pixels(), 100), 300u) << "vertex array 0 shows no particles";

    // And the draw really follows the current pair.
    writeRecords(burst.getPositionBuffer(0), faraway);
    frame.clear(glm::vec3(0.0f));
    burst.render(kBurstPlacement, kViewProjection);
    EXPECT_EQ(countLit(frame.pixels(), 0), 0u);
}

TEST_F(ParticleRendererTest, CounterGivesTheSurvivorsAndStartsEveryStepAtZero)
{
    ParticleRenderer burst = makeRenderer();
    unsigned previous = burst.readParticleCount();
    bool thinnedOut = false;
    float seconds = 0.0f;
    for (int step = 1; seconds < 3.5f; ++step) {
        burst.simulate(kFrameSeconds);
        seconds += kFrameSeconds;
        const unsigned count = burst.readParticleCount();
        // No particles are added after the start, so the count can stay or fall. A counter
        // carrying over the last step's total would make it grow.
        ASSERT_LE(count, previous) << "after " << seconds << " s: the counter was not reset";
        thinnedOut |= count > 0 && count < ParticleRenderer::kStartCount;

        // Every slot below the count holds a survivor of this step (life spent, not used up);
        // a counter that kept the last step's value would leave stale or unwritten slots there.
        if (step % 10 == 0 && count > 0) {
            // The current pair is the one this step wrote, and survivors are packed at its front,
            // so the first `count` records are those to check.
            for (const glm::vec4& v : readRecords(burst.getVelocityBuffer(burst.getCurrent()), count)) {
                ASSERT_GT(v.w, 0.0f) << "after " << seconds << " s";
                ASSERT_LT(v.w, float(ParticleRenderer::kVelocityW)) << "after " << seconds << " s";
            }
        }
        previous = count;
    }
    EXPECT_TRUE(thinnedOut) << "the particles should die one by one, not all at once";
    EXPECT_EQ(burst.readParticleCount(), 0u) << "every particle should be gone after 3.5 s";

    // An empty burst goes on running and drawing nothing.
    burst.simulate(kFrameSeconds);
    EXPECT_EQ(burst.readParticleCount(), 0u);
    const test::OffscreenTarget frame(kFrameSize);
    frame.clear(glm::vec3(0.0f));
    burst.render(kBurstPlacement, kViewProjection);
    EXPECT_EQ(countLit(frame.pixels(), 0), 0u);
}

// The game drops a burst once it is spent, reading nothing back: by then every spark must be
// gone, whatever the frame rate, and not long before.
TEST_F(ParticleRendererTest, IsSpentOnlyOnceEverySparkIsGone)
{
    // The frame times run from 1000 down to 4 frames a second, so the moment of being spent is
    // tested with very fine and very coarse steps.
    for (const float frameSeconds : {0.001f, 1.0f / 60.0f, 0.05f, 0.25f}) {
        SCOPED_TRACE("frames of " + std::to_string(frameSeconds) + " s");
        ParticleRenderer burst = makeRenderer();
        bool aliveAtTwoSeconds = false;
        while (!burst.isSpent()) {
            burst.simulate(frameSeconds);
            // The count is read from the first step at or past 2 s and again while no spark has
            // been seen. As the count cannot rise, those later readings cannot turn a failure into
            // a pass.
            if (!aliveAtTwoSeconds && burst.getAge() >= 2.0f) {
                aliveAtTwoSeconds = burst.readParticleCount() > 0;
            }
        }
        EXPECT_EQ(burst.readParticleCount(), 0u) << "spent at " << burst.getAge() << " s with sparks left";
        // The last step starts while the age is still below the limit, so the overshoot is less
        // than one frame: under 0.25 s at the coarsest rate.
        EXPECT_LT(burst.getAge(), ParticleRenderer::kSpentAfterSeconds + frameSeconds);
        EXPECT_TRUE(aliveAtTwoSeconds) << "the longest-lived sparks should outlast 2 s";
    }
}

// The compute program alone on hand-made particles: only [0, LastCount) is read (LastCount from
// the draw command's instance count), and nothing is written at or beyond MaximumCount, where
// the counter stops too.
TEST_F(ParticleRendererTest, ComputeStageKeepsToLastCountAndCapacity)
{
    const struct {
        unsigned lastCount;
        unsigned maximumCount;
    } cases[] = {{256, 256}, {256, 100}, {50, 256}, {0, 256}};
    const glm::vec4 unread(777.0f, 0.0f, 0.0f, 0.0f);  // stored beyond LastCount
    const glm::vec4 untouched(-1.0f);                  // output slots before the step

    for (const auto& c : cases) {
        SCOPED_TRACE("LastCount " + std::to_string(c.lastCount) + ", MaximumCount " + std::to_string(c.maximumCount));
        // Beyond lastCount the position is a marker, but the velocity is that of a live particle.
        // If the shader read too far, such a particle would survive and its x near 777 would
        // appear in the output.
        std::vector<glm::vec4> positions(kCapacity, unread);
        std::vector<glm::vec4> velocities(kCapacity, glm::vec4(1.0f, 0.0f, 0.0f, 10.0f));
        std::fill_n(positions.begin(), c.lastCount, glm::vec4(0.1f, 0.0f, 0.0f, 2.0f));
        GlBuffer buffers[4];
        // By binding, these are input positions, input velocities, output positions and output
        // velocities. A null entry selects the blank filling, which lets slots that were not
        // written be recognised afterwards.
        const std::vector<glm::vec4>* contents[4] = {&positions, &velocities, nullptr, nullptr};
        const std::vector<glm::vec4> blank(kCapacity, untouched);
        for (GLuint binding = 0; binding < 4; ++binding) {
            buffers[binding] = GlBuffer::generate();
            glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffers[binding].id());
            const auto& data = contents[binding] ? *contents[binding] : blank;
            glBufferData(GL_SHADER_STORAGE_BUFFER, kCapacity * sizeof(glm::vec4), data.data(), GL_DYNAMIC_DRAW);
            glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, buffers[binding].id());
        }
        GlBuffer counter = GlBuffer::generate();
        // The class is not involved here, so the test has to start the counter at zero itself.
        const GLuint zero = 0;
        glBindBuffer(GL_ATOMIC_COUNTER_BUFFER, counter.id());
        glBufferData(GL_ATOMIC_COUNTER_BUFFER, sizeof(GLuint), &zero, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_ATOMIC_COUNTER_BUFFER, ParticleRenderer::kCounterBinding, counter.id());

        // The input count is the instance count of the draw command the step reads.
        const GLuint command[4] = {1, c.lastCount, 0, 0};
        GlBuffer commandBuffer = GlBuffer::generate();
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, commandBuffer.id());
        glBufferData(GL_SHADER_STORAGE_BUFFER, sizeof(command), command, GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, ParticleRenderer::kCountBinding, commandBuffer.id());

        computeShader->use();
        computeShader->setUniform("MaximumCount", c.maximumCount);
        computeShader->setUniform("DeltaT", 0.01f);
        // For 256 particles this starts two groups, 512 invocations, and for 50 it starts one
        // group of 256. The surplus ones must neither write nor count.
        glDispatchCompute(ParticleRenderer::workGroupCount(c.lastCount), 1, 1);
        // Without this barrier the reads below could return the counter and records as they were
        // before the dispatch.
        glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);

        GLuint written = 0;
        // The counter is still bound to this target, since the later binds went to the shader
        // storage target.
        glGetBufferSubData(GL_ATOMIC_COUNTER_BUFFER, 0, sizeof(GLuint), &written);
        // With 256 particles in and room for 100, exactly 100 are written and the counter reads
        // 100, not 256.
        const unsigned expected = std::min(c.lastCount, c.maximumCount);
        EXPECT_EQ(written, expected);
        const auto outPositions = readRecords(buffers[2].id(), kCapacity);
        const auto outVelocities = readRecords(buffers[3].id(), kCapacity);
        // Invocations take output slots in no fixed order, but the live inputs are all alike, so
        // the check holds for any order as long as the slots are filled from the front.
        for (unsigned i = 0; i < kCapacity; ++i) {
            if (i < expected) {
                // One step of 0.01 at speed 1 moves x from 0.1 to about 0.11. The upper limit
                // leaves room for changes of speed and still rules out the marker.
                ASSERT_GT(outPositions[i].x, 0.1f) << "slot " << i << ": " << describe(outPositions[i]);
                ASSERT_LT(outPositions[i].x, 0.2f) << "slot " << i << ": " << describe(outPositions[i]);
            } else {
                ASSERT_TRUE(outPositions[i] == untouched && outVelocities[i] == untouched)
                    << "slot " << i << " written: " << describe(outPositions[i]);
            }
        }
    }
    glUseProgram(0);
}

TEST_F(ParticleRendererTest, DrawLeavesTheGameBlendingAndDepthWrites)
{
    const struct {
        GLboolean depthMask;
        GLenum source;
        GLenum destination;
        GLenum equation;
    } before[] = {
        {GL_TRUE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD},
        {GL_FALSE, GL_ONE, GL_ONE, GL_MIN},
        {GL_FALSE, GL_ZERO, GL_SRC_COLOR, GL_FUNC_REVERSE_SUBTRACT},
    };
    ParticleRenderer burst = makeRenderer();
    const test::OffscreenTarget frame(kFrameSize);
    for (const auto& state : before) {
        glDepthMask(state.depthMask);
        glBlendFunc(state.source, state.destination);
        glBlendEquation(state.equation);
        burst.simulate(kFrameSeconds);
        burst.render(kBurstPlacement, kViewProjection);

        GLboolean depthMask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        // The mask must be on even after the cases that began with it off: render leaves a fixed
        // state behind and does not restore what it found.
        EXPECT_EQ(depthMask, GL_TRUE);
        const struct {
            GLenum query;
            GLint value;
        } expected[] = {
            {GL_BLEND_SRC_RGB, GL_SRC_ALPHA},      {GL_BLEND_SRC_ALPHA, GL_SRC_ALPHA},
            {GL_BLEND_DST_RGB, GL_ONE_MINUS_SRC_ALPHA}, {GL_BLEND_DST_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
            {GL_BLEND_EQUATION_RGB, GL_FUNC_ADD},  {GL_BLEND_EQUATION_ALPHA, GL_FUNC_ADD},
            {GL_CURRENT_PROGRAM, 0},               {GL_VERTEX_ARRAY_BINDING, 0},
        };
        for (const auto& e : expected) {
            GLint value = -1;
            glGetIntegerv(e.query, &value);
            // The query and the equation are printed in hex, the form in which GL headers list
            // these constants.
            EXPECT_EQ(value, e.value) << "query 0x" << std::hex << e.query << " after equation 0x" << state.equation;
        }
    }
}

// GL_MAX blending: a spark only raises the channels it is brighter in, so nothing in the frame
// gets darker than the scene behind, however the spark is coloured or faded.
TEST_F(ParticleRendererTest, SparksOnlyBrightenTheSceneBehind)
{
    ParticleRenderer burst = makeRenderer();
    const test::OffscreenTarget frame(kFrameSize);
    const unsigned char scene[3] = {70, 90, 150};
    frame.clear(glm::vec3(scene[0], scene[1], scene[2]) / 255.0f);
    // Twenty steps are a third of a second, long enough for the sparks to spread and well before
    // they are gone.
    for (int i = 0; i < 20; ++i) {
        burst.simulate(kFrameSeconds);
    }
    burst.render(kBurstPlacement, kViewProjection);
    const std::vector<unsigned char> pixels = frame.pixels();
    std::size_t darker = 0;
    std::size_t redder = 0;
    for (std::size_t p = 0; p < pixels.size() / 4; ++p) {
        for (int c = 0; c < 3; ++c) {
            // One level of tolerance allows for rounding when the clear colour is stored. The sum
            // is an int, so a channel at 255 does not wrap round.
            darker += pixels[p * 4 + c] + 1 < scene[c];
        }
        redder += pixels[p * 4] > 200;
    }
    EXPECT_EQ(darker, 0u);
    // The background's red is 70, so red above 200 comes from sparks. Without this, a frame with
    // nothing drawn would pass the check for darker pixels.
    EXPECT_GT(redder, 300u);
}

// Separate groups of lit pixels (4-connected), largest first.
std::vector<std::size_t> litGroups(const std::vector<unsigned char>& rgba, int threshold)
{
    std::vector<char> seen(rgba.size() / 4, 0);
    const auto lit = [&](std::size_t p) { return std::max({rgba[p * 4], rgba[p * 4 + 1], rgba[p * 4 + 2]}) > threshold; };
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> stack;
    for (std::size_t start = 0; start < seen.size(); ++start) {
        if (seen[start] || !lit(start)) {
            continue;
        }
        std::size_t size = 0;
        stack.push_back(start);
        // A pixel is marked when it is pushed, not when it is popped. Otherwise two neighbours
        // could both push it and it would be counted twice.
        seen[start] = 1;
        while (!stack.empty()) {
            const std::size_t p = stack.back();
            stack.pop_back();
            ++size;
            const int x = static_cast<int>(p % kFrameSize);
            const int y = static_cast<int>(p / kFrameSize);
            const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& [nx, ny] : neighbours) {
                // The check is made on x and y, since an index alone would step from the left edge
                // of one row to the right edge of the row before.
                if (nx < 0 || ny < 0 || nx >= kFrameSize || ny >= kFrameSize) {
                    continue;
                }
                const std::size_t q = static_cast<std::size_t>(ny) * kFrameSize + nx;
                if (!seen[q] && lit(q)) {
                    seen[q] = 1;
                    stack.push_back(q);
                }
            }
        }
        sizes.push_back(size);
    }
    // An ascending sort through reverse iterators leaves the largest group first.
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// What a hit looks like from the chase camera, in a dark frame: a spray of separate bright
// sparks around the meteor's place that thins out and fades. The picture shows the burst after
// 0.25 s, 1 s and 2 s side by side.
TEST_F(ParticleRendererTest, BurstIsASprayOfSparksAroundTheHitThatFades)
{
    const glm::vec3 dark(0.01f, 0.01f, 0.03f);
    const float moments[] = {0.25f, 1.0f, 2.0f};
    ParticleRenderer burst = makeRenderer();
    const test::OffscreenTarget frame(kFrameSize);
    ASSERT_TRUE(frame.isComplete());

    std::vector<std::vector<unsigned char>> pictures;
    float seconds = 0.0f;
    for (float moment : moments) {
        // Adding 1/60 repeatedly can end just short of the moment, and the small margin prevents
        // an additional step then. The moments fall after 15, 60 and 120 steps.
        while (seconds < moment - 1e-4f) {
            // Under GL_MAX blending old sparks would stay in the frame, so it is cleared before
            // each draw and the picture shows a single moment.
            frame.clear(dark);
            burst.simulate(kFrameSeconds);
            burst.render(kBurstPlacement, kViewProjection);
            seconds += kFrameSeconds;
        }
        pictures.push_back(frame.pixels());
    }

    // The three moments side by side, the earliest on the left.
    std::vector<unsigned char> strip(pictures.size() * pictures[0].size());
    for (int y = 0; y < kFrameSize; ++y) {
        for (std::size_t m = 0; m < pictures.size(); ++m) {
            // Each row of the strip holds one row of every picture. Row 1 of the third picture
            // starts at pixel (1 * 3 + 2) * 400 = 2000, which is 800 into the strip's second row
            // of 1200.
            std::copy_n(&pictures[m][static_cast<std::size_t>(y) * kFrameSize * 4], kFrameSize * 4,
                        &strip[(static_cast<std::size_t>(y) * pictures.size() + m) * kFrameSize * 4]);
        }
    }
    const std::filesystem::path output = std::filesystem::path(QEL_RUN_DIR).parent_path() / "test-output";
    std::filesystem::create_directories(output);
    EXPECT_TRUE(test::writePng((output / "particle-burst.png").string(), strip,
                               static_cast<int>(pictures.size()) * kFrameSize, kFrameSize));

    // Early on: bright pixels all around the hit, centred on it, in many separate sparks that
    // are more than single pixels, and not one filled disc.
    const std::vector<unsigned char>& early = pictures[0];
    const glm::vec2 centre = onFrame(kBurstCentre);
    const int bright = 140;
    glm::dvec2 sum(0.0);
    std::size_t count = 0;
    std::size_t quadrants[4] = {};
    double reach = 0.0;
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize; ++x) {
            const std::size_t p = (static_cast<std::size_t>(y) * kFrameSize + x) * 4;
            if (std::max({early[p], early[p + 1], early[p + 2]}) <= bright) {
                continue;
            }
            const glm::vec2 offset = glm::vec2(x, y) - centre;
            sum += glm::dvec2(offset);
            ++count;
            // Right of the centre adds 1 and above it adds 2, so an offset of (5, -3) falls in
            // quadrant 1 and one of (-5, 3) in quadrant 2.
            ++quadrants[(offset.x > 0) + 2 * (offset.y > 0)];
            reach = std::max(reach, double(glm::length(offset)));
        }
    }
    // This must be fatal: the mean below divides by the count, and the median further down needs
    // at least one group of bright pixels.
    ASSERT_GT(count, 500u);
    EXPECT_LT(glm::length(sum / double(count)), 25.0) << "the spray is not centred on the hit";
    for (std::size_t q : quadrants) {
        // An even spray would put a quarter of the pixels in each quadrant; a tenth leaves room
        // for chance.
        EXPECT_GT(q, count / 10) << "the spray should reach out in every direction";
    }
    EXPECT_GT(reach, 40.0);
    // The limit is half the area of a circle through the farthest bright pixel. At a reach of 100
    // the circle has about 31416 pixels, so fewer than 15708 may be bright.
    EXPECT_LT(double(count), 0.5 * 3.14159 * reach * reach) << "a filled blob, not sparks";
    const std::vector<std::size_t> sparks = litGroups(early, bright);
    EXPECT_GE(sparks.size(), 20u);
    // The sizes are sorted, so the middle entry is the median, which a few merged large groups or
    // stray pixels hardly move.
    EXPECT_GE(sparks[sparks.size() / 2], 8u) << "the typical spark is only a few pixels";

    // Later the sparks thin out and fade.
    EXPECT_LT(countLit(pictures[1], bright), count);
    // The comparison is strict, so the picture at 1 s must still hold some bright pixels for this
    // to pass.
    EXPECT_LT(countLit(pictures[2], bright), countLit(pictures[1], bright));
}

}  // namespace
}  // namespace qel
