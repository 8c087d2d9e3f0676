#include "filecopy.h"

#include "errors.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velk {

namespace {

constexpr std::size_t kChunkBytes = std::size_t{1} << 18;
constexpr std::uintmax_t kProgressSteps = 100;
constexpr int kScratchAttempts = 100;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        Descriptor old(std::exchange(fd_, other.release()));
        return *this;
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// ".NAME.pid-n.part": hidden, and never taken for a backup of its own.
std::string scratchName(const std::filesystem::path& target, unsigned n) {
    std::string name(1, '.');
    name.append(target.filename().string());
    name.append(1, '.').append(std::to_string(::getpid()));
    name.append(1, '-').append(std::to_string(n)).append(".part");
    return name;
}

// The copy's new file beside its target; it is removed again unless it was put in place.
class Scratch {
public:
    explicit Scratch(const std::filesystem::path& target) : target_(target) {
        static unsigned counter = 0;
        for (int attempt = 0; attempt < kScratchAttempts && fd_.get() < 0; ++attempt) {
            path_ = target.parent_path() / scratchName(target, counter++);
            fd_ = Descriptor(::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd_.get() < 0 && errno != EEXIST) {
                break;
            }
        }
        if (fd_.get() < 0) {
            throw FileWriteError(target_);
        }
        created_ = true;
    }
    ~Scratch() {
        if (created_) {
            ::unlink(path_.c_str());
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    int fd() const { return fd_.get(); }

    // An earlier file of the target's name hands its permissions on to the copy that replaces it.
    void keepPermissionsOfTarget() const {
        struct stat earlier {};
        if (::stat(target_.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode) &&
            ::fchmod(fd(), earlier.st_mode & 07777) != 0) {
            throw FileWriteError(target_);
        }
    }

    void writeAll(const char* data, std::size_t length) const {
        while (length > 0) {
            const ssize_t put = ::write(fd(), data, length);
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                throw FileWriteError(target_);
            }
            data += put;
            length -= static_cast<std::size_t>(put);
        }
    }

    // The complete copy takes the target's name.
    void putInPlace() {
        if (::close(fd_.release()) != 0 || ::rename(path_.c_str(), target_.c_str()) != 0) {
            throw FileWriteError(target_);
        }
        created_ = false;
    }

private:
    std::filesystem::path target_;
    std::filesystem::path path_;
    Descriptor fd_;
    bool created_ = false;
};

Descriptor openSource(const std::filesystem::path& source, std::uintmax_t& length) {
    Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw FileOpenError(source);
    }
    length = static_cast<std::uintmax_t>(info.st_size);
    return in;
}

} // namespace

void CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target,
                   const CopyProgress& progress) {
    std::uintmax_t total = 0;
    const Descriptor in = openSource(source, total);
    Scratch copy(target);
    copy.keepPermissionsOfTarget();
    progress(0, total);

    const std::uintmax_t step = total / kProgressSteps + 1;
    std::uintmax_t done = 0;
    std::uintmax_t nextReport = step;
    std::vector<char> buffer(kChunkBytes);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw FileOpenError(source, "Cannot read file " + source.string());
        }
        if (got == 0) {
            break;
        }
        copy.writeAll(buffer.data(), static_cast<std::size_t>(got));
        done += static_cast<std::uintmax_t>(got);
        if (done >= nextReport && done < total) {
            progress(done, total);
            nextReport = done + step;
        }
    }
    copy.putInPlace();
    // A source that changed its length while it was read ends at what was copied.
    progress(done, done);
}

} // namespace velk
