#pragma once
// Runs part of a test in a child process, for what would end or hang the test program itself: a
// file-size limit, a deleted working folder, a read that might never return.
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace velk::test {

// An exception that leaves the body in the child, which must never go back into the test run.
inline constexpr int kChildThrew = 125;

// What `body` returned as the child's exit code (kChildThrew for an exception), or minus the
// signal that ended the child (SIGALRM when it ran longer than `seconds`, taken for a hang).
inline int RunInChild(const std::function<int()>& body, unsigned seconds = 30) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
        int code = kChildThrew;
        try {
            code = body();
        } catch (...) {
        }
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace velk::test
