/*
 * Runs a callback in a forked child that gives up root first, and carries the outcome back as the
 * child's exit status. Memory the callback changes stays in the child.
 */
#include "support/Unprivileged.h"

#include <cstdio>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qel::test {

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kPassed = 0;
constexpr int kFailed = 1;
constexpr int kCannotBecomeTheUser = 77;

}  // namespace

UserIds unprivilegedUser()
{
    if (geteuid() != 0) {
        return {geteuid(), getegid()};
    }
    return {kNobody, kNobody};
}

void handOver(const std::filesystem::path& path)
{
    const UserIds user = unprivilegedUser();
    // lchown changes a symbolic link itself, not its target.
    if (lchown(path.c_str(), user.uid, user.gid) != 0) {
        std::perror(path.c_str());
    }
}

UnprivilegedRun runUnprivileged(const std::function<bool()>& part)
{
    // Text still buffered at the fork would be written by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return UnprivilegedRun::failed;
    }
    if (child == 0) {
        if (geteuid() == 0) {
            const UserIds user = unprivilegedUser();
            // The groups must go while the process is still root: after setuid it may no longer
            // change them.
            if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0) {
                _exit(kCannotBecomeTheUser);
            }
        }
        bool passed = false;
        try {
            passed = part();
        } catch (...) {
        }
        std::fflush(nullptr);
        // Leaves without exit handlers or static destructors, which belong to the parent's test
        // run.
        _exit(passed ? kPassed : kFailed);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return UnprivilegedRun::failed;
    }
    switch (WEXITSTATUS(status)) {
    case kPassed:
        return UnprivilegedRun::passed;
    case kCannotBecomeTheUser:
        return UnprivilegedRun::notPossible;
    default:
        return UnprivilegedRun::failed;
    }
}

}  // namespace qel::test
