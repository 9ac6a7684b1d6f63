// BenchWindow: the game's own window and start-up GL state, opened for a benchmark program in
// the run directory. The window system owns the window; closeBenchWindow ends it.
#pragma once

#include "game/Settings.h"

struct GLFWwindow;

namespace qel::bench {

// The settings the game would read from the working directory (defaults when it cannot), with
// vsync off: a benchmark times what a frame costs, not the wait for a display.
Settings runDirectorySettings();

// Opens the window exactly as the game does (openGameWindow, the default program, the initial
// GL state). The X server now and then resets a fresh connection, so connecting is retried.
// Exits with code 1 when no window can be had.
GLFWwindow* openBenchWindow(const Settings& settings);

// Releases the default program and ends the window system.
void closeBenchWindow();

}  // namespace qel::bench
