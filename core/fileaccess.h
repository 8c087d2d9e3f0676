#pragma once
// One step's access to a game file: opened for reading and writing, single bytes read and written
// at absolute offsets through a buffer, closed (and the written bytes stored) at the end of the
// step. A file never grows: writes past its end are dropped, reads past its end give nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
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
    ~FileAccess();
    FileAccess(const FileAccess&) = delete;
    FileAccess& operator=(const FileAccess&) = delete;

    std::size_t size() const { return bytes_.size(); }
    std::optional<std::uint8_t> read(std::size_t offset) const;
    void write(std::size_t offset, std::uint8_t value);

    // A digest of the whole content as it stands in this step (what was read, with the writes
    // made so far): kept from a load, it tells whether the file changed on disk since.
    std::uint64_t digest() const;

    // Stores the written bytes and releases the file; the destructor does it too, but close()
    // reports a failed store as FileOpenError.
    void close();

private:
    std::filesystem::path path_;
    int fd_ = -1;
    std::vector<std::uint8_t> bytes_;
    std::vector<bool> dirty_;
};

} // namespace velk
