// Runs a piece of a test as an unprivileged user in a child process, so that
// permission bits bite even when the suite runs as root (POSIX only).
#pragma once

#ifndef _WIN32

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace test_support {

// The user the child becomes when the suite runs as root.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

// Runs `fn` in a forked child, as kNobody when the process is root, and
// returns the child's exit code: fn's result (0..255), or -1 when the child
// could not be started or did not exit normally, -2 when it could not drop
// its rights. Only async-signal-safe work is sound before fn runs; fn itself
// may use the library freely (the child has one thread).
inline int RunUnprivileged(const std::function<int()>& fn)
{
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) ::_exit(254);
        }
        ::_exit(fn() & 0xFF);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status) == 254 ? -2 : WEXITSTATUS(status);
}

}  // namespace test_support

#endif
