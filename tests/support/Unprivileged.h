// Unprivileged: runs a part of a test in a child process as a user whom file permissions bind.
// Root passes over them, so a case about a file the player may not write shows nothing when the
// tests run as root: the child then becomes the unprivileged `nobody`.
#pragma once

#include <filesystem>
#include <functional>

#include <sys/types.h>

namespace qel::test {

struct UserIds {
    uid_t uid;
    gid_t gid;
};

// The user runUnprivileged's child runs as: this process's own, or nobody (65534) under root.
UserIds unprivilegedUser();

// Gives `path` to unprivilegedUser(), so that the child may write what the test lets it.
void handOver(const std::filesystem::path& path);

enum class UnprivilegedRun {
    passed,       // `part` returned true
    failed,       // it returned false, threw or died
    notPossible,  // the child could not become that user (a container without it)
};

// Forks, becomes unprivilegedUser() in the child and runs `part` there. The part's GoogleTest
// assertions would stay in the child: it says what went wrong on standard error instead.
UnprivilegedRun runUnprivileged(const std::function<bool()>& part);

}  // namespace qel::test
