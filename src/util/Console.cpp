/*
 * Handles standard output and the fatal exit, where fatalStartupError prints its message before
 * fatalExit pauses and ends the process.
 */
#include "util/Console.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

namespace qel {

void setUpConsole()
{
    // setvbuf must precede any other operation on stdout, so this has to run before the first
    // output.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // std::cout shares stdout's buffer (sync_with_stdio stays on), so it is line-buffered too.
}

void printConsoleLine(const std::string& line)
{
    const std::string whole = line + '\n';
    // The stream lock is recursive, so the calls below can take it again without deadlock.
    flockfile(stdout);
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
    funlockfile(stdout);
}

void pauseConsole()
{
    if (!isatty(STDIN_FILENO)) {
        return;
    }
    std::cout << "Press Enter to continue . . ." << std::flush;
    std::string line;
    std::getline(std::cin, line);
}

void fatalExit()
{
    std::cout.flush();
    pauseConsole();
    std::exit(1);
}

void fatalStartupError(const std::string& message)
{
    std::cout << "ERROR: " << message << std::endl;
    fatalExit();
}

}  // namespace qel
