// Shader programs: the built-in program, shared ownership of copies, the location cache, the
// fatal paths of two-stage programs and the reported paths of multi-stage programs.
#include "render/Framework.h"
#include "render/Shader.h"
#include "support/GlContext.h"
#include "support/TempDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace qel {
namespace {

using test::GlTest;
using test::ScopedWorkingDirectory;
using test::TempDirectory;

// The attribute at location 0 is the one drawFullViewTriangle fills. GL sets uniforms to zero at
// link time, so a test that draws with this stage must set u_mvp_mat first; a zero matrix would
// collapse the triangle.
const char* const kPassVertex = R"(#version 430 core
layout(location = 0) in vec3 position;
uniform mat4 u_mvp_mat;
void main() { gl_Position = u_mvp_mat * vec4(position, 1.0); }
)";

const char* const kColorFragment = R"(#version 430 core
uniform vec3 u_color1;
out vec4 color;
void main() { color = vec4(u_color1, 1.0); }
)";

// Takes points, so it cannot be used with drawFullViewTriangle, which draws triangles. The tests
// only compile and link it.
const char* const kPointGeometry = R"(#version 430 core
layout(points) in;
layout(points, max_vertices = 1) out;
void main() { gl_Position = gl_in[0].gl_Position; EmitVertex(); EndPrimitive(); }
)";

// Only compiled and linked, never dispatched, so no test has to attach a buffer at binding 0.
const char* const kCompute = R"(#version 430 core
layout(local_size_x = 1) in;
uniform float DeltaT;
layout(std430, binding = 0) buffer Values { float values[]; };
void main() { values[gl_GlobalInvocationID.x] += DeltaT; }
)";

// A working directory whose assets/shader/ holds the given files.
class ShaderFiles : public GlTest {
protected:
    // The files are written through dir first and the working directory is switched last, so the
    // relative path assets/shader/ resolves to them by the time a test body builds a Shader.
    void SetUp() override
    {
        GlTest::SetUp();
        dir.writeFile("assets/shader/pass.vert", kPassVertex);
        dir.writeFile("assets/shader/color.frag", kColorFragment);
        dir.writeFile("assets/shader/point.geom", kPointGeometry);
        dir.writeFile("assets/shader/values.comp", kCompute);
        // This file exists but holds no source, so it gets past opening and has to fail in
        // compilation.
        dir.writeFile("assets/shader/empty.vert", "");
        // Valid GLSL without a main function: the stage compiles and the error appears only at
        // linking. broken.comp below fails earlier, on a syntax error.
        dir.writeFile("assets/shader/nomain.frag", "#version 430 core\nvec4 shade() { return vec4(1.0); }\n");
        dir.writeFile("assets/shader/broken.comp", "#version 430 core\nvoid main() { oops }\n");
        cwd = std::make_unique<ScopedWorkingDirectory>(dir.path());
    }
    // Releases the working directory while dir still exists; dir itself is destroyed later,
    // together with the fixture object.
    void TearDown() override
    {
        cwd.reset();
        GlTest::TearDown();
    }

    TempDirectory dir;
    // Held by pointer so that the switch can wait until SetUp has written the files and be undone
    // at a chosen moment in TearDown.
    std::unique_ptr<ScopedWorkingDirectory> cwd;
};

// Draws one triangle covering the view with the current program and returns the centre pixel.
std::array<unsigned char, 4> drawFullViewTriangle()
{
    // With an identity transform the long edge runs from (3, -1) to (-1, 3), along x + y = 2. It
    // just touches the view's corner (1, 1), so the whole square from -1 to 1 is covered by a
    // single triangle.
    const float positions[] = {-1.0f, -1.0f, 0.0f, 3.0f, -1.0f, 0.0f, -1.0f, 3.0f, 0.0f};
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(positions), positions, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glViewport(0, 0, test::kGlWindowSize, test::kGlWindowSize);
    // Culling and depth testing are switched off so that state left by earlier GL calls cannot
    // reject the triangle.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    // Clearing to black means a draw that produces nothing reads back as zero colour rather than
    // as leftovers from an earlier frame.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The pixel is read before the buffers are deleted, and all four of its channels are used
    // below.
    std::vector<unsigned char> pixel = test::readPixels(test::kGlWindowSize / 2, test::kGlWindowSize / 2, 1, 1);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// GL reports the name as a signed integer; the cast lets callers compare it with getProgram().
// Zero means that no program is current.
GLuint currentProgram()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return static_cast<GLuint>(program);
}

// No uniform is set here, so the program of a default-constructed Shader must show the triangle in
// red with nothing but its initial state.
TEST_F(GlTest, DefaultProgramDrawsRed)
{
    Shader shader;
    shader.use();
    auto pixel = drawFullViewTriangle();
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
}

TEST_F(GlTest, FrameworkKeepsTheDefaultProgramUntilDestroyed)
{
    // initFramework builds a program only when none is current, so the slot is emptied first to
    // make the first call do the work.
    glUseProgram(0);
    ASSERT_TRUE(initFramework());
    GLuint program = currentProgram();
    EXPECT_NE(program, 0u);
    ASSERT_TRUE(initFramework());  // a program is current: nothing new is built
    EXPECT_EQ(currentProgram(), program);
    destroyFramework();
    EXPECT_EQ(currentProgram(), 0u);
    // GL only marks a program for deletion while it is current. The name therefore becomes invalid
    // only if destroyFramework both deletes the program and takes it out of use.
    EXPECT_FALSE(glIsProgram(program));
    destroyFramework();  // an empty slot is fine
}

TEST_F(ShaderFiles, CopiesShareTheProgramAndTheLastOneDeletesIt)
{
    // Held by pointer so that the test can destroy the original while the copy lives on.
    auto original = std::make_unique<Shader>("pass.vert", "color.frag");
    const GLuint program = original->getProgram();
    Shader copy;
    // The copy starts with a default program of its own. Its name is kept because the assignment
    // drops the last reference to it, which must delete it.
    const GLuint replaced = copy.getProgram();
    copy = *original;
    EXPECT_EQ(copy.getProgram(), program);
    EXPECT_FALSE(glIsProgram(replaced)) << "the default program the copy held is no longer used";

    original->use();
    original.reset();
    EXPECT_EQ(currentProgram(), 0u) << "destroying a shader leaves no program current";
    EXPECT_TRUE(glIsProgram(program)) << "the copy still holds the program";

    copy.use();
    glm::vec3 green(0.0f, 1.0f, 0.0f);
    copy.setUniform("u_color1", green);
    // The identity matrix leaves the triangle's positions as they are, so it still covers the
    // centre pixel.
    copy.setUniform("u_mvp_mat", glm::mat4(1.0f));
    auto pixel = drawFullViewTriangle();
    // The background is black, so full green shows that the copy's program drew and that its
    // uniforms arrived.
    EXPECT_EQ(pixel[1], 255);
}

TEST_F(ShaderFiles, UniformLocationsAreCachedIncludingMissingOnes)
{
    Shader shader("pass.vert", "color.frag");
    shader.use();
    // The same missing name is asked for again by the setUniform calls below, so they run with the
    // lookup already done once. GL ignores uniform writes to location -1.
    EXPECT_EQ(shader.getUniformLocation("noSuchUniform"), -1);
    EXPECT_NE(shader.getUniformLocation("u_color1"), -1);
    // Both uniforms contribute to the stages' output, so the linker keeps them; different
    // locations show that the cache does not mix up names.
    EXPECT_NE(shader.getUniformLocation("u_color1"), shader.getUniformLocation("u_mvp_mat"));
    // Setting a missing uniform of every type is a silent no-op.
    shader.setUniform("noSuchUniform", 1);
    shader.setUniform("noSuchUniform", 1u);
    shader.setUniform("noSuchUniform", 1.0f);
    shader.setUniform("noSuchUniform", glm::mat4(1.0f));
    shader.setUniform("noSuchUniform", glm::mat3(1.0f));
    shader.setUniform("noSuchUniform", glm::vec3(1.0f));
}

// Runs `statement` in a death test with standard output sent to standard error, where the
// death test's matcher reads.
#define EXPECT_FATAL_SHADER(statement, message)                      \
    EXPECT_EXIT(                                                     \
        {                                                            \
            dup2(STDERR_FILENO, STDOUT_FILENO);                      \
            statement;                                               \
        },                                                           \
        ::testing::ExitedWithCode(1), message)

TEST_F(ShaderFiles, TwoStageFailuresAreFatal)
{
    // The threadsafe style runs the test binary again for each death test instead of continuing in
    // a bare fork, which matters when a GL driver may have started threads. The fixture's SetUp
    // runs again in that child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_FATAL_SHADER(Shader("pass.vert", "missing.frag"),
                        "Couldn't open shader file: assets/shader/missing.frag\n");
    // An open failure names the path including its folder, while a compile failure names the file
    // as it was passed in. The patterns are regular expressions searched for in the output, so
    // further text may surround them.
    EXPECT_FATAL_SHADER(Shader("empty.vert", "color.frag"), "Failed to compile shader: empty.vert\n");
    EXPECT_FATAL_SHADER(Shader("pass.vert", "nomain.frag"), "Failed to link shader program:\n");
}

TEST_F(ShaderFiles, MultiStageProgramsReportAndGoOn)
{
    // The build step is a function so that the constructor runs inside the output capture. An
    // empty expectedLines means that nothing at all may be printed.
    struct Case {
        const char* what;
        std::function<Shader()> build;
        std::vector<std::string> expectedLines;
    };
    const std::string dashes = " -- --------------------------------------------------- -- ";
    const Case cases[] = {
        {"valid drawing program", [] { return Shader("pass.vert", "color.frag", "point.geom"); }, {}},
        {"valid compute program", [] { return Shader(std::string("values.comp")); }, {}},
        {"missing geometry stage",
         [] { return Shader("pass.vert", "color.frag", "missing.geom"); },
         {"ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ", "ERROR::SHADER_COMPILATION_ERROR of type: GEOMETRY",
          "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM"}},
        {"compute syntax error",
         [] { return Shader(std::string("broken.comp")); },
         {"ERROR::SHADER_COMPILATION_ERROR of type: COMPUTE", "ERROR::PROGRAM_LINKING_ERROR of type: PROGRAM"}},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        Shader shader = c.build();
        std::string output = testing::internal::GetCapturedStdout();
        // A failed stage or link still leaves a program name in the Shader; the failure shows only
        // in the output.
        EXPECT_NE(shader.getProgram(), 0u) << c.what;
        if (c.expectedLines.empty()) {
            EXPECT_EQ(output, "") << c.what;
        }
        // Each search starts where the previous match ended, which enforces the order of the lines
        // while allowing other text, such as a driver's log, between them.
        size_t searchFrom = 0;
        for (const std::string& line : c.expectedLines) {
            size_t found = output.find(line + "\n", searchFrom);
            // This has to stop the test: adding to npos would wrap around and give the next search
            // a meaningless start.
            ASSERT_NE(found, std::string::npos) << c.what << ": no '" << line << "' in order in\n" << output;
            searchFrom = found + line.size();
        }
        if (!c.expectedLines.empty()) {
            EXPECT_NE(output.find(dashes + "\n"), std::string::npos) << c.what;
        }
    }
}

}  // namespace
}  // namespace qel
