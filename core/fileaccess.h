#pragma once
// One step's access to a game file: opened for reading and writing, single bytes read and written
// at absolute offsets through a buffer, closed (and the written bytes stored) at the end of the
// step. A file never grows: writes past its end are dropped, reads past its end give nothing.
// A store lands all or nothing: the new content goes into a new file beside the old one, which
// is renamed over it only once complete and flushed.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

enum class Sharing {
    Exclusive, // no other opener while the step runs (flock LOCK_EX | LOCK_NB)
    Shared,    // other openers allowed (the header step)
};

class FileAccess {
public:
    // Throws FileOpenError naming the path when the file is missing, read-only, not a regular
    // file or (Exclusive) held by another opener.
    FileAccess(const std::filesystem::path& path, Sharing sharing = Sharing::Exclusive);
    // Stores what close() would, unless the step ends by an exception: then nothing is stored.
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    std::size_t size() const { return bytes_.size(); }
    std::optional<std::uint8_t> read(std::size_t offset) const;
    void write(std::size_t offset, std::uint8_t value);

    // A digest of the whole content as it stands in this step (what was read, with the writes
    // made so far): kept from a load, it tells whether the file changed on disk since.
    std::uint64_t digest() const;

    // Stores the written bytes, if any, and releases the file. The file is replaced in one step
    // while the lock still holds: the file as it is on disk (all of it, also beyond what was
    // read) with the written bytes over it, same length, permissions and owner. On any failure
    // the old file stays whole and FileWriteError names it.
    void close();

private:
    struct Span {
        std::size_t begin, end;
    };
    bool store();
    void release();

    std::filesystem::path path_;
    int fd_ = -1;
    std::vector<std::uint8_t> bytes_;
    std::vector<Span> written_; // in the order written; merged when stored
    int uncaughtAtOpen_ = 0;
};

// The whole content of a regular file, read without ever waiting on a pipe or a device: anything
// else under that name, or a file that cannot be read, throws FileOpenError naming it.
std::string ReadRegularFile(const std::filesystem::path& file);

// Creates or replaces `file` with `content` in the same one step (an existing file keeps its
// permissions and owner). Throws FileOpenError when something other than a regular file stands
// under that name, FileWriteError when the new content cannot be written whole.
void ReplaceFileContent(const std::filesystem::path& file, std::string_view content);

// A file-size limit would end the program by its signal in the middle of a write; ignored, the
// write fails with an error like any other and the old file stays whole. Called at start.
void IgnoreFileSizeSignal();

} // namespace velk
