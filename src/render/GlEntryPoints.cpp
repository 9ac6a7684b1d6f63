#include "render/GlEntryPoints.h"

#include <GL/glew.h>

namespace qel {

namespace {

constexpr int kRequiredMajor = 4;
constexpr int kRequiredMinor = 3;

GlEntryPointCheck checkCurrentContext()
{
    GlEntryPointCheck check;
    // A few entry points GLEW must have looked up, one from each part of 4.3 the game draws
    // with: programs, vertex arrays, storage buffers, compute, debug output.
    check.coreEntryPointsLoaded = glCreateShader != nullptr && glGenVertexArrays != nullptr &&
                                  glBindBufferBase != nullptr && glDispatchCompute != nullptr &&
                                  glDebugMessageCallback != nullptr;
    if (glGetString(GL_VERSION) != nullptr) {
        glGetIntegerv(GL_MAJOR_VERSION, &check.majorVersion);
        glGetIntegerv(GL_MINOR_VERSION, &check.minorVersion);
    }
    return check;
}

}  // namespace

bool glEntryPointsUsable(unsigned int glewResult, const GlEntryPointCheck& check)
{
    if (glewResult == GLEW_OK) {
        return true;
    }
    const bool is43 = check.majorVersion > kRequiredMajor ||
                      (check.majorVersion == kRequiredMajor && check.minorVersion >= kRequiredMinor);
    return glewResult == GLEW_ERROR_NO_GLX_DISPLAY && check.coreEntryPointsLoaded && is43;
}

bool loadGlEntryPoints()
{
    glewExperimental = GL_TRUE;
    const GLenum result = glewInit();
    // Only that failure comes after GLEW has loaded the entry points; after any other, the
    // context is not asked anything.
    const GlEntryPointCheck check =
        result == GLEW_ERROR_NO_GLX_DISPLAY ? checkCurrentContext() : GlEntryPointCheck{};
    if (!glEntryPointsUsable(result, check)) {
        return false;
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    return true;
}

}  // namespace qel
