#pragma once
// The one writer of every file the editor writes: the save, the common file, the settings file,
// the manual and its temporary file, exports and backup copies. A write builds the new bytes
// first, puts them into a new file beside the target (same permissions and, where allowed, the
// same owner), flushes it, renames it over the target and flushes the folder. Any failure
// leaves the old file whole, removes what the writer made and throws FileWriteError naming the
// target and the reason. Only regular files are written, and no write ever waits on a pipe.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

class OpenedFile;

// What a symbolic link under the target's name stands for.
enum class Links {
    Follow,  // the file it names is replaced: the user's own files, reached through a link
    Replace, // the link itself is replaced by the new file: files only the editor makes
};

// Whether a commit flushes the folder its rename changed.
enum class FolderFlush {
    Now,
    // The caller flushes that folder itself once it is done with it: a folder in progress, put
    // in place whole; a file that is removed again once the next write in its folder is done.
    ByCaller,
};

// A new file beside its target, filled, flushed and put in its place in one rename; removed
// again if it never gets that far. Making one first removes the editor's own leftovers of earlier
// writes in the target's folder. `temp`, when given, is the new file's name (one already put on
// record); else a fresh one of the editor's pattern is taken.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target, Links links = Links::Follow,
                             const std::filesystem::path& temp = {});
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(const void* data, std::size_t length);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    // At most `length` bytes of `source` from `offset` on appended, fewer only where the source
    // ends; the count. A failure to read throws FileOpenError naming the source, a failure to
    // write FileWriteError naming the target.
    std::size_t copyFrom(const OpenedFile& source, std::uint64_t offset, std::size_t length);
    // The new content on the disk; the target is not touched yet.
    void flush();
    // Flushed if it was not, renamed over the target, and the folder flushed (see FolderFlush).
    void commit(FolderFlush folder = FolderFlush::Now);
    // Flushed and closed, and left on the disk for the caller, who puts it in place or removes
    // it; its name.
    std::filesystem::path keep();

    // The name the rename replaces (the file a followed link names).
    const std::filesystem::path& target() const { return target_; }

private:
    [[noreturn]] void fail(int error);
    void discard();

    std::filesystem::path named_;  // as the caller named it, for messages
    std::filesystem::path target_; // what the rename replaces
    std::filesystem::path temp_;
    int fd_ = -1;
    bool flushed_ = false;
};

// The whole of `target` replaced by `bytes`, or created.
void WriteWholeFile(const std::filesystem::path& target, std::string_view bytes,
                    Links links = Links::Follow);
void WriteWholeFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                    Links links = Links::Follow);

// A new folder made under a hidden name in `parent`, filled by the caller and then renamed to its
// final name only when complete, so that the final name never stands for half a folder. The
// hidden folder and what it holds are removed if it is never put in place; leftovers of
// earlier runs in `parent` are removed when one is made. Throws FileOpenError naming `parent`
// when no folder can be made in it.
class FolderInProgress {
public:
    explicit FolderInProgress(const std::filesystem::path& parent);
    ~FolderInProgress();
    FolderInProgress(const FolderInProgress&) = delete;
    FolderInProgress& operator=(const FolderInProgress&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Renamed to parent/`name` unless that name is taken: false then, and nothing changed.
    // Throws FileWriteError naming the final folder on any other failure.
    bool putInPlaceAs(const std::string& name);

private:
    std::filesystem::path parent_;
    std::filesystem::path path_;
    bool placed_ = false;
};

// Whether "PID-N" (or "PID" alone) names a process other than this one that no longer runs.
bool OfEndedProcess(std::string_view pidAndNumber);
// "PID-N" for this process, with a number it has not used yet.
std::string OwnNumberedTag();
// Whether `name` is the editor's own ".NAME.velk-PID-N.tmp" left by a process that has ended.
bool IsLeftover(std::string_view name);
// The editor's leftovers in `folder` removed.
void RemoveLeftoversIn(const std::filesystem::path& folder);
// The name a write of `path` replaces: the file a followed link names.
std::filesystem::path ReplacedName(const std::filesystem::path& path, Links links);
// A fresh name of that pattern beside `target`.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target);
// Whether `temp` is a name of that pattern for `target`, beside it, left by a process that has
// ended.
bool IsLeftoverOf(const std::filesystem::path& temp, const std::filesystem::path& target);
// The folder's entries flushed to the disk; only a hint where the file system refuses it.
void FlushFolder(const std::filesystem::path& folder);

// A file-size limit would end the program by its signal in the middle of a write; ignored, the
// write fails with an error like any other and the old file stays whole. Called at start.
void IgnoreFileSizeSignal();

} // namespace velk
