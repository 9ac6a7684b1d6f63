// Console: the one place that ends the game after a fatal failure, and the console set-up.
#pragma once

#include <string>

namespace qel {

// Makes standard output line-buffered even when it is a pipe, so that whoever watches the
// game (a terminal, a test reading the pipe) sees every line when it is printed.
void setUpConsole();

// Waits for the player to read the console before the window vanishes: on a terminal it
// prints "Press Enter to continue . . ." and reads one line; otherwise it returns at once.
void pauseConsole();

// Pauses the console and ends the process with exit code 1. Static destructors run,
// nothing on the call stack is unwound.
[[noreturn]] void fatalExit();

// A fatal start-up failure: prints "ERROR: " and the message on standard output, then
// fatalExit().
[[noreturn]] void fatalStartupError(const std::string& message);

}  // namespace qel
