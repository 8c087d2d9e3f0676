#pragma once
// System calls of the writer made to fail on purpose, for as long as an object lives: the test
// program's own rename and fsync stand in front of the C library's and fail the chosen call
// with the chosen error, passing every other call through.
#include <cerrno>

namespace velk::test {

enum class Call { Rename, Fsync };

class InjectedFailure {
public:
    // The `nth` call (1 = the next one) fails with `error`; the calls after it pass again.
    InjectedFailure(Call call, int nth, int error = EIO);
    ~InjectedFailure();
    InjectedFailure(const InjectedFailure&) = delete;
    InjectedFailure& operator=(const InjectedFailure&) = delete;

    // How many calls were seen since the object was made.
    int calls() const;
};

} // namespace velk::test
