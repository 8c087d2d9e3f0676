#pragma once
// The one reader of every file the editor reads: only regular files, opened without ever waiting
// on a pipe or a device, each read whole up to a size cap suited to its kind. Anything else
// under the name, a file larger than its cap or one that cannot be read throws FileOpenError
// naming it and saying why.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velk {

// A save is 21724 bytes and the common file 90; a file chosen by mistake may be huge.
inline constexpr std::uintmax_t kGameFileCap = std::uintmax_t{1} << 20;
inline constexpr std::uintmax_t kSettingsFileCap = std::uintmax_t{1} << 20;
// A manual larger than this would only be a wrong file under the manual's name.
inline constexpr std::uintmax_t kManualFileCap = std::uintmax_t{64} << 20;
// The help file: our guide is a few tens of kilobytes.
inline constexpr std::uintmax_t kHelpFileCap = std::uintmax_t{16} << 20;
// The slot's companion files and saves copied by a backup.
inline constexpr std::uintmax_t kCopiedFileCap = std::uintmax_t{64} << 20;

// Told the bytes read so far and the bytes to read: first (0, total), then in about a hundred
// steps, always ending at (total, total).
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;

std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file, std::uintmax_t cap,
                                        const ReadProgress& progress = {});
// The same as text; `spare` bytes of room stay after it, for what the caller appends.
std::string ReadFileText(const std::filesystem::path& file, std::uintmax_t cap,
                         const ReadProgress& progress = {}, std::size_t spare = 0);

// A regular file opened for reading as above, for a caller that moves its bytes on without
// holding them all: its size as it was when opened, and its bytes from any place.
class OpenedFile {
public:
    OpenedFile(const std::filesystem::path& file, std::uintmax_t cap);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    int descriptor() const { return fd_; }
    std::size_t size() const { return size_; }
    // At most `length` bytes from `offset` into `into`, fewer only where the file ends; throws
    // FileOpenError naming the file when they cannot be read.
    std::size_t readAt(void* into, std::size_t length, std::uint64_t offset) const;

private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

// A file's content in memory, as the parsers read it: a byte past its end is none.
class FileBytes {
public:
    FileBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    FileBytes(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::optional<std::uint8_t> read(std::size_t offset) const {
        return offset < bytes_.size() ? std::optional<std::uint8_t>(bytes_[offset]) : std::nullopt;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

enum class Sharing {
    Exclusive, // opened for writing and locked: no other opener while the step runs
    Shared,    // other openers allowed (the header step)
};

// One step's access to a save or the common file: read whole, and (Exclusive) opened for
// writing and locked until close(), so that what is written in the step replaces exactly the
// content that was read. Throws FileOpenError naming the file when it is missing, read-only,
// not a regular file, larger than `cap` or held by another opener.
class FileAccess {
public:
    explicit FileAccess(const std::filesystem::path& path, Sharing sharing = Sharing::Exclusive,
                        std::uintmax_t cap = kGameFileCap);
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // Releases the file (and its lock).
    void close();

private:
    int fd_ = -1;
    std::vector<std::uint8_t> bytes_;
};

} // namespace velk
