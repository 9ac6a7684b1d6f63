/*
 * Swaps descriptor 2 for /dev/null and back, keeping a duplicate of the original in between.
 */
#include "util/QuietStderr.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qel {

QuietStderr::QuietStderr()
{
    std::fflush(stderr);
    const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) {
        return;
    }
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && dup2(sink, STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
    close(sink);
}

QuietStderr::~QuietStderr()
{
    if (saved_ < 0) {
        return;
    }
    // Must precede dup2: text still buffered while muted would otherwise reach the restored
    // stream.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace qel
