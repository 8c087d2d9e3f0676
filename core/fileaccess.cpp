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

// Every byte the editor touches lies near the start of a file; a file chosen by mistake may be
// huge, and only its first megabyte is ever looked at.
constexpr std::size_t kMaxBytesRead = std::size_t{1} << 20;

// A file without any write permission is read-only, also for the super-user, whom the
// permission bits do not stop.
bool isWritableRegularFile(const struct stat& info) {
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Reads the file in one pass (retrying only short reads); false when it cannot.
bool readWhole(int fd, std::vector<std::uint8_t>& bytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0 || !isWritableRegularFile(info)) {
        return false;
    }
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size), kMaxBytesRead));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got =
            pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break; // the file shrank under us: keep what is there
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return true;
}

bool writeRun(int fd, const std::uint8_t* data, std::size_t length, std::size_t offset) {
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

} // namespace

FileAccess::FileAccess(const std::filesystem::path& path, Sharing sharing) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
        throw FileOpenError(path);
    }
    const bool locked = sharing == Sharing::Shared || flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (!locked || !readWhole(fd_, bytes_)) {
        ::close(fd_);
        fd_ = -1;
        throw FileOpenError(path);
    }
    dirty_.assign(bytes_.size(), false);
}

FileAccess::~FileAccess() {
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
    dirty_[offset] = true;
}

std::uint64_t FileAccess::digest() const {
    // FNV-1a over the length and the bytes: a change of either changes the digest.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    std::uint64_t length = bytes_.size();
    for (int i = 0; i < 8; ++i, length >>= 8) {
        mix(static_cast<std::uint8_t>(length));
    }
    for (std::uint8_t byte : bytes_) {
        mix(byte);
    }
    return hash;
}

void FileAccess::close() {
    if (fd_ < 0) {
        return;
    }
    bool stored = true;
    std::size_t offset = 0;
    while (offset < dirty_.size()) {
        if (!dirty_[offset]) {
            ++offset;
            continue;
        }
        std::size_t end = offset;
        while (end < dirty_.size() && dirty_[end]) {
            dirty_[end] = false;
            ++end;
        }
        stored = writeRun(fd_, bytes_.data() + offset, end - offset, offset) && stored;
        offset = end;
    }
    ::close(fd_); // releases the lock with the descriptor
    fd_ = -1;
    if (!stored) {
        throw FileOpenError(path_);
    }
}

} // namespace velk
