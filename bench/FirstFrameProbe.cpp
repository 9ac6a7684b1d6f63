// First-frame probe: a library the start-up benchmark preloads into the real game. When the
// game's first buffer swap returns (its first frame is on screen), it writes the moment, in
// seconds on CLOCK_MONOTONIC, to the file QEL_FIRST_FRAME_FILE names and ends the process.
// The game itself is unchanged: it prints nothing more and never sees the variable.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct GLFWwindow;

extern "C" void glfwSwapBuffers(GLFWwindow* window)
{
    using SwapBuffers = void (*)(GLFWwindow*);
    static const auto next = reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
    next(window);

    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("QEL_FIRST_FRAME_FILE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%ld.%09ld\n", static_cast<long>(now.tv_sec), now.tv_nsec);
            std::fclose(file);
        }
    }
    _exit(0);
}
