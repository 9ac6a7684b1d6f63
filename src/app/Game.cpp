#include "app/Game.h"

#include "app/FrameTiming.h"
#include "app/Input.h"
#include "app/PhysicsWorld.h"
#include "app/Settings.h"
#include "render/Shader.h"
#include "scene/ContactReportCallback.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <memory>

namespace qel {

namespace {

constexpr int kStartLives = 5;

// Measures the mouse motion since the last frame and puts the cursor back in the centre.
void readMouse(GLFWwindow* window, int halfWidth, int halfHeight, InputState& input)
{
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    input.mouseDeltaX = static_cast<float>(x - halfWidth);
    input.mouseDeltaY = static_cast<float>(y - halfHeight);
    glfwSetCursorPos(window, halfWidth, halfHeight);
}

}  // namespace

void runGame(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics,
             ContactReportCallback& contactReport)
{
    // The level's programs, shared by the materials and meshes that draw with them.
    auto textureShader = std::make_shared<Shader>("texture.vert", "texture.frag");
    auto celShader = std::make_shared<Shader>("celshading-backfaces.vert", "celshading-backfaces.frag");
    auto normalTextureShader = std::make_shared<Shader>("normalTexture.vert", "normalTexture.frag");

    const int halfWidth = settings.width / 2;
    const int halfHeight = settings.height / 2;
    int lives = kStartLives;

    FrameTiming timing(static_cast<float>(glfwGetTime()));
    while (!glfwWindowShouldClose(window)) {
        if (lives <= 0 || contactReport.isGoalReached()) {
            break;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        InputState& input = inputState();
        readMouse(window, halfWidth, halfHeight, input);
        pollMovementKeys(window);

        if (timing.takePhysicsStep()) {
            physics.step();
        }
        timing.updateStatistics();

        timing.endFrame(static_cast<float>(glfwGetTime()));
        glfwPollEvents();
        glfwSwapBuffers(window);
    }
}

}  // namespace qel
