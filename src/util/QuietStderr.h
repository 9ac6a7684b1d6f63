// QuietStderr: while it lives, whatever anything in the process writes to standard error is
// dropped. For libraries that report to the console on their own, where the game must not.
#pragma once

namespace qel {

class QuietStderr {
public:
    // Points file descriptor 2 at /dev/null; does nothing when that is not possible.
    QuietStderr();
    // Gives standard error back.
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the original standard error, while it is muted
};

}  // namespace qel
