#pragma once
// BasicBackup and FullBackup: copies of the open save, of its main file under a chosen name or
// of all three files of its slot into a new numbered folder beside the program.
#include "filecopy.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace velk {

// Where a basic backup chosen as `chosen` lands: its folders as they are on disk, matched without
// regard to case (a folder is never created or renamed), and the file name in upper case unless a
// file of that name exists in any letter case. Throws FileWriteError naming `chosen` when one of
// its folders does not exist.
std::filesystem::path BasicBackupTarget(const std::filesystem::path& chosen);

enum class BasicBackupOutcome {
    Copied,
    TargetIsSource, // the chosen file is the open save itself: nothing was copied
};

// The main save file copied whole to `target` (see CopyWholeFile for what can fail).
BasicBackupOutcome BasicBackup(const std::filesystem::path& savePath,
                               const std::filesystem::path& target, const CopyProgress& progress);

struct FullBackupCopies {
    std::filesystem::path folder;               // the numbered folder that holds them
    std::vector<std::string> written;           // file names in the folder, in copying order
    std::vector<std::filesystem::path> missing; // companion files that do not exist
};

// The main save file and then its two companions ("E.E5S" first) copied into a new folder
// `programFolder`/N under `names` (main, "E.E5S", "S.E5S"; see FullBackupNames), for the first
// N = 1, 2, 3 ... that names no entry at all (so a file called 3 is passed over like a folder).
// The copies are made in a hidden folder that takes its number only once all of them are
// complete: a failure leaves no numbered folder. Companions are looked for beside the main file
// without regard to case; one that is not there is left out and listed as missing, never
// replaced by an empty file. `progress` starts again at 0 for each file.
FullBackupCopies FullBackup(const std::filesystem::path& savePath,
                            const std::filesystem::path& programFolder,
                            const std::array<std::string, 3>& names, const CopyProgress& progress);

} // namespace velk
