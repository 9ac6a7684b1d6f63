#include "app/Input.h"

#include <GLFW/glfw3.h>

namespace qel {

bool freeMovement = false;

InputState& inputState()
{
    static InputState state;
    return state;
}

void pollMovementKeys(GLFWwindow* window)
{
    InputState& input = inputState();
    auto held = [window](int key) { return glfwGetKey(window, key) == GLFW_PRESS; };
    input.forward = (freeMovement || input.debugCam) ? held(GLFW_KEY_W) : true;
    input.back = held(GLFW_KEY_S);
    input.left = held(GLFW_KEY_A);
    input.right = held(GLFW_KEY_D);
}

void onKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/)
{
    if (action != GLFW_RELEASE) {
        return;
    }
    if (key == GLFW_KEY_ESCAPE) {
        glfwSetWindowShouldClose(window, GLFW_TRUE);
    }
}

}  // namespace qel
