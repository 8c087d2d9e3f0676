/*
 * Carries out the two backups. BasicBackupTarget resolves a chosen path against the disk without
 * regard to case, and BasicBackup copies the save there unless both name one file. FullBackup
 * copies the main file and whichever companions it finds into a FolderInProgress. It then renames
 * that folder to the first number free in the program folder, recording what was written, what was
 * missing and the folder's final path.
 */
#include "backup.h"

#include "backupnames.h"
#include "errors.h"
#include "filewriter.h"
#include "fsutil.h"

#include <optional>
#include <system_error>

namespace velk {

namespace {

bool isFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// The folder as it is on disk: each part as spelled when it exists so, else its spelling in
// another letter case; nothing when a part does not exist at all.
std::optional<std::filesystem::path> folderNoCase(const std::filesystem::path& folder) {
    std::filesystem::path found;
    for (const std::filesystem::path& part : folder) {
        std::filesystem::path next = found / part;
        if (!isFolder(next)) {
            // An empty found (a relative folder) is looked up in the current folder. The exact
            // spelling is tried first and another case only when it is missing: for saves/Slot
            // where only SAVES exists, found becomes SAVES and SAVES/Slot is tried next.
            const auto other = findFileNoCase(found.empty() ? "." : found, part.string());
            if (!other || !isFolder(*other)) {
                return std::nullopt;
            }
            next = found / other->filename();
        }
        found = std::move(next);
    }
    return found;
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    // An error, such as a target that does not exist yet, counts as two different files.
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

std::filesystem::path BasicBackupTarget(const std::filesystem::path& chosen) {
    const std::optional<std::filesystem::path> folder = folderNoCase(chosen.parent_path());
    if (!folder) {
        throw FileWriteError(chosen, FileProblem::Missing);
    }
    return pathNoCase(*folder, UpperCaseName(chosen.filename().string()));
}

BasicBackupOutcome BasicBackup(const std::filesystem::path& savePath,
                               const std::filesystem::path& target, const CopyProgress& progress) {
    // Checked before copying so the save is never replaced by a copy of itself.
    if (sameFile(savePath, target)) {
        return BasicBackupOutcome::TargetIsSource;
    }
    CopyWholeFile(savePath, target, progress);
    return BasicBackupOutcome::Copied;
}

namespace {

// The first number that names no entry of the program folder.
unsigned firstFreeNumber(const std::filesystem::path& programFolder, unsigned from) {
    for (unsigned number = from;; ++number) {
        std::error_code error;
        // symlink_status does not follow links, so a dangling link named 5 still takes 5, while an
        // entry that cannot be examined counts as free.
        if (!std::filesystem::exists(
                std::filesystem::symlink_status(programFolder / std::to_string(number), error))) {
            return number;
        }
    }
}

// The first free number, taken by the complete folder in one rename.
std::filesystem::path putInPlace(FolderInProgress& folder,
                                 const std::filesystem::path& programFolder) {
    // When putInPlaceAs does not succeed, the search resumes above the number just tried, so each
    // attempt takes a higher number; the loop ends only when one succeeds.
    for (unsigned number = firstFreeNumber(programFolder, 1);;
         number = firstFreeNumber(programFolder, number + 1)) {
        if (folder.putInPlaceAs(std::to_string(number))) {
            return programFolder / std::to_string(number);
        }
    }
}

} // namespace

FullBackupCopies FullBackup(const std::filesystem::path& savePath,
                            const std::filesystem::path& programFolder,
                            const std::array<std::string, 3>& names, const CopyProgress& progress) {
    FolderInProgress folder(programFolder);
    FullBackupCopies copies;
    // The hidden folder is the editor's own business: a failure names the folder being made.
    const std::filesystem::path numbered =
        programFolder / std::to_string(firstFreeNumber(programFolder, 1));
    const auto copy = [&](const std::filesystem::path& source, const std::string& name) {
        try {
            // ByCaller keeps CopyWholeFile from flushing the folder after each file.
            CopyWholeFile(source, folder.path() / name, progress, FolderFlush::ByCaller);
        } catch (const FileWriteError& e) {
            throw FileWriteError(numbered / name, e.problem());
        }
        copies.written.push_back(name);
    };
    copy(savePath, names[0]);
    const std::filesystem::path saveFolder = savePath.parent_path();
    const std::array<std::string, 2> companions = CompanionNames(savePath.filename().string());
    for (std::size_t i = 0; i < companions.size(); ++i) {
        const std::optional<std::filesystem::path> companion =
            findFileNoCase(saveFolder.empty() ? "." : saveFolder, companions[i]);
        if (!companion) {
            copies.missing.push_back(saveFolder / companions[i]);
        } else if (!sameFile(*companion, savePath)) {
            copy(*companion, names[i + 1]);
        }
    }
    copies.folder = putInPlace(folder, programFolder);
    return copies;
}

} // namespace velk
