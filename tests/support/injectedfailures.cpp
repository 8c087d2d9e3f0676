/*
 * Stands in front of the C library's write, copy_file_range, rename, renameat2, fsync and unlink,
 * so a test can make a chosen call fail, end the process there, or run an action just before it.
 * Each wrapper first asks failsNow, and otherwise passes its arguments to the next definition
 * found by the dynamic linker. Two process-wide records hold the state: the guard objects set them
 * and failsNow reads them. One holds the armed failure and the other the pending action, and each
 * counts only calls of its chosen kind, or all kinds for AnyWriteStep.
 */
#include "injectedfailures.h"

#include <csignal>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace velk::test {

namespace {

// The armed failure: `seen` counts the matching calls since arming. The call where it reaches
// `nth` fails with `error`, or ends the process when `kill` is set.
struct Injection {
    bool armed = false;
    Call call = Call::Rename;
    int nth = 0;
    int error = 0;
    bool kill = false;
    int seen = 0;
};

Injection& injection() {
    static Injection state;
    return state;
}

// The pending action, run before the `nth` matching call; `running` is set while it runs and `ran`
// once it has returned.
struct Interruption {
    std::function<void()> act;
    Call call = Call::AnyWriteStep;
    int nth = 0;
    int seen = 0;
    bool running = false;
    bool ran = false;
};

Interruption& interruption() {
    static Interruption state;
    return state;
}

// True when this call is the one to fail (errno is set then); ends the process when asked to.
bool failsNow(Call call) {
    // The action is checked first, so it runs before the same call is counted for a failure. Calls
    // made from inside the action return here, uncounted by either record, and reach the real
    // function.
    Interruption& other = interruption();
    if (other.running) {
        return false;
    }
    if (other.act && (other.call == call || other.call == Call::AnyWriteStep) &&
        ++other.seen == other.nth) {
        other.running = true;
        other.act();
        other.running = false;
        other.ran = true;
    }
    Injection& state = injection();
    if (!state.armed || (state.call != call && state.call != Call::AnyWriteStep)) {
        return false;
    }
    // `seen` keeps growing past `nth`, so only one call fails: with nth 2, the second matching
    // call fails and the third and later pass through.
    if (++state.seen != state.nth) {
        return false;
    }
    if (state.kill) {
        // SIGKILL cannot be caught or ignored, so the process ends here as if it had crashed
        // mid-write.
        raise(SIGKILL);
    }
    errno = state.error;
    return true;
}

template <class Function> Function real(const char* name) {
    // RTLD_NEXT finds the next definition of the name after this object, which is the C library's
    // function this file's wrapper hides.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

InjectedFailure::InjectedFailure(Call call, int nth, int error) {
    // Replacing the whole record resets `seen`, so counting starts with the next matching call.
    injection() = Injection{true, call, nth, error, false, 0};
}

InjectedFailure::~InjectedFailure() {
    // Only disarms; the count left in the record is reset by the next arming.
    injection().armed = false;
}

void KillAtWriteStep(int nth, Call call) {
    injection() = Injection{true, call, nth, 0, true, 0};
}

BeforeWriteStep::BeforeWriteStep(int nth, std::function<void()> act, Call call) {
    interruption() = Interruption{std::move(act), call, nth, 0, false, false};
}

BeforeWriteStep::~BeforeWriteStep() {
    // The reset clears `act`, so later calls neither count nor run anything, and ran() reports
    // false afterwards.
    interruption() = Interruption{};
}

bool BeforeWriteStep::ran() const {
    return interruption().ran;
}

} // namespace velk::test

extern "C" ssize_t write(int fd, const void* data, size_t length) {
    if (velk::test::failsNow(velk::test::Call::Write)) {
        return -1;
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    // Resolved once, on the first call that gets past failsNow.
    static const Write next = velk::test::real<Write>("write");
    return next(fd, data, length);
}

// Bytes the kernel moves into a file are written as much as those of write().
extern "C" ssize_t copy_file_range(int from, off_t* fromOffset, int to, off_t* toOffset,
                                   size_t length, unsigned flags) {
    // Counted as Write, so the nth write step may be either write or copy_file_range, whichever
    // comes at that place.
    if (velk::test::failsNow(velk::test::Call::Write)) {
        return -1;
    }
    using CopyFileRange = ssize_t (*)(int, off_t*, int, off_t*, size_t, unsigned);
    static const CopyFileRange next = velk::test::real<CopyFileRange>("copy_file_range");
    return next(from, fromOffset, to, toOffset, length, flags);
}

extern "C" int rename(const char* from, const char* to) {
    if (velk::test::failsNow(velk::test::Call::Rename)) {
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    static const Rename next = velk::test::real<Rename>("rename");
    return next(from, to);
}

extern "C" int fsync(int fd) {
    if (velk::test::failsNow(velk::test::Call::Fsync)) {
        return -1;
    }
    using Fsync = int (*)(int);
    static const Fsync next = velk::test::real<Fsync>("fsync");
    return next(fd);
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags) {
    if (velk::test::failsNow(velk::test::Call::Rename)) {
        return -1;
    }
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned);
    static const Renameat2 next = velk::test::real<Renameat2>("renameat2");
    return next(fromFolder, from, toFolder, to, flags);
}

extern "C" int unlink(const char* path) {
    if (velk::test::failsNow(velk::test::Call::Unlink)) {
        return -1;
    }
    using Unlink = int (*)(const char*);
    static const Unlink next = velk::test::real<Unlink>("unlink");
    return next(path);
}
