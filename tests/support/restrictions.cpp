#include "restrictions.h"

#include <csignal>
#include <stdexcept>
#include <unistd.h>

namespace velk::test {

namespace {

constexpr uid_t kNobody = 65534;

} // namespace

ReadOnlyFolder::ReadOnlyFolder(const std::filesystem::path& folder)
    : folder_(folder), previous_(std::filesystem::status(folder).permissions()) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder_, perms::owner_read | perms::owner_exec |
                                              perms::group_read | perms::group_exec |
                                              perms::others_read | perms::others_exec);
    if (::geteuid() == 0) {
        if (::seteuid(kNobody) != 0) {
            throw std::runtime_error("cannot act as an unprivileged user");
        }
        droppedPrivileges_ = true;
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (droppedPrivileges_ && ::seteuid(0) != 0) {
        std::terminate();
    }
    std::filesystem::permissions(folder_, previous_);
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
