// Game: builds the level once, runs the frame loop until the window closes, the lives are
// gone or the goal is reached, shows the end screen and releases the level.
#pragma once

struct GLFWwindow;

namespace qel {

class ContactReportCallback;
class PhysicsWorld;
struct Settings;

void runGame(GLFWwindow* window, const Settings& settings, PhysicsWorld& physics,
             ContactReportCallback& contactReport);

}  // namespace qel
