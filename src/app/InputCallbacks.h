// InputCallbacks: the window system's side of the controls. The callbacks GLFW calls for the
// window's keys, focus, iconify, expose, framebuffer size and pointer and for the joysticks,
// and the polls of the held keys and the pad, all feeding the one Controls instance
// (controls()); the GL state a key switches is applied here too.
#pragma once

#include <string>

struct GLFWwindow;

namespace qel {

class Gamepad;

// The pad the player steers with, when one is connected: the joystick callbacks choose it and
// the polls read it.
Gamepad& gamepadInUse();

// Polls the movement keys of `window` into controls().
void pollMovementKeys(GLFWwindow* window);

// Reads the gamepad in use into controls(), `dt` seconds (the frame's delta) after the last
// reading, as controls().gamepad's options say.
void pollGamepad(float dt);

// What the player sees for GLFW key `key`: its symbol on the keyboard layout in use, letters
// in upper case, or its settings name where the layout gives none (keyLabel). The window
// system must be running.
std::string keyLabelOnLayout(int key);

// For a wait with no end but the window system's next event.
inline constexpr double kWaitForever = -1.0;

// While the game stands (paused, or on an end screen): waits for the window system's next
// event, `seconds` at most (kWaitForever: no limit). GLFW reads a pad only when asked, so with
// one in use and the window focused the wait also ends after 10 ms to read it, so that its
// buttons act.
void waitForEvents(double seconds);

// Reads the window's focus after the window system's first events (takeStartingFocus).
void takeStartingFocus(GLFWwindow* window);

// The window system's key callback: acts on releases (and on Alt+Enter's press) through
// controls(), and applies what they ask of the window and the GL state.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);

// The window system's framebuffer-size callback: hands the framebuffer's new size (pixels,
// not the window's size in screen units, which differs on high-density screens) to
// controls().window.
void onFramebufferSize(GLFWwindow* window, int width, int height);

// Hands the window's keys, focus, iconify, expose, framebuffer-size and pointer-enter events and
// the joysticks' comings and goings to controls(), and takes a gamepad already connected.
void installInputCallbacks(GLFWwindow* window);

}  // namespace qel
