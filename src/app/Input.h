// Input: the process-wide input record the scene nodes read, the per-frame key poll and the
// key callback the window system runs while events are processed.
#pragma once

#include "scene/InputState.h"

struct GLFWwindow;

namespace qel {

// The one input record, refreshed every frame before the scene nodes update.
InputState& inputState();

// Play mode: the ship moves forward only while W is held (otherwise it is pulled forward).
extern bool freeMovement;

// Fills the movement-key flags of inputState() from the keys' last reported states.
void pollMovementKeys(GLFWwindow* window);

// Key callback: acts on key releases only.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);

}  // namespace qel
