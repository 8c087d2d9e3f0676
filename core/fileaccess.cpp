#include "fileaccess.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velk {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kProgressSteps = 100;
constexpr std::size_t kSmallestStep = 16 << 10;
// A file replaced between its open and its lock is opened again, this many times at most.
constexpr int kOpenAttempts = 3;

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A file without any write permission is read-only, also for the super-user, whom the
// permission bits do not stop.
bool hasWriteBit(const struct stat& info) {
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Likewise a file without any read permission cannot be read, whoever asks.
bool hasReadBit(const struct stat& info) {
    return (info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
}

// Why opening failed: a file the user may not read cannot be read, whether or not it could be
// written; one that can be read but has no write permission is read-only.
FileProblem openProblem(const fs::path& path, int error) {
    struct stat info {};
    if ((error == EACCES || error == EPERM) && ::stat(path.c_str(), &info) == 0 &&
        S_ISREG(info.st_mode)) {
        if (!hasReadBit(info) || ::access(path.c_str(), R_OK) != 0) {
            return FileProblem::Unreadable;
        }
        if (!hasWriteBit(info)) {
            return FileProblem::ReadOnly;
        }
    }
    return ProblemOfErrno(error);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Opens without waiting (a pipe or a device under a file's name could block the open itself)
// and hands the descriptor back, blocking again, only for a regular file within its cap.
Descriptor openRegular(const fs::path& path, int access, std::uintmax_t cap, struct stat& info) {
    Descriptor fd(::open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        const int error = errno;
        throw FileOpenError(path, openProblem(path, error));
    }
    const int flags = fcntl(fd.get(), F_GETFL);
    if (fstat(fd.get(), &info) != 0 || flags < 0) {
        const int error = errno;
        throw FileOpenError(path, ProblemOfErrno(error));
    }
    if (!S_ISREG(info.st_mode)) {
        throw FileOpenError(path, FileProblem::NotRegular);
    }
    if (!hasReadBit(info)) {
        throw FileOpenError(path, FileProblem::Unreadable);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > cap) {
        throw FileOpenError(path, FileProblem::TooLarge);
    }
    if (fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        throw FileOpenError(path, ProblemOfErrno(error));
    }
    return fd;
}

void tell(const ReadProgress& progress, std::size_t done, std::size_t total) {
    if (progress) {
        progress(done, total);
    }
}

// Some of the bytes from `offset` on, at most `length`; none only at the file's end.
std::size_t readSome(int fd, const fs::path& path, void* into, std::size_t length,
                     std::uint64_t offset) {
    for (;;) {
        const ssize_t got = pread(fd, into, length, static_cast<off_t>(offset));
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            const int error = errno;
            throw FileOpenError(path, ProblemOfErrno(error));
        }
    }
}

// The whole file as its size said when it was opened, into `bytes` (already that size) in about
// a hundred steps; a file that shrank while it was read ends where it ended.
template <class Buffer>
void readAll(int fd, const fs::path& path, Buffer& bytes, const ReadProgress& progress) {
    const std::size_t size = bytes.size();
    const std::size_t step = std::max((size + kProgressSteps - 1) / kProgressSteps, kSmallestStep);
    tell(progress, 0, size);
    std::size_t done = 0;
    while (done < size) {
        const std::size_t got =
            readSome(fd, path, bytes.data() + done, std::min(step, size - done), done);
        if (got == 0) {
            break;
        }
        done += got;
        tell(progress, done, size);
    }
    bytes.resize(done);
    if (done != size) {
        tell(progress, done, done);
    }
}

} // namespace

std::vector<std::uint8_t> ReadFileBytes(const fs::path& file, std::uintmax_t cap,
                                        const ReadProgress& progress) {
    struct stat info {};
    const Descriptor fd = openRegular(file, O_RDONLY, cap, info);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    readAll(fd.get(), file, bytes, progress);
    return bytes;
}

std::string ReadFileText(const fs::path& file, std::uintmax_t cap, const ReadProgress& progress,
                         std::size_t spare) {
    struct stat info {};
    const Descriptor fd = openRegular(file, O_RDONLY, cap, info);
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size) + spare);
    text.resize(static_cast<std::size_t>(info.st_size));
    readAll(fd.get(), file, text, progress);
    return text;
}

OpenedFile::OpenedFile(const fs::path& file, std::uintmax_t cap) : path_(file) {
    struct stat info {};
    fd_ = openRegular(file, O_RDONLY, cap, info).release();
    size_ = static_cast<std::size_t>(info.st_size);
}

OpenedFile::~OpenedFile() {
    ::close(fd_);
}

std::size_t OpenedFile::readAt(void* into, std::size_t length, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < length) {
        const std::size_t got =
            readSome(fd_, path_, static_cast<char*>(into) + done, length - done, offset + done);
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

FileAccess::FileAccess(const fs::path& path, Sharing sharing, std::uintmax_t cap) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        struct stat info {};
        Descriptor fd = openRegular(path, O_RDWR, cap, info);
        if (!hasWriteBit(info)) {
            throw FileOpenError(path, FileProblem::ReadOnly);
        }
        if (sharing == Sharing::Exclusive && flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            throw FileOpenError(path, FileProblem::HeldByAnother);
        }
        // The lock holds the file that was opened; if a store replaced it meanwhile, the name
        // now stands for a newer file, and that is the one to open.
        struct stat named {};
        if (::stat(path.c_str(), &named) != 0 || !sameFile(named, info)) {
            continue;
        }
        bytes_.resize(static_cast<std::size_t>(info.st_size));
        readAll(fd.get(), path, bytes_, {});
        fd_ = fd.release();
        return;
    }
    throw FileOpenError(path, FileProblem::HeldByAnother);
}

FileAccess::~FileAccess() {
    close();
}

void FileAccess::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace velk
