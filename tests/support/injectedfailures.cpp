#include "injectedfailures.h"

#include <csignal>
#include <dlfcn.h>
#include <sys/types.h>

namespace velk::test {

namespace {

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

// True when this call is the one to fail (errno is set then); ends the process when asked to.
bool failsNow(Call call) {
    Injection& state = injection();
    if (!state.armed || (state.call != call && state.call != Call::AnyWriteStep)) {
        return false;
    }
    if (++state.seen != state.nth) {
        return false;
    }
    if (state.kill) {
        raise(SIGKILL);
    }
    errno = state.error;
    return true;
}

template <class Function> Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

InjectedFailure::InjectedFailure(Call call, int nth, int error) {
    injection() = Injection{true, call, nth, error, false, 0};
}

InjectedFailure::~InjectedFailure() {
    injection().armed = false;
}

void KillAtWriteStep(int nth) {
    injection() = Injection{true, Call::AnyWriteStep, nth, 0, true, 0};
}

} // namespace velk::test

extern "C" ssize_t write(int fd, const void* data, size_t length) {
    if (velk::test::failsNow(velk::test::Call::Write)) {
        return -1;
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write next = velk::test::real<Write>("write");
    return next(fd, data, length);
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
