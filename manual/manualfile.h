#pragma once
// The manual file "VELK.MNU": its bytes are the text's bytes in reverse order. It is read whole
// and reversed in memory, and written whole in one pass; a write lands all or nothing.
#include "fileaccess.h"
#include "manualdocument.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace velk {

inline constexpr std::string_view kManualTempFileName = "MANUAL.TMP";

// Told the bytes moved so far and the bytes to move: first (0, total), then in about a hundred
// steps, always ending at (total, total).
using ManualProgress = std::function<void(std::size_t done, std::size_t total)>;

// The file's bytes reversed, followed by one CR LF. Throws FileOpenError naming the file when it
// cannot be opened or read, is not a regular file or is larger than kManualFileCap.
ManualDocument LoadManual(const std::filesystem::path& manualFile,
                          const ManualProgress& progress = {});
// The document of a manual file's stored bytes.
ManualDocument ManualFromStored(std::span<const std::uint8_t> stored);

// One content of the manual file, told from another without reading it: the name it was found
// under, the file it is (device and inode), its size and its last modification and change times.
// Any write changes the change time, and a replacement the inode.
struct ManualFileStamp {
    std::filesystem::path path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0; // nanoseconds
    std::int64_t changed = 0;  // nanoseconds
    friend bool operator==(const ManualFileStamp&, const ManualFileStamp&) = default;
};
// One look at the manual file: whether there is one under the name, and its stamp unless it
// changed too recently for its times to tell it from a change just after (within a tenth of a
// second).
struct ManualFileLook {
    bool found = false;
    std::optional<ManualFileStamp> settled;
};
ManualFileLook LookAtManual(const std::filesystem::path& manualFile);

// Writes the document back: a last empty line loses its CR LF, "MANUAL.TMP" beside the manual
// holds the text in reading order while the reversed bytes go to the manual in one step. Throws
// FileWriteError naming the file that could not be written; the manual file then keeps its old
// bytes. "MANUAL.TMP" is removed in either case.
void SaveManual(const std::filesystem::path& manualFile, const ManualDocument& document,
                const ManualProgress& progress = {});

// The text SaveManual stores (in reading order).
std::string_view ManualTextToStore(const ManualDocument& document);

} // namespace velk
