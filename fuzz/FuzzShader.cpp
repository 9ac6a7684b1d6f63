// Fuzz target: reading a shader file and handing it to the driver as the game's programs do,
// through the reported (non-fatal) constructors: a drawing program whose vertex stage is the
// file, and a compute program. Needs an X server (the fuzz run and the tests start Xvfb).
#include "FuzzFile.h"
#include "render/GlEntryPoints.h"
#include "render/Shader.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The X servers here now and then reset a client's first connection.
constexpr int kConnectionAttempts = 3;

const char* const kFragment = "#version 430 core\nout vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
const char* const kGeometry =
    "#version 430 core\nlayout(points) in;\nlayout(points, max_vertices = 1) out;\n"
    "void main() { gl_Position = gl_in[0].gl_Position; EmitVertex(); }\n";

qel::fuzz::FuzzFile& shaderFile()
{
    static qel::fuzz::FuzzFile file("assets/shader/fuzz.glsl");
    return file;
}

void writeText(const std::string& name, const char* text)
{
    const std::string path = (shaderFile().folder() / "assets/shader" / name).string();
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr || std::fputs(text, file) < 0 || std::fclose(file) != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // On the X server the fuzz run starts, even from a Wayland session (GLFW 3.4 would take
    // that one whenever WAYLAND_DISPLAY is set).
    unsetenv("WAYLAND_DISPLAY");
    bool initialised = false;
    for (int attempt = 0; attempt < kConnectionAttempts && !initialised; ++attempt) {
        initialised = glfwInit() == GLFW_TRUE;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = initialised ? glfwCreateWindow(64, 64, "qel shader fuzz", nullptr, nullptr) : nullptr;
    if (window == nullptr) {
        std::fprintf(stderr, "no usable display with an OpenGL 4.3 core context: run inside Xvfb\n");
        std::exit(1);
    }
    glfwMakeContextCurrent(window);
    if (!qel::loadGlEntryPoints()) {
        std::fprintf(stderr, "GLEW could not load the GL entry points\n");
        std::exit(1);
    }
    // The shader folder is relative to the working directory, as in the game.
    if (chdir(shaderFile().folder().c_str()) != 0) {
        std::abort();
    }
    writeText("fuzz.frag", kFragment);
    writeText("fuzz.geom", kGeometry);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    shaderFile().write(data, size);
    if (qel::Shader::readShaderFile("fuzz.glsl").size() != size) {
        std::abort();
    }
    {
        // The vertex stage first: a driver that remembers the text as compiled must not take it
        // for a compiled compute stage next.
        qel::Shader drawing("fuzz.glsl", "fuzz.frag", "fuzz.geom");
        qel::Shader compute(std::string("fuzz.glsl"));
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    return 0;
}
