#include "restrictions.h"

#include <csignal>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace velk::test {

namespace {

__user_cap_header_struct thisThread() {
    return {_LINUX_CAPABILITY_VERSION_3, 0};
}

} // namespace

// The permission bits bind the super-user only without the overrides of file access; they are
// dropped from the effective set of this thread (where every file operation of the tests runs)
// and raised again at the end. The folder stays readable and searchable.
ReadOnlyFolder::ReadOnlyFolder(std::filesystem::path folder)
    : folder_(std::move(folder)), previous_(std::filesystem::status(folder_).permissions()) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder_, perms::owner_read | perms::owner_exec |
                                              perms::group_read | perms::group_exec |
                                              perms::others_read | perms::others_exec);
    __user_cap_header_struct header = thisThread();
    if (syscall(SYS_capget, &header, saved_) != 0) {
        throw std::runtime_error("cannot read the capabilities of the test");
    }
    __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    header = thisThread();
    if (syscall(SYS_capset, &header, lowered) != 0) {
        throw std::runtime_error("cannot lower the capabilities of the test");
    }
    restore_ = true;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (restore_) {
        __user_cap_header_struct header = thisThread();
        syscall(SYS_capset, &header, saved_);
    }
    std::error_code ignored;
    std::filesystem::permissions(folder_, previous_, ignored);
}

FileSizeLimit::FileSizeLimit(std::uintmax_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        throw std::runtime_error("cannot limit the file size");
    }
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

} // namespace velk::test
