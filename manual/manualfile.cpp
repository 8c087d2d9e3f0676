#include "manualfile.h"

#include "errors.h"
#include "fsutil.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace velk {

namespace {

constexpr std::size_t kProgressSteps = 100;
constexpr std::size_t kSmallestStep = 16 << 10;

// The size of one step of a copy of `total` bytes: about a hundred steps, none tiny.
std::size_t stepSize(std::size_t total) {
    return std::max((total + kProgressSteps - 1) / kProgressSteps, kSmallestStep);
}

void tell(const ManualProgress& progress, std::size_t done, std::size_t total) {
    if (progress) {
        progress(done, total);
    }
}

FileOpenError readError(const std::filesystem::path& path) {
    return FileOpenError(path, "Cannot read file " + path.string());
}

// A file descriptor closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; false when the close reports a lost write.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readAll(int fd, char* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false; // an error, or a file that shrank while it was read
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// A new file takes the permissions and, where allowed, the owner of the file it replaces; one
// without a predecessor gets the permissions a plain create would give it.
bool keepPermissions(int fd, const std::filesystem::path& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // Only the super-user may give a file away; anyone else's new file stays their own.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
        return false;
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0;
}

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    return file.get() >= 0 && writeAll(file.get(), bytes.data(), bytes.size()) && file.close();
}

// Writes a new file beside `target` from `fill`, flushes it and renames it over `target`. The
// new file takes the permissions of the file it replaces. Any failure removes the new file and
// throws FileWriteError naming `target`.
template <class Fill> void replaceFile(const std::filesystem::path& target, Fill fill) {
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    Descriptor file(::mkstemp(temp.data()));
    if (file.get() < 0) {
        throw FileWriteError(target);
    }
    const bool written =
        keepPermissions(file.get(), target) && fill(file.get()) && ::fsync(file.get()) == 0;
    if (!file.close() || !written || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        throw FileWriteError(target);
    }
}

} // namespace

ManualDocument LoadManual(const std::filesystem::path& manualFile, const ManualProgress& progress) {
    // Non-blocking, so that a pipe under the manual's name cannot hold the window; it is
    // refused below with everything else that is not a regular file.
    Descriptor file(::open(manualFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        throw FileOpenError(manualFile);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kManualSizeLimit) {
        throw FileOpenError(manualFile,
                            "매뉴얼 파일이 너무 큽니다 (64 MiB 초과): " + manualFile.string());
    }
    const auto total = static_cast<std::size_t>(info.st_size);
    tell(progress, 0, total);
    std::string text(total + 2, '\0');
    const std::size_t step = stepSize(total);
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min(step, total - done);
        if (!readAll(file.get(), text.data() + done, n, static_cast<off_t>(done))) {
            throw readError(manualFile);
        }
        done += n;
        tell(progress, done, total);
    }
    std::reverse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(total));
    text[total] = '\r';
    text[total + 1] = '\n';
    return ManualDocument(std::move(text));
}

std::string_view ManualTextToStore(const ManualDocument& document) {
    std::string_view text = document.text();
    if (document.line(document.lineCount() - 1).empty() && text.ends_with("\r\n")) {
        text.remove_suffix(2);
    }
    return text;
}

void SaveManual(const std::filesystem::path& manualFile, const ManualDocument& document,
                const ManualProgress& progress) {
    const std::string_view text = ManualTextToStore(document);
    const std::filesystem::path temp = pathNoCase(manualFile.parent_path(), kManualTempFileName);
    if (!writeFile(temp, text)) {
        throw FileWriteError(temp);
    }

    const std::size_t total = text.size();
    tell(progress, 0, total);
    replaceFile(manualFile, [&](int fd) {
        std::vector<char> chunk(std::min(stepSize(total), total));
        for (std::size_t done = 0; done < total;) {
            const std::size_t n = std::min(chunk.size(), total - done);
            const auto end = text.end() - static_cast<std::ptrdiff_t>(done);
            std::reverse_copy(end - static_cast<std::ptrdiff_t>(n), end, chunk.begin());
            if (!writeAll(fd, chunk.data(), n)) {
                return false;
            }
            done += n;
            tell(progress, done, total);
        }
        return true;
    });
    std::error_code leftOver; // a copy left beside a written manual harms nothing
    std::filesystem::remove(temp, leftOver);
}

void ReplaceFileWith(const std::filesystem::path& target, std::string_view bytes) {
    replaceFile(target, [bytes](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

} // namespace velk
