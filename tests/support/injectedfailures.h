#pragma once
// System calls of the writer made to fail on purpose, or to end the process, for as long as an
// object lives: the test program's own write, rename and fsync stand in front of the C library's
// and fail or kill at the chosen call, passing every other call through.
#include <cerrno>
#include <functional>

namespace velk::test {

// Write stands for write and copy_file_range (the kernel's copy into a file) alike, Rename for
// rename and renameat2 (the exchange).
enum class Call { Write, Rename, Fsync, Unlink, AnyWriteStep };

class InjectedFailure {
public:
    // The `nth` call (1 = the next one) fails with `error`; the calls after it pass again.
    InjectedFailure(Call call, int nth, int error = EIO);
    ~InjectedFailure();
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;
};

// Ends this process by SIGKILL at the `nth` write step (write, fsync, rename or unlink; or the
// `nth` call of one kind), as a crash or a power cut would end it there. Meant for a child
// process.
void KillAtWriteStep(int nth, Call call = Call::AnyWriteStep);

// Runs `act` just before the `nth` write step (or the `nth` call of one kind), as another
// program writing at that moment would; what `act` itself does passes untouched. For as long as
// the object lives.
class BeforeWriteStep {
public:
    BeforeWriteStep(int nth, std::function<void()> act, Call call = Call::AnyWriteStep);
    ~BeforeWriteStep();
    BeforeWriteStep(const BeforeWriteStep&) = delete;
    BeforeWriteStep& operator=(const BeforeWriteStep&) = delete;
    // Whether the step was reached.
    bool ran() const;
};

} // namespace velk::test
