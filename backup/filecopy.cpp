#include "filecopy.h"

#include "fileaccess.h"
#include "filewriter.h"

#include <algorithm>
#include <vector>

namespace velk {

namespace {

constexpr std::uintmax_t kProgressSteps = 100;
constexpr std::size_t kSmallestStep = std::size_t{1} << 16;

} // namespace

void CopyWholeFile(const std::filesystem::path& source, const std::filesystem::path& target,
                   const CopyProgress& progress) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(source, kCopiedFileCap);
    const std::size_t total = bytes.size();
    FileReplacement copy(target);
    progress(0, total);
    const std::size_t step =
        std::max<std::size_t>(static_cast<std::size_t>(total / kProgressSteps) + 1, kSmallestStep);
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min(step, total - done);
        copy.write(bytes.data() + done, n);
        done += n;
        if (done < total) {
            progress(done, total);
        }
    }
    copy.commit();
    progress(total, total);
}

} // namespace velk
