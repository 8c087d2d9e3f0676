/*
 * Puts a save from the session on screen and keeps the commands in step with it. loadFrom opens
 * the file through the session for the selected officer, and showLoaded fills the item, stage and
 * officer views. showLoadedAgain, showSaveHeader and readCommonFlags complete an open in the order
 * OpenController::finishOpening calls them, while reloadShown and reloadKeepingEdits load again
 * after the files changed. Most paths end by clearing the edits-pending flag in e_.state;
 * reloadKeepingEdits sets it last.
 */
#include "saveloader.h"

#include "endingsbox.h"
#include "errors.h"
#include "fsutil.h"
#include "itemspage.h"
#include "manualpage.h"
#include "names.h"
#include "officerpage.h"
#include "savelayout.h"
#include "statusline.h"
#include "textedge.h"
#include "windowstate.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace velk::ui {

using commands::Command;

namespace {

// These are the rows of the section list. showStage selects row stage + 2, so stage 58 reaches the
// last row (60) and stage 59 or later selects none.
constexpr int kSectionCount = 61;
// These indices must match the page order of the tab widget; OpenController keeps its own
// kOfficerTab with the same value.
constexpr int kItemsTab = 0;
constexpr int kOfficerTab = 1;
constexpr int kManualTab = 2;

} // namespace

bool SaveLoader::loadShown() {
    return loadFrom(e_.session.shown().savePath, e_.session.shown().folder);
}

bool SaveLoader::loadFrom(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const WindowState::Command command(e_.state);
    // The first open loads before any officer is chosen; its second load shows officer 0.
    const int officer = e_.officer.selectedOfficer();
    LoadedSave loaded;
    try {
        loaded = e_.session.open(path, folder, officer);
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()));
        return false;
    }
    showLoaded(officer, loaded);
    e_.state.setEditsPending(false);
    return true;
}

// After the manual was loaded the stage's section comes from it; the fields are filled again
// only where they show another officer than the one now selected, since nothing could be typed
// in between.
void SaveLoader::showLoadedAgain() {
    const WindowState::Command command(e_.state);
    const int shown = e_.session.shown().officer;
    const int officer = e_.officer.selectedOfficer();
    const LoadedSave loaded = e_.session.loadAgain(officer);
    // A different officer is shown in full; the same one gets only showOfficer and its stage.
    if (officer != shown) {
        showLoaded(officer, loaded);
    } else {
        e_.session.showOfficer(officer);
        if (loaded.general.stage) {
            showStage(*loaded.general.stage);
        }
    }
    e_.state.setEditsPending(false);
}

void SaveLoader::showLoaded(int officer, const LoadedSave& loaded) {
    e_.state.showSaveNames();
    e_.state.silently([this] {
        enableEditing();
        enableManual();
    });
    e_.items.show(loaded.general);
    if (loaded.general.stage) {
        showStage(*loaded.general.stage);
    }
    // Without an officer record, the officer page keeps what it showed.
    if (loaded.officer) {
        readOfficerRecord(officer, *loaded.officer);
    }
}

// A file that no longer has a save's length (written half way, or replaced by something else) is
// not shown: the screen stays as it was and the user is told why.
bool SaveLoader::saveKeptItsLength() {
    const std::filesystem::path& save = e_.session.shown().savePath;
    const std::optional<std::uintmax_t> length = fileLength(save);
    // A length that cannot be read passes; only a known wrong length stops the reload.
    if (length && *length != save::kFileSize) {
        e_.dialogs.message(Dialogs::Kind::Warning,
                           QStringLiteral("파일 크기가 맞지 않습니다\n\r%1\n\r"
                                          "세이브 파일이 손상되었거나 아직 쓰는 중일 수 있습니다"
                                          "\n\r\n\r다시 불러오지 않았습니다 (화면은 그대로입니다)")
                               .arg(fromPath(save)),
                           Dialogs::Buttons::Ok);
        return false;
    }
    return true;
}

void SaveLoader::reloadShown() {
    if (!saveKeptItsLength()) {
        return;
    }
    // The officer is selected first because loadFrom loads whichever officer is selected.
    e_.officer.selectOfficer(e_.session.officerToKeep());
    if (loadShown()) {
        readCommonFlags();
    }
}

// The fields the user changed show their edited mark again; the game's values fill the rest.
void SaveLoader::reloadKeepingEdits() {
    if (!saveKeptItsLength()) {
        return;
    }
    const WindowState::Command command(e_.state);
    const int officer = e_.session.shown().officer;
    RebasedEdits edits;
    try {
        edits = e_.session.keepEditsOverDisk(e_.valuesOnScreen());
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()) + QStringLiteral("\n\r\n\r다시 불러오지 않았습니다"));
        return;
    }
    showLoaded(officer, {edits.general, edits.officer});
    e_.endings.showChoices(edits.endings, edits.catalogue);
    e_.items.markEditedAmong(edits.carriedEdits);
    e_.officer.markEditedAmong(edits.carriedEdits);
    // This comes last, since readOfficerRecord inside showLoaded clears the flag.
    e_.state.setEditsPending(true);
}

void SaveLoader::readOfficerRecord(int officer, const OfficerFields& fields) {
    // These bounds only disable: officer 0 turns Previous off and officer kOfficerCount - 1 turns
    // Next off. enableEditing and OpenController::selectOfficer turn both on again.
    if (officer == 0) {
        e_.commands.set(Command::PreviousOfficer, false);
    } else if (officer == save::kOfficerCount - 1) {
        e_.commands.set(Command::NextOfficer, false);
    }
    e_.session.showOfficer(officer);
    e_.officer.show(officer, fields);
    e_.state.setEditsPending(false);
}

// The common file of the folder on screen. A file that is missing or cannot be read leaves the
// ending controls showing nothing to write.
bool SaveLoader::readCommonFlags() {
    const WindowState::Command command(e_.state);
    // The catalogue is cleared first, so a failed or missing read leaves no catalogue to write.
    e_.endings.clearCatalogue();
    std::optional<CommonFlags> flags;
    try {
        flags = e_.session.readCommonFile();
    } catch (const FileOpenError& error) {
        e_.showError(fromStd(error.what()));
        return false;
    }
    // A missing file is reported but does not count as a failure, so the open goes on; only a read
    // error returns false.
    if (!flags) {
        e_.showError(QStringLiteral("현재 폴더에서 보물도감 파일을 찾을 수 없습니다"));
        e_.state.setEditsPending(false);
        return true;
    }
    e_.endings.show(*flags);
    e_.state.setEditsPending(false);
    return true;
}

// From the bytes the load has just read: the save is not read again for its first 48 bytes.
void SaveLoader::showSaveHeader() {
    // setChapterTitle can also write panels 2 and 3; in an open this runs after showLoadedAgain,
    // so the header's texts are the ones left.
    const SaveHeaderTexts header = SaveHeaderOf(e_.session.shown().saveContent);
    e_.controls.saveLine->setPanelText(2, fromStd(header.first));
    e_.controls.saveLine->setPanelText(3, fromStd(header.second));
}

void SaveLoader::loadManualOrReport() {
    if (!manualFileExists()) {
        e_.dialogs.message(Dialogs::Kind::Information,
                           QStringLiteral("매뉴얼 파일인 VELK.MNU 파일을 찾을 수 없습니다.\n\r\n\r"
                                          "매뉴얼 기능은 작동하지 않습니다.\n\r"
                                          "매뉴얼 기능을 작동시키려면 매뉴얼 파일을 에디터가 "
                                          "있는 경로에 복사하십시오."),
                           Dialogs::Buttons::Ok);
        return;
    }
    e_.manual.loadManual();
}

bool SaveLoader::manualFileExists() const {
    return findFileNoCase(e_.session.programFolder(), kManualFileName).has_value();
}

void SaveLoader::applySectionBounds(int section) const {
    // This depends on the manual file being present. Stage 3 gives section 5, which enables both
    // commands; section 60 turns Next off.
    if (!manualFileExists()) {
        return;
    }
    e_.commands.set(Command::PreviousSection, section > 0);
    e_.commands.set(Command::NextSection, section < kSectionCount - 1);
}

void SaveLoader::showStage(int stage) {
    const int section = stage + 2;
    e_.state.silently([this, section] {
        // -1 clears the selection for a stage beyond the list.
        e_.controls.sections->setCurrentRow(section < kSectionCount ? section : -1);
    });
    applySectionBounds(section);
    setChapterTitle(stage);
    e_.manual.showStageSection(section);
}

void SaveLoader::setChapterTitle(int stage) {
    const std::optional<ChapterTitle> chapter = ChapterTitleFor(stage);
    // A stage with no chapter title leaves every panel as it was.
    if (!chapter) {
        return;
    }
    e_.controls.saveLine->setPanelText(1, fromStd(chapter->title));
    if (chapter->headerPanels) {
        e_.controls.saveLine->setPanelText(2, fromStd(chapter->headerPanels->first));
        e_.controls.saveLine->setPanelText(3, fromStd(chapter->headerPanels->second));
    }
}

void SaveLoader::enableEditing() {
    e_.items.enableEditing();
    e_.officer.enableEditing();
    e_.endings.setAvailable(true);
    e_.endings.clearCatalogue();
    e_.commands.set({Command::SearchOfficer, Command::SearchSwapTarget, Command::FindOfficer,
                     Command::PreviousOfficer, Command::NextOfficer, Command::Reload,
                     Command::CancelEdits},
                    true);
    e_.controls.pages->setTabEnabled(kItemsTab, true);
    e_.controls.pages->setTabEnabled(kOfficerTab, true);
}

void SaveLoader::enableManual() {
    if (!manualFileExists()) {
        return;
    }
    // The manual's widgets, tab and commands are enabled only when the manual file is in the
    // program folder.
    for (QWidget* w : {e_.controls.manualPage, static_cast<QWidget*>(e_.controls.sections),
                       static_cast<QWidget*>(e_.controls.manualView)}) {
        w->setEnabled(true);
    }
    e_.controls.pages->setTabEnabled(kManualTab, true);
    e_.commands.set({Command::ExportManualRich, Command::NextSection, Command::PreviousSection,
                     Command::ExportManualText, Command::EditManual},
                    true);
}

} // namespace velk::ui
