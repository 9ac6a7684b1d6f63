// PointerMotion: the mouse's motion from frame to frame, with nothing lost. While the game
// plays, GLFW's disabled cursor hides the pointer, keeps it in the window and reports an
// unbounded position (raw motion, past the desktop's pointer acceleration, where the system
// offers it); a frame's motion is the position now minus the position at the previous frame.
// While the game is paused the pointer belongs to the desktop again. The window system owns
// the window.
#pragma once

#include <glm/glm.hpp>

struct GLFWwindow;

namespace qel {

class PointerMotion {
public:
    explicit PointerMotion(GLFWwindow* window) : window_(window) {}

    // Takes the pointer for play: put in the window's centre (when the window has the focus),
    // hidden and held there. The next motion read is zero.
    void capture();
    // The next motion read is zero: measured from where the pointer is now.
    void rebase();
    // Gives the pointer back to the desktop: shown and free to leave the window.
    void release();
    // The motion since the last read or capture, in units of reported motion (pixels without
    // raw motion): x to the right, y down.
    glm::dvec2 take();

private:
    GLFWwindow* window_;
    glm::dvec2 last_{0.0};
};

}  // namespace qel
