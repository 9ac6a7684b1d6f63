// Drift probe, preloaded into the real game by the world-time benchmark: for every model matrix
// the game draws with that only moves (no turn) and puts its object on the tube's axis, it
// writes the moment (CLOCK_MONOTONIC seconds) and the place along the axis to the file that
// QEL_DRIFT_FILE names. Meteor10, which drifts along the axis, is drawn with such a matrix in
// every frame that shows it. The game itself is unchanged: the probe hands GLEW its own
// glUniformMatrix4fv, which passes every call on.
// With QEL_FRAME_DELAY_MS=MIN-MAX it also holds each buffer swap back by a delay drawn evenly
// from MIN to MAX milliseconds (a fixed sequence), so that the game's frames are as long and as
// uneven as on a busy machine, without making the machine busy. A frame's world stands where
// the frame before it ended, and that frame's delay came after its end: the moment noted for a
// drawing is then its own less the delay just added, the moment its world stands for, so that
// the delays' spread does not blur the drift.
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>

struct GLFWwindow;

namespace {

using SwapBuffers = void (*)(GLFWwindow* window);
using UniformMatrix4fv = void (*)(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value);
using GetProcAddress = __GLXextFuncPtr (*)(const GLubyte* name);

UniformMatrix4fv driverUniformMatrix4fv = nullptr;
double lastDelaySeconds = 0.0;  // added before the last buffer swap (main thread only)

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
        std::fprintf(file, "%.6f %.6f\n", static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - lastDelaySeconds,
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

// The delays QEL_FRAME_DELAY_MS asks for (milliseconds), none when it is unset or unreadable.
struct FrameDelay {
    bool wanted = false;
    std::uniform_real_distribution<double> milliseconds;
    std::mt19937 random{18};
};

FrameDelay readFrameDelay()
{
    FrameDelay delay;
    double least = 0.0;
    double most = 0.0;
    const char* text = std::getenv("QEL_FRAME_DELAY_MS");
    if (text != nullptr && std::sscanf(text, "%lf-%lf", &least, &most) == 2 && least >= 0.0 && most >= least) {
        delay.wanted = true;
        delay.milliseconds = std::uniform_real_distribution<double>(least, most);
    }
    return delay;
}

void sleepMilliseconds(double milliseconds)
{
    timespec left{static_cast<time_t>(milliseconds / 1000.0),
                  static_cast<long>(std::fmod(milliseconds, 1000.0) * 1e6)};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

}  // namespace

// The game swaps once a frame, on its main thread.
extern "C" void glfwSwapBuffers(GLFWwindow* window)
{
    static const auto next = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    static FrameDelay delay = readFrameDelay();
    if (delay.wanted) {
        const double milliseconds = delay.milliseconds(delay.random);
        sleepMilliseconds(milliseconds);
        lastDelaySeconds = milliseconds / 1000.0;
    }
    next(window);
}

extern "C" __GLXextFuncPtr glXGetProcAddressARB(const GLubyte* name)
{
    return probed("glXGetProcAddressARB", name);
}

extern "C" __GLXextFuncPtr glXGetProcAddress(const GLubyte* name)
{
    return probed("glXGetProcAddress", name);
}
