#include "support/GlContext.h"

#include "render/GlEntryPoints.h"

#include <stb_image_write.h>

#include <cstdlib>

namespace qel::test {

namespace {

GLFWwindow* g_window = nullptr;
bool g_attempted = false;

// Ends the program's context when the program ends, before the leak check at exit. The driver
// frees what the context holds when it is destroyed; some of it is referenced only from memory
// the leak check does not scan, so a context still alive at exit showed it as leaked (eight
// blocks of 496 bytes from the driver after a game played in-process).
struct ContextAtExit {
    ~ContextAtExit()
    {
        if (g_window != nullptr) {
            glfwDestroyWindow(g_window);
            g_window = nullptr;
        }
        glfwTerminate();
    }
} g_contextAtExit;
// Why there is no context, in one line for the test report.
std::string g_failure;
std::string g_lastGlfwError;

// The X servers the tests run on now and then reset a client's very first connection; a second
// attempt connects.
constexpr int kConnectionAttempts = 3;

void rememberGlfwError(int /*code*/, const char* description)
{
    g_lastGlfwError = description;
}

bool initWindowSystem()
{
    for (int attempt = 0; attempt < kConnectionAttempts; ++attempt) {
        if (glfwInit()) {
            return true;
        }
    }
    return false;
}

GLFWwindow* createHiddenContext()
{
    glfwSetErrorCallback(rememberGlfwError);
    // The GL tests run on the X server the suite starts (Xvfb). GLFW 3.4 would take a Wayland
    // session's compositor instead whenever WAYLAND_DISPLAY is set.
    unsetenv("WAYLAND_DISPLAY");
    if (!initWindowSystem()) {
        g_failure = "no usable display for GL tests (" + g_lastGlfwError +
                    "): run them inside an X server, as make test does with Xvfb";
        return nullptr;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 4);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(kGlWindowSize, kGlWindowSize, "qel test", nullptr, nullptr);
    if (window == nullptr) {
        g_failure = "no OpenGL 4.3 core context on this display (" + g_lastGlfwError + ")";
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    if (!loadGlEntryPoints()) {
        g_failure = "GLEW could not load the GL entry points";
        return nullptr;
    }
    return window;
}

}  // namespace

void GlTest::SetUpTestSuite()
{
    if (!g_attempted) {
        g_attempted = true;
        g_window = createHiddenContext();
    }
    // A failure here skips every test of the suite, so no test issues GL calls without a context.
    if (g_window == nullptr) {
        FAIL() << g_failure;
    }
}

void GlTest::SetUp()
{
    if (g_window == nullptr) {
        FAIL() << g_failure;
    }
    glfwMakeContextCurrent(g_window);
    while (glGetError() != GL_NO_ERROR) {
    }
}

void GlTest::TearDown()
{
    if (g_window != nullptr) {
        GLenum error = glGetError();
        EXPECT_EQ(error, static_cast<GLenum>(GL_NO_ERROR)) << glErrorName(error);
    }
}

GLFWwindow* GlTest::window()
{
    return g_window;
}

std::string glErrorName(GLenum error)
{
    switch (error) {
    case GL_NO_ERROR: return "GL_NO_ERROR";
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    default: return "GL error " + std::to_string(error);
    }
}

std::vector<unsigned char> readPixels(int x, int y, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height)
{
    stbi_flip_vertically_on_write(1);
    bool written = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
    stbi_flip_vertically_on_write(0);  // the flag is global: leave it as other writers expect
    return written;
}

}  // namespace qel::test
