// When GLEW's answer leaves a context the game can draw with: its own success, and the GLX
// failure it reports on a Wayland (EGL) context after loading every GL entry point.
#include "render/GlEntryPoints.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace qel {
namespace {

TEST(GlEntryPoints, OnlySuccessOrTheMissingGlxDisplayWithA43ContextLoadedIsUsable)
{
    struct Case {
        const char* what;
        GLenum glewResult;
        GlEntryPointCheck check;
        bool usable;
    };
    const Case cases[] = {
        {"GLEW succeeded", GLEW_OK, {}, true},
        {"EGL context, 4.3 loaded", GLEW_ERROR_NO_GLX_DISPLAY, {true, 4, 3}, true},
        {"EGL context, 4.6 loaded", GLEW_ERROR_NO_GLX_DISPLAY, {true, 4, 6}, true},
        {"EGL context, a later major version", GLEW_ERROR_NO_GLX_DISPLAY, {true, 5, 0}, true},
        {"EGL context, entry points missing", GLEW_ERROR_NO_GLX_DISPLAY, {false, 4, 6}, false},
        {"EGL context below 4.3", GLEW_ERROR_NO_GLX_DISPLAY, {true, 4, 2}, false},
        {"EGL context, 3.3", GLEW_ERROR_NO_GLX_DISPLAY, {true, 3, 3}, false},
        {"no version: nothing loaded", GLEW_ERROR_NO_GL_VERSION, {true, 4, 6}, false},
        {"GL 1.0 only", GLEW_ERROR_GL_VERSION_10_ONLY, {true, 4, 6}, false},
        {"GLX too old", GLEW_ERROR_GLX_VERSION_11_ONLY, {true, 4, 6}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(glEntryPointsUsable(c.glewResult, c.check), c.usable) << c.what;
    }
}

}  // namespace
}  // namespace qel
