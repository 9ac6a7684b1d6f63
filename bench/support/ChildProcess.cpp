/*
 * Starts a program with fork and execv, reads its output through a pipe against a deadline, then
 * reaps it with wait4, which also delivers its memory figure. The deadline counts from startedAt,
 * on the same monotonic clock.
 */
#include "support/ChildProcess.h"

#include "support/TempDirectory.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qel::bench {

namespace {

// Reads what the child writes until it closes its output or the time is up; false on timeout.
bool collectOutput(int fd, std::string& output, double deadline)
{
    char buffer[4096];
    for (;;) {
        const double left = deadline - monotonicSeconds();
        if (left <= 0) {
            return false;
        }
        pollfd waiting{fd, POLLIN, 0};
        // Rounded up to a whole millisecond: with 0.0004 s left the product truncates to 0, and
        // the added 1 keeps poll from returning at once and spinning.
        const int ready = poll(&waiting, 1, static_cast<int>(left * 1000) + 1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            continue;
        }
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            // Only the bytes actually read are appended, as the buffer is not null-terminated.
            output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return true;
        }
    }
}

bool namesDataHome(const std::vector<std::string>& environment)
{
    return std::any_of(environment.begin(), environment.end(),
                       [](const std::string& entry) { return entry.rfind("XDG_DATA_HOME=", 0) == 0; });
}

}  // namespace

ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, double timeoutSeconds)
{
    // Filled only when the caller names no data home. It lives to the end of the function, so the
    // folder is removed after the child has been reaped.
    std::optional<test::TempDirectory> dataHome;
    std::vector<std::string> childEnvironment = environment;
    if (!namesDataHome(environment)) {
        dataHome.emplace();
        childEnvironment.push_back("XDG_DATA_HOME=" + dataHome->path().string());
    }

    ChildResult result;
    int pipeFds[2];
    // Close-on-exec keeps the original pipe ends out of the new program; the copy dup2 puts on
    // standard output does not inherit the flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        std::perror("benchmark: pipe");
        std::exit(1);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    result.startedAt = monotonicSeconds();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("benchmark: fork");
        std::exit(1);
    }
    if (pid == 0) {
        for (const std::string& entry : childEnvironment) {
            // putenv stores the pointer itself, and childEnvironment stays alive until execv. This
            // runs in the child, so the parent's environment is unchanged.
            putenv(const_cast<char*>(entry.c_str()));
        }
        dup2(pipeFds[1], STDOUT_FILENO);
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        execv(program.c_str(), argv.data());
        std::perror(program.c_str());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // The parent has to drop its write end, or read would never report the end of the output.
    close(pipeFds[1]);
    if (!collectOutput(pipeFds[0], result.output, result.startedAt + timeoutSeconds)) {
        kill(pid, SIGKILL);
    }
    close(pipeFds[0]);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // After a signal exitCode stays empty.
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.peakResidentKiB = usage.ru_maxrss;
    return result;
}

}  // namespace qel::bench
