#pragma once
// The open save as the editor holds it: which save and officer the window shows, the bytes last
// read or written of the save and its common file, whether edits wait for Apply, what the last
// Apply of this run replaced (for undo), which saves have had their safety copies, and the changes
// on disk already asked about. Every command that reads or writes the shown files goes through
// it, so the window holds no copy of any of this.
#include "changenotices.h"
#include "commonfile.h"
#include "errors.h"
#include "generalfields.h"
#include "officer.h"
#include "rebase.h"
#include "replacetogether.h"
#include "restore.h"
#include "shownsave.h"
#include "writeplan.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

namespace velk {

// A file of the last Apply that no longer holds what the Apply wrote: undo leaves every file.
class ChangedSinceApply : public FileOpenError {
public:
    explicit ChangedSinceApply(const std::filesystem::path& file)
        : FileOpenError(file, FileProblem::Changed) {}
};

// What a load shows: the general fields, and the officer's record when one was asked for.
struct LoadedSave {
    GeneralFields general;
    std::optional<OfficerFields> officer;
};

class SaveSession {
public:
    explicit SaveSession(std::filesystem::path programFolder = {});

    void setProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
    const std::filesystem::path& programFolder() const { return programFolder_; }

    const ShownSave& shown() const { return shown_; }
    bool loaded() const { return !shown_.empty(); }
    bool editsPending() const { return editsPending_; }
    void setEditsPending(bool pending) { editsPending_ = pending; }

    // ---- loading ----
    // The save at `path` read in one step, shown with `folder`; `officer` < 0 reads no record.
    // Throws FileOpenError naming the file; nothing changes then. Another save forgets the undo.
    LoadedSave open(const std::filesystem::path& path, const std::filesystem::path& folder,
                    int officer);
    // The shown save again, for `officer`.
    LoadedSave reload(int officer) { return open(shown_.savePath, shown_.folder, officer); }
    // The shown save as the editor last read or wrote it, for `officer`, shown once more without
    // reading the file: a command that has just read it shows it again. Forgets what was pending.
    LoadedSave loadAgain(int officer);
    // The officer whose record the fields show now.
    void showOfficer(int officer) { shown_.officer = officer; }
    // The officer a reload keeps: the one on screen, or the first when none is shown yet.
    int officerToKeep() const { return shown_.officer < 0 ? 0 : shown_.officer; }
    // The common file of the shown folder: nothing when there is none (then none is shown).
    // Throws FileOpenError naming the file when it cannot be read; none is shown then either.
    std::optional<CommonFlags> readCommonFile();

    // Replacements a process that ended had begun, finished or abandoned, at start and before
    // every command that replaces files: what the user must hear of.
    std::vector<FinishedReplacement> finishInterruptedReplacements() const;

    // The save and its common file read again after the game wrote them, with the edits on
    // screen kept over them (`screen`); the edits stay pending and nothing is written. Throws
    // FileOpenError naming the file; nothing changes then.
    RebasedEdits keepEditsOverDisk(const ApplyValues& screen);
    // The fields the game changed too, until the next load or store.
    const std::vector<std::string>& conflicts() const { return conflicts_; }
    // The changes of `plan` to those fields, which Apply asks about before it writes.
    std::vector<const FieldChange*> conflictsIn(const WritePlan& plan) const;

    // ---- Apply ----
    WritePlan planApply(const ApplyValues& values) const;
    // Throws FileOpenError (FileProblem::Changed) naming the first file of the plan that no
    // longer holds what the editor last read or wrote of it.
    void requireUnchanged(const WritePlan& plan) const;
    // The same for the change list, which looks on every edit: a file the kernel noticed
    // nothing of since it was last read or compared is not read again.
    void requireUnchangedUnlessQuiet(const WritePlan& plan);
    // The save and its common file kept in the safety folder before the run's first Apply to
    // the save. Throws FileOpenError when they cannot be kept: nothing may be written then.
    void keepSafetyCopiesBeforeApply();
    // The plan's files, or its common file alone, replaced together; remembered for undo.
    // Throws FileOpenError naming the file; nothing is replaced then.
    void store(const WritePlan& plan, bool withSave);

    // ---- undo ----
    struct AppliedFile {
        std::filesystem::path path;
        std::vector<std::uint8_t> before;  // what the file held
        std::vector<std::uint8_t> written; // what the Apply put there
    };
    bool canUndo() const { return !lastApply_.empty(); }
    const std::vector<AppliedFile>& lastApply() const { return lastApply_; }
    // The files of the last Apply put back, all or none, only while each still holds what the
    // Apply wrote. Throws ChangedSinceApply for a file that changed since, else FileOpenError
    // naming the file that failed and why; nothing is put back then. The caller reloads the
    // shown save after it.
    void undoLastApply();

    // ---- restore ----
    RestorePlan planRestore(const std::filesystem::path& chosen) const;
    // Reads every source and target of the plan, each target the save or common file still
    // holding what the editor last read or wrote of it. Throws FileOpenError naming the file
    // (FileProblem::Changed for a target changed since); nothing is written.
    std::vector<RestoreContent> readRestore(const RestorePlan& plan) const;
    // The files a restore replaces that are there now: they are kept as safety copies first.
    static std::vector<std::filesystem::path>
    TargetsInPlace(const std::vector<RestoreContent>& contents);
    // Throws FileOpenError when a copy cannot be made.
    void keepSafetyCopies(const std::vector<std::filesystem::path>& files) const;
    // The files replaced together. Throws FileOpenError; nothing is replaced then.
    void restore(const std::vector<RestoreContent>& contents);

    // ---- changes on disk ----
    // The first shown file whose content on disk is neither what the editor last read or wrote
    // nor the content last asked about while it knew what it knows now; that content counts as
    // asked about from then on. A file back to what the editor knows forgets what was asked, so
    // a change from there is new; one that cannot be read now is looked at again later.
    std::optional<std::filesystem::path> takeChangeOnDisk();

private:
    struct AskedChange {
        std::filesystem::path file;
        std::vector<std::uint8_t> known; // what the editor knew of it when it asked
        std::vector<std::uint8_t> asked; // the content it asked about
    };
    // `look` at the shown save and, when the plan writes it, the common file, with what the
    // editor knows of each.
    template <class Look> void lookAtKnownFiles(const WritePlan& plan, Look look) const;

    std::filesystem::path programFolder_;
    ShownSave shown_;
    bool editsPending_ = false;
    std::vector<std::string> conflicts_;
    std::vector<AppliedFile> lastApply_;
    std::set<std::filesystem::path> safetyCopied_;
    std::vector<AskedChange> asked_;
    ChangeNotices notices_; // of the shown files, watched before each read of them
    // Planning keeps what the last plan found for the parts of the screen an edit left alone;
    // it changes nothing the session shows.
    mutable WritePlanner planner_;
};

} // namespace velk
