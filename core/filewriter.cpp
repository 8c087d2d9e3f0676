#include "filewriter.h"

#include "errors.h"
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

namespace velk {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempTag = "velk-";
constexpr std::string_view kTempEnd = ".tmp";
constexpr std::string_view kFolderTag = ".velk-folder-";
constexpr int kCreateAttempts = 100;

// The temporary names this process is filling right now: never taken for leftovers.
std::set<std::string>& namesInUse() {
    static std::set<std::string> names;
    return names;
}

unsigned nextNumber() {
    static unsigned counter = 0;
    return ++counter;
}

// Letters and digits of at least two of the three kinds.
bool isRandomSuffix(std::string_view text) {
    const auto count = [text](char from, char to) {
        return std::ranges::count_if(text, [from, to](char c) { return c >= from && c <= to; });
    };
    const auto digits = count('0', '9');
    const auto lower = count('a', 'z');
    const auto upper = count('A', 'Z');
    return digits + lower + upper == static_cast<long>(text.size()) &&
           (digits > 0) + (lower > 0) + (upper > 0) >= 2;
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// "PID<separator>N" with both numbers, and the process PID no longer running (or this one).
bool deadProcessPair(std::string_view text, char separator) {
    const std::size_t cut = text.find(separator);
    if (cut == std::string_view::npos || !allDigits(text.substr(0, cut)) ||
        !allDigits(text.substr(cut + 1)) || cut > 9) {
        return false;
    }
    const auto pid = static_cast<pid_t>(std::stol(std::string(text.substr(0, cut))));
    return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH);
}

fs::path folderOf(const fs::path& path) {
    return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

void flushFolder(const fs::path& folder) {
    // Only a hint: some file systems refuse it, and by then the new name is in place.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        ::close(dir);
    }
}

// Leftovers of writes that never finished, beside `target`. The folder's names are kept up to
// date, so a write beside thousands of other files does not list them all again.
void removeLeftovers(const fs::path& target) {
    const std::string name = target.filename().string();
    const fs::path folder = folderOf(target);
    const auto leftover = [&name](std::string_view entry) { return IsLeftoverOf(entry, name); };
    for (const std::string& entryName : FolderEntriesWhere(folder, leftover)) {
        const fs::path entry = folder / entryName;
        std::error_code typeError;
        if (!namesInUse().contains(entry.string()) &&
            fs::symlink_status(entry, typeError).type() == fs::file_type::regular) {
            ::unlink(entry.c_str());
        }
    }
}

// A symbolic link the caller follows stands for the file it names.
fs::path replacedName(const fs::path& path, Links links) {
    std::error_code error;
    if (links == Links::Replace || !fs::is_symlink(path, error)) {
        return path;
    }
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path : resolved;
}

} // namespace

bool IsLeftoverOf(std::string_view name, std::string_view target) {
    if (name.size() < target.size() + 2 || name[0] != '.' ||
        name.substr(1, target.size()) != target || name[target.size() + 1] != '.') {
        return false;
    }
    const std::string_view rest = name.substr(target.size() + 2);
    const auto between = [&rest](std::string_view front, std::string_view back) {
        return rest.size() > front.size() + back.size() && rest.starts_with(front) &&
                       rest.ends_with(back)
                   ? rest.substr(front.size(), rest.size() - front.size() - back.size())
                   : std::string_view();
    };
    if (const std::string_view mine = between(kTempTag, kTempEnd); !mine.empty()) {
        return deadProcessPair(mine, '-');
    }
    // The names of earlier versions of the editor: ".NAME.PID.N.new", ".NAME.PID-N.part" and,
    // for the manual only, ".VELK.MNU.XXXXXX" (six random letters and digits, never of one kind
    // alone as a name a person gives would be).
    if (const std::string_view older = between("", ".new"); !older.empty()) {
        return deadProcessPair(older, '.');
    }
    if (const std::string_view older = between("", ".part"); !older.empty()) {
        return deadProcessPair(older, '-');
    }
    return target == kManualFileName && rest.size() == 6 && isRandomSuffix(rest);
}

FileReplacement::FileReplacement(const fs::path& target, Links links)
    : named_(target), target_(replacedName(target, links)) {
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
    const std::string stem = target_.filename().string().substr(0, 64);
    for (int attempt = 0; attempt < kCreateAttempts && fd_ < 0; ++attempt) {
        temp_ = target_.parent_path() /
                ("." + stem + "." + std::string(kTempTag) + std::to_string(getpid()) + "-" +
                 std::to_string(nextNumber()) + std::string(kTempEnd));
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
    namesInUse().insert(temp_.string());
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

void FileReplacement::flush() {
    if (!flushed_ && fsync(fd_) != 0) {
        fail(errno);
    }
    flushed_ = true;
}

void FileReplacement::commit() {
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || std::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_.c_str());
        namesInUse().erase(temp_.string());
        throw FileWriteError(named_, ProblemOfErrno(error));
    }
    namesInUse().erase(temp_.string());
    flushFolder(folderOf(target_));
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
        namesInUse().erase(temp_.string());
    }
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

void ReplaceTogether(std::span<const NewContent> files) {
    std::vector<std::unique_ptr<FileReplacement>> fresh;
    std::vector<std::unique_ptr<FileReplacement>> undo;
    for (const NewContent& file : files) {
        fresh.push_back(std::make_unique<FileReplacement>(file.path));
        fresh.back()->write(file.bytes.data(), file.bytes.size());
        fresh.back()->flush();
    }
    // Every file but the last may have to be put back.
    for (std::size_t i = 0; i + 1 < files.size(); ++i) {
        undo.push_back(std::make_unique<FileReplacement>(files[i].path));
        undo.back()->write(files[i].old.data(), files[i].old.size());
        undo.back()->flush();
    }
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        try {
            fresh[i]->commit();
        } catch (const FileWriteError&) {
            for (std::size_t j = 0; j < i; ++j) {
                try {
                    undo[j]->commit();
                } catch (const FileWriteError&) {
                    // Reported through the failure that made it necessary.
                }
            }
            throw;
        }
    }
}

FolderInProgress::FolderInProgress(const fs::path& parent) : parent_(parent) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code typeError;
        if (name.starts_with(kFolderTag) &&
            deadProcessPair(std::string_view(name).substr(kFolderTag.size()), '-') &&
            entry.symlink_status(typeError).type() == fs::file_type::directory &&
            !namesInUse().contains(entry.path().string())) {
            fs::remove_all(entry.path(), typeError);
        }
    }
    for (int attempt = 0; attempt < kCreateAttempts && path_.empty(); ++attempt) {
        const fs::path candidate = parent / (std::string(kFolderTag) + std::to_string(getpid()) +
                                             "-" + std::to_string(nextNumber()));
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
    namesInUse().insert(path_.string());
}

FolderInProgress::~FolderInProgress() {
    if (!placed_) {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    namesInUse().erase(path_.string());
}

bool FolderInProgress::putInPlaceAs(const std::string& name) {
    const fs::path final = parent_ / name;
    flushFolder(path_);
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
    flushFolder(parent_);
    return true;
}

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace velk
