#pragma once
// A whole-file copy that never leaves a half-written target behind: the bytes go to a new file
// beside the target, which is renamed over it once it is complete.
#include "filewriter.h"

#include <cstdint>
#include <filesystem>
#include <functional>

namespace velk {

// Told the bytes copied so far and the file's length: first (0, length), then in about a hundred
// steps, last (length, length) - also for an empty file.
using CopyProgress = std::function<void(std::uintmax_t done, std::uintmax_t total)>;

// Copies every byte of the regular file `source` (at most kCopiedFileCap) to `target` through the
// one writer. An earlier file of the target's name is replaced only by a complete copy and keeps
// its permissions. Throws FileOpenError naming the source when it cannot be read, FileWriteError
// naming the target when the copy cannot be written or put in place; the target is then as it
// was, and nothing is left beside it. An exception from `progress` stops the copy the same way.
// `folder` says whether the target's folder is flushed after the copy takes its name.
void CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target,
                   const CopyProgress& progress, FolderFlush folder = FolderFlush::Now);

} // namespace velk
