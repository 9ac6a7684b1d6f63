// GlEntryPoints: loads the GL entry points of the current context through GLEW, for the game,
// the GL tests and the fuzz targets alike, on an X11 (GLX) context and on a Wayland (EGL) one.
#pragma once

namespace qel {

// What the current context offers once GLEW has loaded what it could.
struct GlEntryPointCheck {
    bool coreEntryPointsLoaded = false;  // the 4.3 entry points the game calls first are there
    int majorVersion = 0;                // the context's version, as GL reports it
    int minorVersion = 0;
};

// Whether the context can be drawn with after glewInit returned `glewResult`. GLEW_OK is
// enough. Debian's GLEW is built for GLX only: on an EGL context (Wayland) it loads every GL
// entry point and then reports GLEW_ERROR_NO_GLX_DISPLAY because there is no GLX display to
// load GLX's own functions from, which the game never calls; that result is taken when the
// entry points are there and the context is 4.3 or later. Any other failure is not.
bool glEntryPointsUsable(unsigned int glewResult, const GlEntryPointCheck& check);

// Loads the entry points for the current context and clears the GL errors GLEW's start-up
// leaves behind (GL_INVALID_ENUM on core contexts). False when the context cannot be drawn
// with: no entry points, or no 4.3.
bool loadGlEntryPoints();

}  // namespace qel
