#include "filewriter.h"

#include "errors.h"
#include "fileaccess.h"
#include "foldernames.h"
#include "names.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace velk {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempEnd = ".tmp";
constexpr std::string_view kTempMark = ".velk-"; // the tag where a temporary name carries it
constexpr std::string_view kFolderTag = ".velk-folder-";
constexpr int kCreateAttempts = 100;
constexpr std::size_t kCopyBuffer = std::size_t{1} << 20;

unsigned nextNumber() {
    static unsigned counter = 0;
    return ++counter;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

fs::path folderOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// Leftovers of writes that never finished, in the folder of `target`. The folder's names are
// kept up to date and its hidden ones apart, so a write beside thousands of other files neither
// lists them again nor goes through them.
void removeLeftovers(const fs::path& target) {
    const fs::path folder = folderOf(target);
    for (const std::string& entryName : HiddenEntriesWhere(folder, IsLeftover)) {
        const fs::path entry = folder / entryName;
        std::error_code typeError;
        if (fs::symlink_status(entry, typeError).type() == fs::file_type::regular) {
            ::unlink(entry.c_str());
        }
    }
}

} // namespace

// A symbolic link the caller follows stands for the file it names.
fs::path ReplacedName(const fs::path& path, Links links) {
    std::error_code error;
    if (links == Links::Replace || !fs::is_symlink(path, error)) {
        return path;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

void RemoveLeftoversIn(const fs::path& folder) {
    removeLeftovers(folder / ".");
}

bool OfEndedProcess(std::string_view pidAndNumber) {
    const std::size_t cut = std::min(pidAndNumber.find('-'), pidAndNumber.size());
    if (cut > 9 || !allDigits(pidAndNumber.substr(0, cut)) ||
        (cut < pidAndNumber.size() && !allDigits(pidAndNumber.substr(cut + 1)))) {
        return false;
    }
    const auto pid = static_cast<pid_t>(std::stol(std::string(pidAndNumber.substr(0, cut))));
    return pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

std::string OwnNumberedTag() {
    return std::to_string(getpid()) + "-" + std::to_string(nextNumber());
}

// ".NAME.velk-PID-N.tmp" of a process that has ended. Nothing else is taken for a leftover, not
// even what earlier versions of the editor may have left: a name that has to be guessed at may
// be the user's.
bool IsLeftover(std::string_view name) {
    // Asked of every name of a folder at each write: the cheap tests first, nothing allocated.
    if (name.size() < 2 || name[0] != '.' || !name.ends_with(kTempEnd)) {
        return false;
    }
    const std::size_t tag = name.rfind(kTempMark);
    if (tag == std::string_view::npos || tag < 2) {
        return false;
    }
    const std::size_t from = tag + kTempMark.size();
    return OfEndedProcess(name.substr(from, name.size() - kTempEnd.size() - from));
}

void FlushFolder(const fs::path& folder) {
    // Only a hint: some file systems refuse it, and by then the new name is in place.
    const fs::path path = folder.empty() ? fs::path(".") : folder;
    const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
}

namespace {
std::string temporaryStem(const fs::path& target) {
    return "." + target.filename().string().substr(0, 64) + std::string(kTempMark);
}
} // namespace

fs::path TemporaryNameFor(const fs::path& target) {
    return target.parent_path() /
           (temporaryStem(target) + OwnNumberedTag() + std::string(kTempEnd));
}

bool IsLeftoverOf(const fs::path& temp, const fs::path& target) {
    const std::string name = temp.filename().string();
    return temp.parent_path() == target.parent_path() && name.starts_with(temporaryStem(target)) &&
           IsLeftover(name);
}

FileReplacement::FileReplacement(const fs::path& target, Links links, const fs::path& temp)
    : named_(target), target_(ReplacedName(target, links)) {
    struct stat old {};
    const bool exists = ::lstat(target_.c_str(), &old) == 0;
    const bool replacesFile = exists && S_ISREG(old.st_mode);
    // A link that is replaced is no file of the user's; anything else must be a regular file,
    // and one the user made read-only is left alone.
    if (exists && !replacesFile && !(links == Links::Replace && !S_ISDIR(old.st_mode))) {
        throw FileWriteError(named_, FileProblem::NotRegular);
    }
    if (replacesFile && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        throw FileWriteError(named_, FileProblem::ReadOnly);
    }
    removeLeftovers(target_);
    // A name given by the caller is already on record: it is taken or nothing is.
    const int attempts = temp.empty() ? kCreateAttempts : 1;
    for (int attempt = 0; attempt < attempts && fd_ < 0; ++attempt) {
        temp_ = temp.empty() ? TemporaryNameFor(target_) : temp;
        // A replaced file's content stays private until its own permissions are set.
        fd_ = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                     replacesFile ? 0600 : 0666);
        if (fd_ < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd_ < 0) {
        const int error = errno;
        throw FileWriteError(named_, ProblemOfErrno(error));
    }
    if (replacesFile) {
        // The owner first (changing it may clear the set-id bits), then the permissions. Only
        // the super-user may give a file away; anyone may keep a group they belong to; where
        // neither is permitted the new file stays the editor's own.
        if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
            // Whether the group could be kept or not, the file is written.
            std::ignore = fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
        }
        if (fchmod(fd_, old.st_mode & 07777) != 0) {
            fail(errno);
        }
    }
}

FileReplacement::~FileReplacement() {
    discard();
}

void FileReplacement::write(const void* data, std::size_t length) {
    const auto* bytes = static_cast<const char*>(data);
    while (length > 0) {
        const ssize_t put = ::write(fd_, bytes, length);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            fail(put == 0 ? ENOSPC : errno);
        }
        bytes += put;
        length -= static_cast<std::size_t>(put);
    }
}

// The kernel moves the bytes from file to file where the file systems let it, without their
// passing through this process. A full disk or a file-size limit is the target's failure. Where
// the kernel cannot move them, or stops before `length` (the source's end, or another error of
// either file), the rest goes through a buffer, which tells the source's end from an error and
// an error of the source from one of the target.
std::size_t FileReplacement::copyFrom(const OpenedFile& source, std::uint64_t offset,
                                      std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        auto from = static_cast<off_t>(offset + done);
        const ssize_t moved =
            ::copy_file_range(source.descriptor(), &from, fd_, nullptr, length - done, 0);
        if (moved > 0) {
            done += static_cast<std::size_t>(moved);
        } else if (moved < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
            fail(errno);
        } else if (moved == 0 || errno != EINTR) {
            break;
        }
    }
    if (done == length) {
        return done;
    }
    std::vector<char> buffer(std::min(length - done, kCopyBuffer));
    while (done < length) {
        const std::size_t got =
            source.readAt(buffer.data(), std::min(buffer.size(), length - done), offset + done);
        if (got == 0) {
            break;
        }
        write(buffer.data(), got);
        done += got;
    }
    return done;
}

void FileReplacement::flush() {
    if (!flushed_ && fsync(fd_) != 0) {
        fail(errno);
    }
    flushed_ = true;
}

void FileReplacement::commit(FolderFlush folder) {
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        throw FileWriteError(named_, ProblemOfErrno(error));
    }
    if (folder == FolderFlush::Now) {
        FlushFolder(folderOf(target_));
    }
}

void FileReplacement::fail(int error) {
    discard();
    throw FileWriteError(named_, ProblemOfErrno(error));
}

void FileReplacement::discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temp_.c_str());
    }
}

fs::path FileReplacement::keep() {
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        throw FileWriteError(named_, ProblemOfErrno(error));
    }
    return temp_;
}

void WriteWholeFile(const fs::path& target, std::string_view bytes, Links links) {
    FileReplacement file(target, links);
    file.write(bytes);
    file.commit();
}

void WriteWholeFile(const fs::path& target, std::span<const std::uint8_t> bytes, Links links) {
    WriteWholeFile(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), links);
}

FolderInProgress::FolderInProgress(const fs::path& parent) : parent_(parent) {
    // The folder's names are kept up to date and its hidden ones apart, so a copy beside
    // thousands of other entries neither lists them again nor goes through them.
    const auto isLeftover = [](std::string_view name) {
        return name.starts_with(kFolderTag) && OfEndedProcess(name.substr(kFolderTag.size()));
    };
    for (const std::string& name : HiddenEntriesWhere(parent, isLeftover)) {
        const fs::path entry = parent / name;
        std::error_code typeError;
        if (fs::symlink_status(entry, typeError).type() == fs::file_type::directory) {
            fs::remove_all(entry, typeError);
        }
    }
    for (int attempt = 0; attempt < kCreateAttempts && path_.empty(); ++attempt) {
        const fs::path candidate = parent / (std::string(kFolderTag) + OwnNumberedTag());
        if (::mkdir(candidate.c_str(), 0777) == 0) {
            path_ = candidate;
        } else if (errno != EEXIST) {
            break;
        }
    }
    if (path_.empty()) {
        const int problem = errno;
        throw FileOpenError(parent, "Cannot create folder " + parent.string(),
                            ProblemOfErrno(problem));
    }
}

FolderInProgress::~FolderInProgress() {
    if (!placed_) {
        std::error_code error;
        fs::remove_all(path_, error);
    }
}

bool FolderInProgress::putInPlaceAs(const std::string& name) {
    const fs::path final = parent_ / name;
    FlushFolder(path_);
    int renamed = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, final.c_str(), RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL) {
        // A file system that cannot refuse to replace: the name is looked at first.
        std::error_code error;
        renamed = fs::exists(fs::symlink_status(final, error))
                      ? (errno = EEXIST, -1)
                      : std::rename(path_.c_str(), final.c_str());
    }
    if (renamed != 0) {
        const int error = errno;
        if (error == EEXIST || error == ENOTEMPTY) {
            return false;
        }
        throw FileWriteError(final, ProblemOfErrno(error));
    }
    placed_ = true;
    FlushFolder(parent_);
    return true;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace velk
