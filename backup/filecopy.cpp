/*
 * Copies a file in steps through FileReplacement, reporting progress between steps and committing
 * only after the loop.
 */
#include "filecopy.h"

#include "fileaccess.h"
#include "filewriter.h"

#include <algorithm>

namespace velk {

namespace {

constexpr std::uintmax_t kProgressSteps = 100;
constexpr std::size_t kSmallestStep = std::size_t{1} << 16;

} // namespace

void CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target,
                   const CopyProgress& progress, FolderFlush folder) {
    const OpenedFile from(source, kCopiedFileCap);
    std::size_t total = from.size();
    FileReplacement copy(target);
    progress(0, total);
    const std::size_t step =
        std::max<std::size_t>(static_cast<std::size_t>(total / kProgressSteps) + 1, kSmallestStep);
    for (std::size_t done = 0; done < total;) {
        const std::size_t wanted = std::min(step, total - done);
        const std::size_t n = copy.copyFrom(from, done, wanted);
        done += n;
        // A short read sets total to done, which ends the loop and makes the final report match
        // the bytes copied.
        if (n < wanted) {
            total = done; // the file shrank while it was copied: it ends where it ended
        } else if (done < total) {
            progress(done, total);
        }
    }
    copy.commit(folder);
    progress(total, total);
}

} // namespace velk
