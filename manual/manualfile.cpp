#include "manualfile.h"

#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"
#include "fsutil.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace velk {

namespace {

constexpr std::size_t kProgressSteps = 100;
constexpr std::size_t kSmallestStep = 16 << 10;

// The size of one step of a copy of `total` bytes: about a hundred steps, none tiny.
std::size_t stepSize(std::size_t total) {
    return std::max((total + kProgressSteps - 1) / kProgressSteps, kSmallestStep);
}

void tell(const ManualProgress& progress, std::size_t done, std::size_t total) {
    if (progress) {
        progress(done, total);
    }
}

constexpr std::string_view kLineBreak = "\r\n";

constexpr std::ptrdiff_t kWord = sizeof(std::uint64_t);

// Eight bytes in the opposite order.
std::uint64_t reversedWord(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, kWord);
    return __builtin_bswap64(word);
}

void putWord(char* at, std::uint64_t word) {
    std::memcpy(at, &word, kWord);
}

// Eight bytes at a time from both ends, each word turned around as it changes ends.
void reverseInPlace(char* first, char* last) {
    while (last - first >= 2 * kWord) {
        last -= kWord;
        const std::uint64_t front = reversedWord(first);
        putWord(first, reversedWord(last));
        putWord(last, front);
        first += kWord;
    }
    std::reverse(first, last);
}

// The bytes of [first, last) into `out` last first, eight at a time.
void reverseCopy(const char* first, const char* last, char* out) {
    while (last - first >= kWord) {
        last -= kWord;
        putWord(out, reversedWord(last));
        out += kWord;
    }
    std::reverse_copy(first, last, out);
}

// The manual's reversed bytes written in about a hundred steps.
void writeReversed(FileReplacement& file, std::string_view text, const ManualProgress& progress) {
    const std::size_t total = text.size();
    tell(progress, 0, total);
    std::vector<char> chunk(std::min(stepSize(total), total));
    for (std::size_t done = 0; done < total;) {
        const std::size_t n = std::min(chunk.size(), total - done);
        const char* end = text.data() + (total - done);
        reverseCopy(end - n, end, chunk.data());
        file.write(chunk.data(), n);
        done += n;
        tell(progress, done, total);
    }
}

// The stored bytes become the text where they lie; the line break after them fits in the room
// the buffer was given for it.
ManualDocument documentOfStored(std::string stored) {
    reverseInPlace(stored.data(), stored.data() + stored.size());
    stored += kLineBreak;
    return ManualDocument(std::move(stored));
}

} // namespace

ManualDocument LoadManual(const std::filesystem::path& manualFile, const ManualProgress& progress) {
    return documentOfStored(ReadFileText(manualFile, kManualFileCap, progress, kLineBreak.size()));
}

ManualDocument ManualFromStored(std::span<const std::uint8_t> stored) {
    std::string text;
    text.reserve(stored.size() + kLineBreak.size());
    text.assign(reinterpret_cast<const char*>(stored.data()), stored.size());
    return documentOfStored(std::move(text));
}

// A file's times move in steps of the kernel's clock tick (a few milliseconds), so two writes
// within one tick leave the same times: a file changed this recently is no settled content yet.
ManualFileLook LookAtManual(const std::filesystem::path& manualFile) {
    constexpr std::int64_t kNano = 1'000'000'000;
    constexpr std::int64_t kSettled = kNano / 10;
    timespec now{};
    struct stat info {};
    if (::stat(manualFile.c_str(), &info) != 0) {
        return {};
    }
    const ManualFileStamp stamp{manualFile,
                                static_cast<std::uint64_t>(info.st_dev),
                                static_cast<std::uint64_t>(info.st_ino),
                                static_cast<std::uint64_t>(info.st_size),
                                info.st_mtim.tv_sec * kNano + info.st_mtim.tv_nsec,
                                info.st_ctim.tv_sec * kNano + info.st_ctim.tv_nsec};
    const std::int64_t latest = std::max(stamp.modified, stamp.changed);
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0 ||
        now.tv_sec * kNano + now.tv_nsec - latest < kSettled) {
        return {true, std::nullopt};
    }
    return {true, stamp};
}

std::string_view ManualTextToStore(const ManualDocument& document) {
    std::string_view text = document.text();
    if (document.line(document.lineCount() - 1).empty() && text.ends_with("\r\n")) {
        text.remove_suffix(2);
    }
    return text;
}

// "MANUAL.TMP" stands beside the manual only while it is stored: whatever ends the store, it is
// removed again. Whatever stood under its name before (a link, a pipe) is replaced, never
// followed or waited on.
void SaveManual(const std::filesystem::path& manualFile, const ManualDocument& document,
                const ManualProgress& progress) {
    const std::string_view text = ManualTextToStore(document);
    const std::filesystem::path temp = pathNoCase(manualFile.parent_path(), kManualTempFileName);
    struct RemovedAtTheEnd {
        const std::filesystem::path& path;
        bool written = false;
        ~RemovedAtTheEnd() {
            std::error_code ignored;
            if (written) {
                std::filesystem::remove(path, ignored);
            }
        }
    } tempFile{temp};
    {
        // Its name is gone again by the end of the store: only its content is flushed.
        FileReplacement copy(temp, Links::Replace);
        copy.write(text);
        copy.commit(FolderFlush::ByCaller);
        tempFile.written = true;
    }
    FileReplacement manual(manualFile);
    writeReversed(manual, text, progress);
    manual.commit();
}

} // namespace velk
