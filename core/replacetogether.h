#pragma once
// Several files replaced together, so that a crash at any step leaves them all old or, once the
// next start has finished the work, all new; and never over what another program wrote a moment
// before. Every new content is written and flushed beside its target and a commit record names
// them all before the first target is touched. Each target is then looked at once more and
// exchanged with its new file in one step; the file swapped out must still hold what the editor
// read, else it is swapped back and nothing more is replaced. The record goes when every file
// is in place; a record left by a process that ended is finished, or abandoned when a target
// changed in between, by FinishInterruptedReplacements.
#include "commitrecord.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace velk {

struct NewContent {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> old; // what the editor read of the file (empty when there was none)
};

// Throws FileWriteError naming the file: FileProblem::Changed when another program changed it,
// else why it could not be written; either way every file already replaced has its old content
// back. The record is kept in `recordFolder`.
void ReplaceTogether(std::span<const NewContent> files, const std::filesystem::path& recordFolder,
                     ReplacingCommand command);

// What became of a replacement that a process which ended had begun.
struct FinishedReplacement {
    ReplacingCommand command;
    std::vector<std::filesystem::path> targets;
    bool completed = false; // every target holds the new content now
    // Not completed: the target another program changed; every other target holds its old
    // content again, except those in `keptNew`, whose old content was gone.
    std::filesystem::path changed;
    std::vector<std::filesystem::path> keptNew;
};

// Every record in `recordFolder` of a process that no longer runs carried through or abandoned,
// with the files it names; only what the user must hear of is returned: a replacement that had
// not begun to replace anything is removed without a word.
std::vector<FinishedReplacement>
FinishInterruptedReplacements(const std::filesystem::path& recordFolder);

} // namespace velk
