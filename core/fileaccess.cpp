#include "fileaccess.h"

#include "errors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velk {

namespace {

namespace fs = std::filesystem;

// Every byte the editor touches lies near the start of a file; a file chosen by mistake may be
// huge, and only its first megabyte is ever looked at.
constexpr std::size_t kMaxBytesRead = std::size_t{1} << 20;
constexpr std::size_t kCopyChunk = std::size_t{64} << 10;
// A file replaced between its open and its lock is opened again, this many times at most.
constexpr int kOpenAttempts = 3;

// A file without any write permission is read-only, also for the super-user, whom the
// permission bits do not stop.
bool isWritableRegularFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens without waiting: a pipe or a device under a file's name could block the open itself.
// The descriptor is handed back only for a regular file (and then blocking again); -1 otherwise.
int openRegularFile(const fs::path& path, int access, struct stat& info) {
    const int fd = ::open(path.c_str(), access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to `limit` bytes from the start (retrying only short reads); false when it cannot.
bool readFrom(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    bytes.resize(limit);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break; // the file shrank under us: keep what is there
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return true;
}

bool writeAt(int fd, const std::uint8_t* data, std::size_t length, std::size_t offset) {
    while (length > 0) {
        const ssize_t put = pwrite(fd, data, length, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        data += put;
        length -= static_cast<std::size_t>(put);
        offset += static_cast<std::size_t>(put);
    }
    return true;
}

// The name a replacement renames over: a symbolic link keeps pointing at the file it names, so
// the file itself is replaced, not the link.
fs::path replacedName(const fs::path& path) {
    std::error_code error;
    const fs::path resolved = fs::canonical(path, error);
    return error ? path : resolved;
}

// A new file beside the one it replaces, renamed over it once complete and flushed; removed if
// it never gets that far.
class Replacement {
public:
    // `old`: the file being replaced, whose permissions and owner the new one takes; nothing for
    // a file that does not exist yet, which gets the usual permissions of a new file.
    Replacement(const fs::path& target, const struct stat* old) : target_(target) {
        create(old != nullptr ? 0600 : 0666);
        if (fd_ >= 0 && old != nullptr && !takeOwnerAndMode(*old)) {
            discard();
        }
    }
    ~Replacement() { discard(); }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    bool ready() const { return fd_ >= 0; }
    bool write(const std::uint8_t* data, std::size_t length, std::size_t offset) {
        return ready() && writeAt(fd_, data, length, offset);
    }

    // Flushed, closed and renamed over the target; then the folder, so that the new name
    // survives a crash. The folder's flush is only a hint: some file systems refuse it, and by
    // then the new content is in place.
    bool commit() {
        if (!ready() || fsync(fd_) != 0) {
            return false;
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 || std::rename(temp_.c_str(), target_.c_str()) != 0) {
            unlink(temp_.c_str());
            return false;
        }
        const fs::path folder =
            target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            ::close(dir);
        }
        return true;
    }

private:
    // A replaced file's content is private until its own permissions are set.
    void create(mode_t mode) {
        static unsigned counter = 0;
        const std::string name = target_.filename().string();
        const std::string stem = name.size() <= 64 ? name : name.substr(0, 64);
        for (int attempt = 0; attempt < 100; ++attempt) {
            temp_ = target_.parent_path() / ("." + stem + "." + std::to_string(getpid()) + "." +
                                             std::to_string(++counter) + ".new");
            fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (fd_ >= 0 || errno != EEXIST) {
                return;
            }
        }
    }

    // The owner first (changing it may clear the set-id bits), then the permissions. Only the
    // super-user may give a file away, anyone may keep the group of a group they belong to;
    // where neither is permitted the new file stays the editor's own and the write goes on.
    bool takeOwnerAndMode(const struct stat& old) {
        struct stat mine {};
        if (fstat(fd_, &mine) != 0) {
            return false;
        }
        bool ownerKept = mine.st_uid == old.st_uid && mine.st_gid == old.st_gid;
        ownerKept = ownerKept || fchown(fd_, old.st_uid, old.st_gid) == 0;
        ownerKept = ownerKept || fchown(fd_, static_cast<uid_t>(-1), old.st_gid) == 0;
        return fchmod(fd_, old.st_mode & 07777) == 0;
    }

    void discard() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
            unlink(temp_.c_str());
        }
    }

    fs::path target_;
    fs::path temp_;
    int fd_ = -1;
};

// Copies the whole of `from` into the replacement; `length` is how much there was.
bool copyAll(int from, Replacement& to, std::size_t& length) {
    std::vector<std::uint8_t> chunk(kCopyChunk);
    length = 0;
    for (;;) {
        const ssize_t got = pread(from, chunk.data(), chunk.size(), static_cast<off_t>(length));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (!to.write(chunk.data(), static_cast<std::size_t>(got), length)) {
            return false;
        }
        length += static_cast<std::size_t>(got);
    }
}

} // namespace

FileAccess::FileAccess(const std::filesystem::path& path, Sharing sharing)
    : path_(path), uncaughtAtOpen_(std::uncaught_exceptions()) {
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        struct stat info {};
        fd_ = openRegularFile(path, O_RDWR, info);
        if (fd_ < 0 || !isWritableRegularFile(info)) {
            break;
        }
        if (sharing == Sharing::Exclusive && flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            break;
        }
        // The lock holds the file that was opened; if a store replaced it meanwhile, the name
        // now stands for a newer file, and that is the one to open.
        struct stat named {};
        if (stat(path.c_str(), &named) != 0 || !sameFile(named, info)) {
            release();
            continue;
        }
        if (!readFrom(fd_, std::min(static_cast<std::size_t>(info.st_size), kMaxBytesRead),
                      bytes_)) {
            break;
        }
        return;
    }
    release();
    throw FileOpenError(path);
}

FileAccess::~FileAccess() {
    if (std::uncaught_exceptions() > uncaughtAtOpen_) {
        written_.clear(); // a step cut short by an error stores none of its writes
    }
    try {
        close();
    } catch (const FileOpenError&) {
        // A destructor cannot report; callers that care call close() themselves.
    }
}

std::optional<std::uint8_t> FileAccess::read(std::size_t offset) const {
    if (offset >= bytes_.size()) {
        return std::nullopt;
    }
    return bytes_[offset];
}

void FileAccess::write(std::size_t offset, std::uint8_t value) {
    if (offset >= bytes_.size()) {
        return; // the file keeps its length
    }
    bytes_[offset] = value;
    if (!written_.empty() && written_.back().end == offset) {
        ++written_.back().end; // the usual case: a field's bytes one after the other
    } else if (written_.empty() || offset < written_.back().begin ||
               offset >= written_.back().end) {
        written_.push_back({offset, offset + 1});
    }
}

std::uint64_t FileAccess::digest() const {
    // FNV-1a over the length and the bytes, eight at a time: each step is one-to-one, so a change
    // of the length or of any one word always changes the digest.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t word) {
        hash ^= word;
        hash *= 1099511628211ull;
    };
    mix(bytes_.size());
    std::size_t at = 0;
    for (; at + 8 <= bytes_.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes_.data() + at, 8);
        mix(word);
    }
    std::uint64_t rest = 0;
    if (at < bytes_.size()) {
        std::memcpy(&rest, bytes_.data() + at, bytes_.size() - at);
    }
    mix(rest);
    return hash;
}

void FileAccess::close() {
    if (fd_ < 0) {
        return;
    }
    const bool stored = written_.empty() || store();
    written_.clear();
    release(); // the lock goes with the descriptor, after the replacement
    if (!stored) {
        throw FileWriteError(path_);
    }
}

// The file as it is on disk, with the written bytes over it. Bytes the step never wrote keep
// what the disk holds, also beyond the part that was read. The name must still stand for the
// file this step opened, and every written byte must still lie inside it.
bool FileAccess::store() {
    std::sort(written_.begin(), written_.end(),
              [](const Span& a, const Span& b) { return a.begin < b.begin; });
    struct stat info {};
    const fs::path target = replacedName(path_);
    struct stat named {};
    if (fstat(fd_, &info) != 0 || stat(target.c_str(), &named) != 0 || !sameFile(info, named)) {
        return false;
    }
    Replacement replacement(target, &info);
    std::size_t length = 0;
    if (!copyAll(fd_, replacement, length)) {
        return false;
    }
    for (const Span& span : written_) {
        if (span.end > length ||
            !replacement.write(bytes_.data() + span.begin, span.end - span.begin, span.begin)) {
            return false;
        }
    }
    return replacement.commit();
}

void FileAccess::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::string ReadRegularFile(const std::filesystem::path& file) {
    struct stat info {};
    const int fd = openRegularFile(file, O_RDONLY, info);
    std::vector<std::uint8_t> bytes;
    const bool read = fd >= 0 && readFrom(fd, static_cast<std::size_t>(info.st_size), bytes);
    if (fd >= 0) {
        ::close(fd);
    }
    if (!read) {
        throw FileOpenError(file);
    }
    return std::string(bytes.begin(), bytes.end());
}

void ReplaceFileContent(const std::filesystem::path& file, std::string_view content) {
    const fs::path target = replacedName(file);
    struct stat old {};
    const bool exists = stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        throw FileOpenError(file);
    }
    Replacement replacement(target, exists ? &old : nullptr);
    if (!replacement.write(reinterpret_cast<const std::uint8_t*>(content.data()), content.size(),
                           0) ||
        !replacement.commit()) {
        throw FileWriteError(file);
    }
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace velk
