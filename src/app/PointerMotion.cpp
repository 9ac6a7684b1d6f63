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
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_DISABLED);
    if (glfwRawMouseMotionSupported()) {
        glfwSetInputMode(window_, GLFW_RAW_MOUSE_MOTION, GLFW_TRUE);
    }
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
