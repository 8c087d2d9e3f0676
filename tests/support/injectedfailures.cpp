#include "injectedfailures.h"

#include <dlfcn.h>

namespace velk::test {

namespace {

struct Injection {
    bool armed = false;
    Call call = Call::Rename;
    int nth = 0;
    int error = 0;
    int seen = 0;
};

Injection& injection() {
    static Injection state;
    return state;
}

// True when this call of `call` is the one to fail (errno is set then).
bool failsNow(Call call) {
    Injection& state = injection();
    if (!state.armed || state.call != call) {
        return false;
    }
    if (++state.seen != state.nth) {
        return false;
    }
    errno = state.error;
    return true;
}

template <class Function> Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

InjectedFailure::InjectedFailure(Call call, int nth, int error) {
    injection() = Injection{true, call, nth, error, 0};
}

InjectedFailure::~InjectedFailure() {
    injection().armed = false;
}

int InjectedFailure::calls() const {
    return injection().seen;
}

} // namespace velk::test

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
