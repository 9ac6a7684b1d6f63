// The frame floor: a program that only clears and swaps a window of the game's size on the
// same display, the least any frame can cost here. Prints each counted frame's time in
// milliseconds, one a line. Usage: qel-frame-floor FRAMES
#include "support/BenchWindow.h"
#include "support/Clocks.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>

using namespace qel;

namespace {

// Frames run before counting, while the window is mapped and the driver settles.
constexpr int kWarmUpFrames = 30;

void clearAndSwap(GLFWwindow* window)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glfwPollEvents();
    glfwSwapBuffers(window);
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    GLFWwindow* window = bench::openBenchWindow(bench::runDirectorySettings());
    for (int i = 0; i < kWarmUpFrames; ++i) {
        clearAndSwap(window);
    }
    double last = bench::monotonicSeconds();
    for (int i = 0; i < frames; ++i) {
        clearAndSwap(window);
        const double now = bench::monotonicSeconds();
        std::printf("%.4f\n", (now - last) * 1000.0);
        last = now;
    }
    bench::closeBenchWindow();
    return 0;
}
