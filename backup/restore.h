#pragma once
// Restoring from a backup: which files a chosen backup goes back to. A basic backup (or any
// single file) goes back to the open save's main file; a safety copy in 자동백업 to the file it
// copies, the open save or its common file; a file in a numbered full-backup folder stands for
// the folder, which gives back the slot's three files (those it holds).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velk {

// What the file a step replaces is to the editor: the save or the common file it has read, or a
// companion of the slot it never reads.
enum class RestoreTarget { Save, CommonFile, Companion };

struct RestoreStep {
    std::filesystem::path source; // the backup
    std::filesystem::path target; // the file it replaces
    RestoreTarget replaces = RestoreTarget::Save;
};

enum class RestoreSource { Single, SafetyCopy, Folder };

struct RestorePlan {
    RestoreSource kind = RestoreSource::Single;
    std::vector<RestoreStep> steps; // the main file first
    std::string problem;            // why nothing can be restored from it (Korean); empty: fine
};

// `chosen` as the user picked it; `save` the open save's main file, `common` its common file
// (empty when there is none).
RestorePlan PlanRestore(const std::filesystem::path& programFolder,
                        const std::filesystem::path& chosen, const std::filesystem::path& save,
                        const std::filesystem::path& common);

// A step with the bytes it puts in place and those its target holds now (nothing for a companion
// that does not exist yet, which the restore makes).
struct RestoreContent {
    RestoreStep step;
    std::vector<std::uint8_t> restored;
    std::optional<std::vector<std::uint8_t>> current;
};

// Reads every source and target of the plan, in its order. A source for the save or the common
// file passes the checks an open makes: it is a regular file of 1 byte up to the cap on game
// files (its size may still differ from a save's: the question says so). A target is replaced
// only as the regular file it is: one that is a link, a folder or missing where the editor read
// a file is refused. Throws FileOpenError naming the file and why; nothing is written.
std::vector<RestoreContent> ReadRestore(const RestorePlan& plan);

} // namespace velk
