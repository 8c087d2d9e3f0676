#pragma once
// Apply and its companions: the write plan of the values on screen, Apply with its checks and
// questions, cancelling the edits and reloading the save.
#include "changerows.h"
#include "editor.h"
#include "saveloader.h"

namespace velk {
class FileOpenError;
}

namespace velk::ui {

class ApplyController {
public:
    // Refused: an empty field, or No to the limit question. Failed: a file could not be opened
    // or a text converted; the command that ran Apply stops there.
    enum class Outcome { Written, Refused, Failed };

    ApplyController(const Editor& editor, SaveLoader& loader) : e_(editor), loader_(loader) {}

    // What Apply would write now, from the values on screen: the change list shows it, Apply
    // executes it.
    WritePlan writePlan() const;
    // What the change list shows of what Apply would do now: nothing while Apply is off, the
    // refusal alone while a file it checks first changed on disk, else the write plan.
    ChangeRows changesApplyWouldMake() const;
    Outcome apply();
    void cancelEdits();
    void reload();

private:
    bool filesStillAsShown(const WritePlan& plan);           // false: reported, nothing written
    bool storePlanned(const WritePlan& plan, bool withSave); // false: reported, nothing written
    bool keepSafetyCopiesBeforeApply();             // once per save and run; false: reported
    bool overwriteConflicts(const WritePlan& plan); // false: the user keeps the game's values
    void reportApplyFailure(const FileOpenError& error);
    QString changedSinceShown(const std::filesystem::path& file) const; // names what changed
    void reportChangedOnDisk(const std::filesystem::path& file);
    void refuseUnstorable(const WritePlan& plan); // a value its bytes cannot hold: named
    void markWritten();

    const Editor& e_;
    SaveLoader& loader_;
};

} // namespace velk::ui
