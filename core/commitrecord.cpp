/*
 * Turns a CommitRecord into length-prefixed fields, writes it whole to a file named by the process
 * id, and parses it back, refusing anything that is not exactly one record of this form. The text
 * holds the format tag, the command number and the file count. Then each file has four fields:
 * target, temp, old digest as "old X" or "absent", and new digest. RecordsOfEndedProcesses finds
 * the records left by processes that no longer run.
 */
#include "commitrecord.h"

#include "errors.h"
#include "fileaccess.h"
#include "filewriter.h"
#include "foldernames.h"

#include <charconv>
#include <unistd.h>

namespace velk {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordTag = ".velk-commit-";
constexpr std::string_view kFormat = "velk-commit-1";
constexpr std::uintmax_t kRecordCap = std::uintmax_t{1} << 20;

// Each field as its length, a colon, its bytes and a line feed: a path may hold any byte.
void put(std::string& out, std::string_view field) {
    // For example, "abc" becomes "3:abc\n". The length, not a delimiter, ends the field, so a
    // colon or line feed inside it is kept.
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += '\n';
}

class Fields {
public:
    explicit Fields(std::string_view text) : text_(text) {}
    std::optional<std::string> next() {
        const std::size_t colon = text_.find(':');
        std::size_t length = 0;
        // For "3:abc\n", colon is 1 and length is 3, so the text needs at least 1+2+3 = 6 bytes
        // and byte 5 must be the line feed. A failure consumes nothing, so every later call fails
        // the same way.
        if (colon == std::string_view::npos ||
            std::from_chars(text_.data(), text_.data() + colon, length).ptr !=
                text_.data() + colon ||
            text_.size() < colon + 2 + length || text_[colon + 1 + length] != '\n') {
            return std::nullopt;
        }
        std::string field(text_.substr(colon + 1, length));
        text_.remove_prefix(colon + 2 + length);
        return field;
    }
    bool atEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

} // namespace

fs::path WriteCommitRecord(const fs::path& folder, const CommitRecord& record) {
    std::string text;
    put(text, kFormat);
    put(text, std::to_string(static_cast<int>(record.command)));
    put(text, std::to_string(record.files.size()));
    for (const RecordedFile& file : record.files) {
        put(text, file.target.string());
        put(text, file.temp.string());
        // The "old " prefix tells an empty digest apart from a target that did not exist. Reading
        // strips those four bytes again.
        put(text, file.oldDigest ? "old " + *file.oldDigest : "absent");
        put(text, file.newDigest);
    }
    // A process makes one replacement at a time: its number names the record.
    const fs::path path = folder / (std::string(kRecordTag) + std::to_string(getpid()));
    WriteWholeFile(path, text, Links::Replace);
    return path;
}

std::optional<CommitRecord> ReadCommitRecord(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFileBytes(path, kRecordCap);
    } catch (const FileOpenError&) {
        return std::nullopt;
    }
    Fields fields(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    const auto format = fields.next();
    const auto command = fields.next();
    const auto count = fields.next();
    // Comparing the optional with the tag is false when the field is missing.
    if (format != kFormat || !command || (*command != "0" && *command != "1" && *command != "2") ||
        !count) {
        return std::nullopt;
    }
    CommitRecord record;
    // Only "0", "1" or "2" reach this point, so stoi cannot throw and the value is one of the
    // three enumerators.
    record.command = static_cast<ReplacingCommand>(std::stoi(*command));
    std::size_t files = 0;
    if (std::from_chars(count->data(), count->data() + count->size(), files).ptr !=
        count->data() + count->size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < files; ++i) {
        const auto target = fields.next();
        const auto temp = fields.next();
        const auto old = fields.next();
        const auto fresh = fields.next();
        // Because a failed next() consumes nothing, a present fresh means the three fields before
        // it were read too.
        if (!fresh || (*old != "absent" && !old->starts_with("old "))) {
            return std::nullopt;
        }
        record.files.push_back(
            {*target, *temp,
             *old == "absent" ? std::nullopt : std::optional<std::string>(old->substr(4)), *fresh});
    }
    // Bytes left over mean the count does not match the fields, so the record is refused.
    if (!fields.atEnd()) {
        return std::nullopt;
    }
    return record;
}

// Not flushed: a record that comes back after a power cut names files that all hold their new
// content already, and the next start only says the work was finished.
void RemoveCommitRecord(const fs::path& path) {
    ::unlink(path.c_str());
}

std::vector<fs::path> RecordsOfEndedProcesses(const fs::path& folder) {
    std::vector<fs::path> records;
    // Only hidden entries that start with the record tag, and whose remainder OfEndedProcess
    // accepts, are returned.
    for (const std::string& name : HiddenEntriesWhere(folder, [](std::string_view name) {
             return name.starts_with(kRecordTag) && OfEndedProcess(name.substr(kRecordTag.size()));
         })) {
        records.push_back(folder / name);
    }
    return records;
}

} // namespace velk
