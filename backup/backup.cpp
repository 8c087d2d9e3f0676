#include "backup.h"

#include "backupnames.h"
#include "errors.h"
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
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

std::filesystem::path BasicBackupTarget(const std::filesystem::path& chosen) {
    const std::optional<std::filesystem::path> folder = folderNoCase(chosen.parent_path());
    if (!folder) {
        throw FileWriteError(chosen);
    }
    return pathNoCase(*folder, UpperCaseName(chosen.filename().string()));
}

BasicBackupOutcome BasicBackup(const std::filesystem::path& savePath,
                               const std::filesystem::path& target, const CopyProgress& progress) {
    if (sameFile(savePath, target)) {
        return BasicBackupOutcome::TargetIsSource;
    }
    CopyWholeFile(savePath, target, progress);
    return BasicBackupOutcome::Copied;
}

std::filesystem::path MakeBackupFolder(const std::filesystem::path& programFolder) {
    for (unsigned number = 1;; ++number) {
        const std::filesystem::path folder = programFolder / std::to_string(number);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) {
            continue;
        }
        if (std::filesystem::create_directory(folder, error)) {
            return folder;
        }
        // Taken between the look and the creation: the next number is tried.
        if (error && error != std::errc::file_exists) {
            throw FileOpenError(folder, "Cannot create folder " + folder.string());
        }
    }
}

FullBackupCopies FullBackup(const std::filesystem::path& savePath,
                            const std::filesystem::path& folder,
                            const std::array<std::string, 3>& names, const CopyProgress& progress) {
    FullBackupCopies copies;
    const auto copy = [&](const std::filesystem::path& source, const std::string& name) {
        CopyWholeFile(source, folder / name, progress);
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
    return copies;
}

} // namespace velk
