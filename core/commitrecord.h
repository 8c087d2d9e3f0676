#pragma once
// The record of a replacement of several files in progress, written whole and flushed before
// the first file is replaced and removed after the last: a start after a crash reads it to
// finish or abandon what was cut short. It lives, hidden under the editor's own name
// ".velk-commit-PID", in the program folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// The command that replaces the files, for what the user is told after a crash.
enum class ReplacingCommand { Apply, Undo, Restore };

struct RecordedFile {
    std::filesystem::path target;
    std::filesystem::path temp;           // the new content, complete before the first exchange
    std::optional<std::string> oldDigest; // what was read; nothing: the target did not exist
    std::string newDigest;
};

struct CommitRecord {
    ReplacingCommand command = ReplacingCommand::Apply;
    std::vector<RecordedFile> files;
};

// Written atomically and flushed in `folder`; its path. Throws FileWriteError naming it.
std::filesystem::path WriteCommitRecord(const std::filesystem::path& folder,
                                        const CommitRecord& record);
// Nothing when the file is not a whole record of this form.
std::optional<CommitRecord> ReadCommitRecord(const std::filesystem::path& path);
// Removed once every file it names is in place.
void RemoveCommitRecord(const std::filesystem::path& path);

// The records in `folder` whose process no longer runs.
std::vector<std::filesystem::path> RecordsOfEndedProcesses(const std::filesystem::path& folder);

} // namespace velk
