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

// What a symbolic link under the target's name stands for.
enum class Links {
    Follow,  // the file it names is replaced: the user's own files, reached through a link
    Replace, // the link itself is replaced by the new file: files only the editor makes
};

// A new file beside its target, filled, flushed and put in its place in one rename; removed
// again if it never gets that far. Making one first removes the editor's own leftovers of earlier
// writes beside the target.
class FileReplacement {
public:
    explicit FileReplacement(const std::filesystem::path& target, Links links = Links::Follow);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(const void* data, std::size_t length);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
    // The new content on the disk; the target is not touched yet.
    void flush();
    // Flushed if it was not, renamed over the target, and the folder flushed.
    void commit();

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

// Several files replaced together: every new content is written and flushed beside its target
// before the first rename; when a later rename fails, the files already replaced get their
// `old` content back. Throws FileWriteError naming the file that failed.
struct NewContent {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> old; // what the file held, put back if a later file fails
};
void ReplaceTogether(std::span<const NewContent> files);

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

// Whether `name` is one of the editor's own temporary names for a file called `target` (the
// names of a write that never finished: ".NAME.velk-PID-N.tmp", and the names earlier versions
// used). A name of a process still running is not a leftover.
bool IsLeftoverOf(std::string_view name, std::string_view target);

// A file-size limit would end the program by its signal in the middle of a write; ignored, the
// write fails with an error like any other and the old file stays whole. Called at start.
void IgnoreFileSizeSignal();

} // namespace velk
