#include "app/PointerMotion.h"

#include <GLFW/glfw3.h>

namespace qel {

namespace {

glm::dvec2 cursorPosition(GLFWwindow* window)
{
    glm::dvec2 position(0.0);
    glfwGetCursorPos(window, &position.x, &position.y);
    return position;
}

}  // namespace

void PointerMotion::capture()
{
    // Brought into the window first: had it entered only with the capture, the position GLFW
    // reports would jump to where it entered in a later frame.
    int width = 0;
    int height = 0;
    glfwGetWindowSize(window_, &width, &height);
    glfwSetCursorPos(window_, width / 2, height / 2);
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    if (glfwRawMouseMotionSupported()) {
        glfwSetInputMode(window_, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
    }
    rebase();
}

void PointerMotion::rebase()
{
    last_ = cursorPosition(window_);
}

void PointerMotion::release()
{
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
}

glm::dvec2 PointerMotion::take()
{
    const glm::dvec2 now = cursorPosition(window_);
    const glm::dvec2 motion = now - last_;
    last_ = now;
    return motion;
}

}  // namespace qel
