// Console: the one place that ends the game after a fatal failure, the console set-up, and
// lines printed whole from any thread.
#pragma once

#include <string>

namespace qel {

// Makes standard output line-buffered even when it is a pipe, so that whoever watches the
// game (a terminal, a test reading the pipe) sees every line when it is printed.
void setUpConsole();

// Prints `line` and a line break on standard output as one write, flushed, while holding the
// stream's lock: a line printed here comes out whole beside lines printed from other threads
// the same way (or with one printf, or one std::cout insertion of a whole line). For lines
// that another thread may print while this one runs (a screenshot's line, from its worker).
void printConsoleLine(const std::string& line);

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
