#include "session.h"

#include "errors.h"
#include "fileaccess.h"
#include "fsutil.h"
#include "names.h"
#include "safetycopy.h"

#include <algorithm>
#include <ctime>

namespace velk {

namespace {

// Safety copies are named by the local time, as the user reads the clock.
Timestamp localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// In one step of the file, which the editor holds for the length of the read.
std::vector<std::uint8_t> readWhole(const std::filesystem::path& path) {
    FileAccess file(path);
    std::vector<std::uint8_t> content = file.bytes();
    file.close();
    return content;
}

} // namespace

SaveSession::SaveSession(std::filesystem::path programFolder)
    : programFolder_(std::move(programFolder)) {}

// The general fields and the officer come from one content of one save, read in one step of
// the file.
LoadedSave SaveSession::open(const std::filesystem::path& path, const std::filesystem::path& folder,
                             int officer) {
    notices_.watch(path);
    std::vector<std::uint8_t> content = readWhole(path);
    if (shown_.savePath != path) {
        lastApply_.clear(); // its undo belongs to the save it wrote
    }
    shown_.savePath = path;
    shown_.folder = folder;
    shown_.saveContent = std::move(content);
    return loadAgain(officer);
}

LoadedSave SaveSession::loadAgain(int officer) {
    LoadedSave loaded;
    loaded.general = ReadGeneralFields(shown_.saveContent);
    if (officer >= 0) {
        loaded.officer = ReadOfficerRecord(shown_.saveContent, officer);
    }
    shown_.officer = -1;
    editsPending_ = false;
    conflicts_.clear();
    return loaded;
}

// What the ending controls show is remembered with the file it came from.
std::optional<CommonFlags> SaveSession::readCommonFile() {
    const std::optional<std::filesystem::path> path =
        shown_.folder.empty() ? std::nullopt : findFileNoCase(shown_.folder, kCommonFileName);
    shown_.commonFile.clear();
    if (!path) {
        return std::nullopt;
    }
    CommonFlags flags;
    notices_.watch(*path);
    {
        FileAccess file(*path);
        flags = ReadCommonFlags(file.bytes());
        shown_.commonContent = file.bytes();
        file.close();
    }
    shown_.commonFile = *path;
    return flags;
}

// Both files are read before anything changes, so that a failure leaves the session as it was.
RebasedEdits SaveSession::keepEditsOverDisk(const ApplyValues& screen) {
    notices_.watch(shown_.savePath);
    std::vector<std::uint8_t> save = readWhole(shown_.savePath);
    const bool withCommon = shown_.commonFileIsInFolder();
    if (withCommon) {
        notices_.watch(shown_.commonFile);
    }
    std::vector<std::uint8_t> common =
        withCommon ? readWhole(shown_.commonFile) : shown_.commonContent;
    RebasedEdits edits = RebaseEdits(
        screen, shown_.officer, {shown_.saveContent, save},
        withCommon ? std::optional<FileVersions>({shown_.commonContent, common}) : std::nullopt);
    shown_.saveContent = std::move(save);
    shown_.commonContent = std::move(common);
    conflicts_ = edits.conflicts;
    editsPending_ = true;
    return edits;
}

std::vector<const FieldChange*> SaveSession::conflictsIn(const WritePlan& plan) const {
    std::vector<const FieldChange*> found;
    for (const FilePlan& file : plan.files) {
        for (const FieldChange& change : file.changes) {
            if (std::ranges::find(conflicts_, change.label) != conflicts_.end()) {
                found.push_back(&change);
            }
        }
    }
    return found;
}

WritePlan SaveSession::planApply(const ApplyValues& values) const {
    ApplyInputs in;
    in.savePath = shown_.savePath;
    in.officer = shown_.officer;
    in.general = values.general;
    in.officerFields = values.officer;
    in.saveContent = shown_.saveContent;
    if (shown_.commonFileIsInFolder()) {
        in.common = ApplyInputs::Common{shown_.commonFile, values.endings, values.catalogue,
                                        shown_.commonContent};
    }
    return planner_.plan(in);
}

std::vector<FinishedReplacement> SaveSession::finishInterruptedReplacements() const {
    if (programFolder_.empty()) {
        return {};
    }
    return FinishInterruptedReplacements(programFolder_);
}

template <class Look> void SaveSession::lookAtKnownFiles(const WritePlan& plan, Look look) const {
    if (!shown_.empty()) {
        look(shown_.savePath, shown_.saveContent);
    }
    if (plan.file(shown_.commonFile) != nullptr) {
        look(shown_.commonFile, shown_.commonContent);
    }
}

// A game saved in the meantime is never overwritten from a stale screen.
void SaveSession::requireUnchanged(const WritePlan& plan) const {
    lookAtKnownFiles(plan, RequireUnchanged);
}

// A file read here and found as the editor knows it stays watched, so that the next look reads
// it only after a change was noticed; one found changed is read again on every look.
void SaveSession::requireUnchangedUnlessQuiet(const WritePlan& plan) {
    const auto look = [this](const std::filesystem::path& file,
                             const std::vector<std::uint8_t>& known) {
        if (notices_.quietSince(file)) {
            return;
        }
        notices_.watch(file);
        try {
            RequireUnchanged(file, known);
        } catch (const FileOpenError&) {
            notices_.forget(file);
            throw;
        }
    };
    lookAtKnownFiles(plan, look);
}

void SaveSession::keepSafetyCopiesBeforeApply() {
    if (shown_.empty() || safetyCopied_.contains(shown_.savePath)) {
        return;
    }
    std::vector<std::filesystem::path> files{shown_.savePath};
    if (shown_.commonFileIsInFolder()) {
        files.push_back(shown_.commonFile);
    }
    keepSafetyCopies(files);
    safetyCopied_.insert(shown_.savePath);
}

void SaveSession::store(const WritePlan& plan, bool withSave) {
    std::vector<FilePlan> files;
    std::vector<std::vector<std::uint8_t>*> known;
    for (const FilePlan& file : plan.files) {
        const bool isCommon = file.path == shown_.commonFile;
        if (isCommon || withSave) {
            files.push_back(file);
            known.push_back(isCommon ? &shown_.commonContent : &shown_.saveContent);
        }
    }
    std::vector<AppliedFile> applied;
    for (std::size_t i = 0; i < files.size(); ++i) {
        applied.push_back({files[i].path, *known[i], {}});
    }
    StorePlan(files, known, programFolder_);
    conflicts_.clear(); // the user has answered for them
    for (std::size_t i = 0; i < files.size(); ++i) {
        applied[i].written = *known[i];
    }
    lastApply_ = std::move(applied);
}

void SaveSession::undoLastApply() {
    std::vector<NewContent> files;
    for (const AppliedFile& file : lastApply_) {
        if (ReadFileBytes(file.path, kGameFileCap) != file.written) {
            throw ChangedSinceApply(file.path);
        }
        files.push_back({file.path, file.before, file.written});
    }
    ReplaceTogether(files, programFolder_, ReplacingCommand::Undo);
    lastApply_.clear();
}

RestorePlan SaveSession::planRestore(const std::filesystem::path& chosen) const {
    return PlanRestore(programFolder_, chosen, shown_.savePath,
                       shown_.commonFileIsInFolder() ? shown_.commonFile : std::filesystem::path());
}

// A save or common file the game, or another program, wrote since the editor read it is never
// replaced from a backup chosen before.
std::vector<RestoreContent> SaveSession::readRestore(const RestorePlan& plan) const {
    std::vector<RestoreContent> contents = ReadRestore(plan);
    for (const RestoreContent& content : contents) {
        const RestoreTarget target = content.step.replaces;
        if (target != RestoreTarget::Companion &&
            content.current !=
                (target == RestoreTarget::Save ? shown_.saveContent : shown_.commonContent)) {
            throw FileOpenError(content.step.target,
                                "Cannot replace file " + content.step.target.string(),
                                FileProblem::Changed);
        }
    }
    return contents;
}

std::vector<std::filesystem::path>
SaveSession::TargetsInPlace(const std::vector<RestoreContent>& contents) {
    std::vector<std::filesystem::path> targets;
    for (const RestoreContent& content : contents) {
        if (content.current) {
            targets.push_back(content.step.target);
        }
    }
    return targets;
}

void SaveSession::keepSafetyCopies(const std::vector<std::filesystem::path>& files) const {
    MakeSafetyCopies(programFolder_, files, localTimeNow());
}

void SaveSession::restore(const std::vector<RestoreContent>& contents) {
    std::vector<NewContent> files;
    for (const RestoreContent& content : contents) {
        files.push_back({content.step.target, content.restored,
                         content.current.value_or(std::vector<std::uint8_t>())});
    }
    ReplaceTogether(files, programFolder_, ReplacingCommand::Restore);
    lastApply_.clear(); // the files no longer hold what that Apply wrote
}

// The editor's own writes never count, nor does a rewrite of the same bytes, and one change is
// asked about once.
std::optional<std::filesystem::path> SaveSession::takeChangeOnDisk() {
    const std::pair<const std::filesystem::path*, const std::vector<std::uint8_t>*> shown[] = {
        {&shown_.savePath, &shown_.saveContent}, {&shown_.commonFile, &shown_.commonContent}};
    for (const auto& [file, known] : shown) {
        if (file->empty()) {
            continue;
        }
        std::vector<std::uint8_t> now;
        try {
            now = ReadFileBytes(*file, kGameFileCap);
        } catch (const FileOpenError&) {
            continue; // removed for a moment, or replaced by something that is no save
        }
        const auto asked = std::ranges::find(asked_, *file, &AskedChange::file);
        const bool askedBefore = asked != asked_.end();
        if (askedBefore && asked->known == *known && asked->asked == now) {
            continue;
        }
        if (askedBefore) {
            asked_.erase(asked);
        }
        if (now != *known) {
            asked_.push_back({*file, *known, std::move(now)});
            return *file;
        }
    }
    return std::nullopt;
}

} // namespace velk
