// Drift probe, preloaded into the real game by the world-time benchmark: for every model matrix
// the game draws with that only moves (no turn) and puts its object on the tube's axis, it
// writes the moment (CLOCK_MONOTONIC seconds) and the place along the axis to the file that
// QEL_DRIFT_FILE names. Meteor10, which drifts along the axis, is drawn with such a matrix in
// every frame that shows it. The game itself is unchanged: the probe hands GLEW its own
// glUniformMatrix4fv, which passes every call on.
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using UniformMatrix4fv = void (*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
using GetProcAddress = __GLXextFuncPtr (*)(const GLubyte* name);

UniformMatrix4fv driverUniformMatrix4fv = nullptr;

// Off the axis by less than this counts as on it (world units).
constexpr float kOnAxis = 1e-3f;

// A column-major matrix that only moves, to a place on the axis other than the origin (the
// tube's own matrix moves nothing).
bool movesAlongTheAxis(const GLfloat* m)
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (m[column * 4 + row] != (row == column ? 1.0f : 0.0f)) {
                return false;
            }
        }
    }
    return std::abs(m[12]) < kOnAxis && std::abs(m[13]) < kOnAxis && m[14] != 0.0f && m[15] == 1.0f;
}

void noteModelMatrix(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
{
    driverUniformMatrix4fv(location, count, transpose, value);
    if (count != 1 || transpose != GL_FALSE || !movesAlongTheAxis(value)) {
        return;
    }
    static std::FILE* file = [] {
        const char* path = std::getenv("QEL_DRIFT_FILE");
        return path != nullptr ? std::fopen(path, "w") : nullptr;
    }();
    if (file != nullptr) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(file, "%.6f %.6f\n", static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9,
                     static_cast<double>(value[14]));
        std::fflush(file);
    }
}

__GLXextFuncPtr probed(const char* lookup, const GLubyte* name)
{
    const auto next = reinterpret_cast<GetProcAddress>(dlsym(RTLD_NEXT, lookup));
    const __GLXextFuncPtr function = next != nullptr ? next(name) : nullptr;
    if (function != nullptr && std::strcmp(reinterpret_cast<const char*>(name), "glUniformMatrix4fv") == 0) {
        driverUniformMatrix4fv = reinterpret_cast<UniformMatrix4fv>(function);
        return reinterpret_cast<__GLXextFuncPtr>(&noteModelMatrix);
    }
    return function;
}

}  // namespace

extern "C" __GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    return probed("glXGetProcAddressARB", name);
}

extern "C" __GLXextFuncPtr glXGetProcAddress(const GLubyte* name)
{
    return probed("glXGetProcAddress", name);
}
