#include "render/Framework.h"

#include "render/Shader.h"

#include <GLFW/glfw3.h>

#include <iostream>
#include <memory>

namespace qel {

namespace {

// The one slot for the default program: empty before initFramework and after destroyFramework.
std::unique_ptr<Shader>& defaultProgram()
{
    static std::unique_ptr<Shader> slot;
    return slot;
}

}  // namespace

bool initFramework()
{
    if (glfwGetCurrentContext() == nullptr) {
        std::cout << "No context available. Make sure that this function is called after a "
                     "context is created and GLEW is initialized."
                  << std::endl;
        return false;
    }
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    if (current != 0) {
        return true;
    }
    defaultProgram() = std::make_unique<Shader>();
    defaultProgram()->use();
    return true;
}

void destroyFramework()
{
    std::unique_ptr<Shader> shader = std::move(defaultProgram());
    // The Shader's destructor leaves no program current and deletes its program.
    shader.reset();
}

}  // namespace qel
