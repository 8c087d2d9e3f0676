// Loading a save into the window: the general fields, the stage, the officer on screen, the meter
// and the common file. Loading never writes and always ends with no edit pending.
#include "velkU.h"

#include "endingsbox.h"
#include "itemspage.h"
#include "officerpage.h"

#include "textedge.h"

#include "artwork.h"
#include "barimage.h"
#include "codelists.h"
#include "commonfile.h"
#include "editU.h"
#include "errors.h"
#include "fsutil.h"
#include "meter.h"
#include "names.h"
#include "officer.h"
#include "savelayout.h"
#include "statusline.h"
#include "textcolour.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace velk::ui {

namespace {

constexpr int kSectionCount = 61;
} // namespace

// Every edit passes here, so the change list follows the edits as they are typed; inside a
// command it waits for the command's end.
void TForm1::SetApplyPending(bool on) {
    session_.setEditsPending(on);
    button(1)->setEnabled(on);
    toolButton(4)->setEnabled(on);
    if (commandDepth_ == 0) {
        refreshChanges();
    }
}

void TForm1::enableEditing() {
    itemsPage_->enableEditing();
    officerPage_->enableEditing();
    endingsBox_->setAvailable(true);
    endingsBox_->clearCatalogue();
    for (const char* name : {"Button8", "Button9", "F2", "N4", "N5", "ToolButton2", "ToolButton7",
                             "ToolButton8", "Button2"}) {
        setAvailable(named(QString::fromLatin1(name)), true);
    }
    pageControl()->setTabEnabled(0, true);
    pageControl()->setTabEnabled(1, true);
}

void TForm1::enableManual() {
    if (!manualFileExists()) {
        return;
    }
    for (const char* name : {"TabSheet5", "ListBox1", "RichEdit2"}) {
        control(QString::fromLatin1(name))->setEnabled(true);
    }
    pageControl()->setTabEnabled(2, true);
    for (const char* name : {"N7", "N8", "N9", "XTT1", "E2", "ToolButton9", "ToolButton10",
                             "ToolButton12", "ToolButton19", "ToolButton21"}) {
        setAvailable(named(QString::fromLatin1(name)), true);
    }
}

// Previous stays off at the first section and next at the last.
void TForm1::applySectionBounds(int section) {
    if (!manualFileExists()) {
        return;
    }
    for (const char* name : {"N9", "ToolButton12"}) {
        setAvailable(named(QString::fromLatin1(name)), section > 0);
    }
    for (const char* name : {"N8", "ToolButton19"}) {
        setAvailable(named(QString::fromLatin1(name)), section < kSectionCount - 1);
    }
}

bool TForm1::LoadSave() {
    return loadSaveFrom(shown().savePath, shown().folder);
}

// A file that cannot be opened changes nothing on screen.
bool TForm1::loadSaveFrom(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const Command command(*this);
    // The first open loads before any officer is chosen; its second load shows officer 0.
    const int officer = officerPage_->selectedOfficer();
    LoadedSave loaded;
    try {
        loaded = session_.open(path, folder, officer);
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    const GeneralFields& general = loaded.general;
    showSaveNames();
    {
        const Silence silence(*this);
        enableEditing();
        enableManual();
    }
    itemsPage_->show(general);
    if (general.stage) {
        showStage(*general.stage);
    }
    if (loaded.officer) {
        ReadOfficerRecord(officer, *loaded.officer);
    }
    SetApplyPending(false);
    return true;
}

void TForm1::showStage(int stage) {
    const int section = stage + 2;
    {
        const Silence silence(*this);
        sectionList()->setCurrentRow(section < kSectionCount ? section : -1);
    }
    applySectionBounds(section);
    setChapterTitle(stage);
    if (manualHooks_.showManualSection) {
        manualHooks_.showManualSection(section);
    }
}

void TForm1::setChapterTitle(int stage) {
    const std::optional<ChapterTitle> chapter = ChapterTitleFor(stage);
    if (!chapter) {
        return;
    }
    statusBar(2)->setPanelText(1, fromStd(chapter->title));
    if (chapter->headerPanels) {
        statusBar(2)->setPanelText(2, fromStd(chapter->headerPanels->first));
        statusBar(2)->setPanelText(3, fromStd(chapter->headerPanels->second));
    }
}

// A header that cannot be read leaves the panels as they are, without a message.
void TForm1::ShowSaveHeader() {
    try {
        const SaveHeaderTexts header = ReadSaveHeader(shown().savePath);
        statusBar(2)->setPanelText(2, fromStd(header.first));
        statusBar(2)->setPanelText(3, fromStd(header.second));
    } catch (const FileOpenError&) {
    }
}

void TForm1::ReadOfficerRecord(int officerIndex, const OfficerFields& fields) {
    if (officerIndex == 0) {
        setAvailable(menuItem(QStringLiteral("N4")), false);
        setAvailable(toolButton(7), false);
    } else if (officerIndex == save::kOfficerCount - 1) {
        setAvailable(menuItem(QStringLiteral("N5")), false);
        setAvailable(toolButton(8), false);
    }
    session_.showOfficer(officerIndex);
    officerPage_->show(officerIndex, fields);
    SetApplyPending(false);
}

// The common file of the folder on screen. What the ending controls show is remembered with the
// file it came from; a file that is missing or cannot be read leaves them showing nothing to
// write.
bool TForm1::ReadCommonFlags() {
    const Command command(*this);
    endingsBox_->clearCatalogue();
    std::optional<CommonFlags> flags;
    try {
        flags = session_.readCommonFile();
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    if (!flags) {
        dialogs_.message(Dialogs::Kind::Error,
                         QStringLiteral("현재 폴더에서 보물도감 파일을 찾을 수 없습니다"),
                         Dialogs::Buttons::Ok);
        SetApplyPending(false);
        return true;
    }
    endingsBox_->show(*flags);
    SetApplyPending(false);
    return true;
}

// The name field, the folder field and the slot panel name the save on screen.
void TForm1::showSaveNames() {
    edit(33)->setText(fromStd(shown().fileName()).toUpper());
    edit(41)->setText(fromPath(shown().folder));
    const std::optional<int> slot = shown().slot();
    statusBar(2)->setPanelText(0, slot ? fromStd(SlotText(*slot)) : QString());
}

// The names and the roster show the save and officer on screen, previous and next follow it, the
// backups copy it (and restore and the change list work on it), and the ending controls are enabled
// only when they show the common file of the folder on screen, which Apply writes.
void TForm1::showProvenance() {
    const ShownSave& shown = session_.shown();
    const bool loaded = session_.loaded();
    showSaveNames();
    officerPage_->selectOfficer(shown.officer);
    for (const char* name : {"N4", "ToolButton7"}) {
        setAvailable(named(QString::fromLatin1(name)), loaded && shown.officer > 0);
    }
    for (const char* name : {"N5", "ToolButton8"}) {
        setAvailable(named(QString::fromLatin1(name)),
                     loaded && shown.officer < save::kOfficerCount - 1);
    }
    for (const char* name :
         {"Button5", "Button12", "ToolButton3", "B1", "N2", "N3", "S1", "N10", "R1", "D1"}) {
        setAvailable(named(QString::fromLatin1(name)), loaded);
    }
    endingsBox_->setAvailable(shown.commonFileIsInFolder());
    setAvailable(named(QStringLiteral("U1")), session_.canUndo());
    watchShownFiles();
    refreshChanges();
}

} // namespace velk::ui
