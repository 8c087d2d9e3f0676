/*
 * Turns a chosen backup into a RestorePlan, then reads every byte the plan needs before anything
 * is written. PlanRestore classifies the choice by where it lies: a numbered folder directly in
 * the program folder, a safety copy in the safety folder there, or any other single file.
 * ReadRestore reads each step's source and its target's present content into RestoreContent,
 * throwing FileOpenError at the first problem.
 */
#include "restore.h"

#include "backupnames.h"
#include "errors.h"
#include "fileaccess.h"
#include "fsutil.h"
#include "safetycopy.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace velk {

namespace {

bool sameEntry(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

bool isNumber(const std::string& name) {
    // At least one ASCII digit and nothing else: "12" passes, while "" and "1a" do not.
    return !name.empty() && std::all_of(name.begin(), name.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool sameNameNoCase(const std::string& a, const std::string& b) {
    // Names of different lengths never match; otherwise they are compared byte by byte through
    // toupper.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::toupper(x) == std::toupper(y);
    });
}

// The slot's three files from the folder, each beside the open save under its own name.
RestorePlan fromFolder(const std::filesystem::path& folder, const std::filesystem::path& save) {
    RestorePlan plan{RestoreSource::Folder, {}, {}};
    const std::string mainName = save.filename().string();
    const std::filesystem::path saveFolder = save.parent_path();
    const auto main = findFileNoCase(folder, mainName);
    // Without the main file nothing is planned, and the plan carries only the problem.
    if (!main) {
        plan.problem = "이 백업 폴더에는 " + mainName + " 파일이 없습니다\n\r" + folder.string();
        return plan;
    }
    plan.steps.push_back({*main, save, RestoreTarget::Save});
    for (const std::string& name : CompanionNames(mainName)) {
        // A companion missing from the folder gets no step, so the slot's file of that name is
        // left as it is.
        if (const auto source = findFileNoCase(folder, name)) {
            plan.steps.push_back({*source, pathNoCase(saveFolder, name), RestoreTarget::Companion});
        }
    }
    return plan;
}

} // namespace

RestorePlan PlanRestore(const std::filesystem::path& programFolder,
                        const std::filesystem::path& chosen, const std::filesystem::path& save,
                        const std::filesystem::path& common) {
    const std::filesystem::path folder = chosen.parent_path();
    // Comparing with equivalent rather than by text accepts another spelling of the program
    // folder; a path that cannot be examined counts as outside it.
    const bool inProgramFolder = sameEntry(folder.parent_path(), programFolder);
    if (inProgramFolder && isNumber(folder.filename().string())) {
        return fromFolder(folder, save);
    }
    const std::optional<SafetyCopyOf> copy = ParseSafetyCopyName(chosen.filename().string());
    // All three conditions must hold: a safety-copy name elsewhere, or another name in the safety
    // folder, falls through to a single-file restore.
    if (inProgramFolder && folder.filename() == std::string(kSafetyFolderName) && copy) {
        RestorePlan plan{RestoreSource::SafetyCopy, {}, {}};
        // The copy's original name is matched to the save first and then to the common file,
        // without regard to case.
        if (sameNameNoCase(copy->fileName, save.filename().string())) {
            plan.steps.push_back({chosen, save, RestoreTarget::Save});
        } else if (!common.empty() && sameNameNoCase(copy->fileName, common.filename().string())) {
            plan.steps.push_back({chosen, common, RestoreTarget::CommonFile});
        } else {
            plan.problem = "이 사본은 열려 있는 세이브의 파일이 아닙니다: " + copy->fileName;
        }
        return plan;
    }
    // Restoring a file onto itself gives a problem instead of a step.
    if (sameEntry(chosen, save)) {
        return {RestoreSource::Single, {}, "고른 파일이 열려 있는 세이브 파일 자신입니다"};
    }
    return {RestoreSource::Single, {{chosen, save, RestoreTarget::Save}}, {}};
}

namespace {

// What the target holds now, read only as the regular file it is.
std::optional<std::vector<std::uint8_t>> currentContent(const RestoreStep& step,
                                                        std::uintmax_t cap) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(step.target, error);
    // symlink_status examines the link itself, so a link is refused rather than followed.
    if (std::filesystem::is_symlink(status)) {
        throw FileOpenError(step.target, "Cannot replace file " + step.target.string(),
                            FileProblem::SymbolicLink);
    }
    // Only a companion may be absent; a missing save or common file is read anyway, so
    // ReadFileBytes reports it.
    if (!std::filesystem::exists(status) && step.replaces == RestoreTarget::Companion) {
        return std::nullopt;
    }
    return ReadFileBytes(step.target, cap);
}

} // namespace

std::vector<RestoreContent> ReadRestore(const RestorePlan& plan) {
    std::vector<RestoreContent> contents;
    for (const RestoreStep& step : plan.steps) {
        const bool gameFile = step.replaces != RestoreTarget::Companion;
        // The save and common file are held to the game-file cap, and companions to the copy cap.
        const std::uintmax_t cap = gameFile ? kGameFileCap : kCopiedFileCap;
        std::vector<std::uint8_t> restored = ReadFileBytes(step.source, cap);
        // An empty companion is allowed, but an empty save or common file is refused before its
        // target is read.
        if (gameFile && restored.empty()) {
            throw FileOpenError(step.source, FileProblem::Empty);
        }
        contents.push_back({step, std::move(restored), currentContent(step, cap)});
    }
    return contents;
}

} // namespace velk
