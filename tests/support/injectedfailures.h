#pragma once
// System calls of the writer made to fail on purpose, or to end the process, for as long as an
// object lives: the test program's own write, rename and fsync stand in front of the C library's
// and fail or kill at the chosen call, passing every other call through.
#include <cerrno>

namespace velk::test {

enum class Call { Write, Rename, Fsync, AnyWriteStep };

class InjectedFailure {
public:
    // The `nth` call (1 = the next one) fails with `error`; the calls after it pass again.
    InjectedFailure(Call call, int nth, int error = EIO);
    ~InjectedFailure();
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;
};

// Ends this process by SIGKILL at the `nth` write step (write, fsync or rename), as a crash or
// a power cut would end it there. Meant for a child process.
void KillAtWriteStep(int nth);

} // namespace velk::test
