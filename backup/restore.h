#pragma once
// Restoring from a backup: which files a chosen backup goes back to. A basic backup (or any
// single file) goes back to the open save's main file; a safety copy in 자동백업 to the file it
// copies, the open save or its common file; a file in a numbered full-backup folder stands for
// the folder, which gives back the slot's three files (those it holds).
#include <filesystem>
#include <string>
#include <vector>

namespace velk {

struct RestoreStep {
    std::filesystem::path source; // the backup
    std::filesystem::path target; // the file it replaces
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

} // namespace velk
