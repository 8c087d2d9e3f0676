// Loading a save into the window: the general fields, the stage, the officer on screen, the meter
// and the common file. Loading never writes and always ends with no edit pending.
#include "velkU.h"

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
constexpr int kLastGeneralEdit = 18;
constexpr int kMeterLeftEdge = 28; // the left bar's place inside its group box

// Checks one option of a group, or none of them. Checking goes through the group, so that the
// option chosen before lets go; only clearing needs the group's exclusiveness suspended.
void setRadioChecked(QRadioButton* option, bool checked) {
    if (checked) {
        option->setChecked(true);
        return;
    }
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(exclusive);
}

QColor meterLabelColour(MeterLabelColour colour) {
    switch (colour) {
    case MeterLabelColour::Purple:
        return QColor(128, 0, 128);
    case MeterLabelColour::Blue:
        return QColor(0, 0, 255);
    case MeterLabelColour::Red:
        break;
    }
    return QColor(255, 0, 0);
}

} // namespace

// Every edit passes here, so the change list follows the edits as they are typed; inside a
// command it waits for the command's end.
void TForm1::SetApplyPending(bool on) {
    button(1)->setEnabled(on);
    toolButton(4)->setEnabled(on);
    if (commandDepth_ == 0) {
        refreshChanges();
    }
}

bool TForm1::applyPending() const {
    return button(1)->isEnabled();
}

void TForm1::markEdited(QLineEdit* field, bool edited) {
    setEnabledTextColour(field, QPalette::Text, edited ? Qt::red : Qt::black);
}

void TForm1::enableEditing() {
    for (const char* name :
         {"TabSheet1", "TabSheet2", "CheckBox2", "CheckBox3", "CheckBox4", "RadioButton1",
          "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5", "RadioButton6",
          "RadioButton7", "BitBtn1", "BitBtn2", "GroupBox1", "GroupBox2", "Edit32"}) {
        control(QString::fromLatin1(name))->setEnabled(true);
    }
    setRadioChecked(radio(6), false);
    setRadioChecked(radio(7), false);
    for (const char* name : {"Button8", "Button9", "F2", "N4", "N5", "ToolButton2", "ToolButton7",
                             "ToolButton8", "Button2", "Button4", "Button6", "Button7"}) {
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
    return loadSaveFrom(shown_.savePath, shown_.folder);
}

// The general fields and the officer on screen are read in one step of the file, so that the
// fields on screen always come from one content of one save; a file that cannot be opened
// changes nothing on screen.
bool TForm1::loadSaveFrom(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const Command command(*this);
    // The first open loads before any officer is chosen; its second load shows officer 0.
    const int officer = combo(1)->currentIndex();
    GeneralFields general;
    OfficerFields officerFields;
    std::vector<std::uint8_t> content;
    try {
        FileAccess save(path);
        general = ReadGeneralFields(save.bytes());
        if (officer >= 0) {
            officerFields = velk::ReadOfficerRecord(save.bytes(), officer);
        }
        content = save.bytes();
        save.close();
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    if (shown_.savePath != path) {
        lastApply_.clear(); // its undo belongs to the save it wrote
    }
    shown_.savePath = path;
    shown_.folder = folder;
    shown_.saveContent = std::move(content);
    shown_.officer = -1;
    showSaveNames();

    for (int n = 1; n <= kLastGeneralEdit; ++n) {
        markEdited(edit(n), false);
    }
    {
        const Silence silence(*this);
        enableEditing();
        enableManual();
    }
    setFieldText(1, fromStd(general.money));
    for (std::size_t i = 0; i < general.items.size(); ++i) {
        setFieldText(2 + static_cast<int>(i), fromStd(general.items[i]));
    }
    setFieldText(32, fromStd(general.unitsAllowed));
    meterValue_ = general.meter.empty() ? 0 : std::stoi(general.meter);
    RefreshMeter();
    if (general.stage) {
        showStage(*general.stage);
    }
    if (officer >= 0) {
        ReadOfficerRecord(officer, officerFields);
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
        const SaveHeaderTexts header = ReadSaveHeader(shown_.savePath);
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
    const Silence silence(*this);
    const bool firstOfficer = officerIndex == 0;
    setRadioChecked(firstOfficer ? radio(5) : radio(3), true);
    radio(3)->setEnabled(!firstOfficer);
    radio(4)->setEnabled(!firstOfficer);
    shown_.officer = officerIndex;
    swapChosen_ = false;
    for (int v = 0; v < kOfficerValueCount; ++v) {
        markEdited(edit(OfficerValueEdit(static_cast<OfficerValue>(v))), false);
    }
    control(QStringLiteral("GroupBox4"))->setEnabled(true);
    showOfficerFields(fields);
    if (!firstOfficer && fields.swapTarget >= kFirstFaceOnlyId) {
        setRadioChecked(radio(4), true);
        radio(3)->setEnabled(false);
        radio(5)->setEnabled(false);
    }
    SetApplyPending(false);
}

void TForm1::showOfficerFields(const OfficerFields& fields) {
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        setFieldText(OfficerValueEdit(value), fromStd(fields[value]));
    }
    combo(2)->setCurrentIndex(fields.unitClass);
    combo(3)->setCurrentIndex(fields.weapon);
    combo(4)->setCurrentIndex(fields.armour);
    combo(5)->setCurrentIndex(fields.accessory);
    combo(6)->setCurrentIndex(fields.swapTarget);
    setRadioChecked(radio(1), fields.alive.value_or(false));
    setRadioChecked(radio(2), fields.alive.has_value() && !*fields.alive);
}

void TForm1::RefreshMeter() {
    const MeterLayout layout = MeterLayoutFor(meterValue_);
    label(43)->setText(QString::number(meterValue_));
    setEnabledTextColour(label(43), QPalette::WindowText, meterLabelColour(layout.label));

    // A stored value above 100 makes the left bar longer than the meter: it is drawn up to the
    // meter's end, and the right bar has no width. A bar is never hidden, since a hidden bar
    // would lose the mouse it holds during a drag.
    BarImage* left = control<BarImage>(QStringLiteral("Image1"));
    BarImage* right = control<BarImage>(QStringLiteral("Image2"));
    left->setGeometry(kMeterLeftEdge, left->y(), std::clamp(layout.leftWidth, 0, kMeterWidth),
                      left->height());
    left->showPicture(layout.left);
    right->setGeometry(kMeterLeftEdge + std::clamp(layout.rightOffset, 0, kMeterWidth), right->y(),
                       std::max(layout.rightWidth, 0), right->height());
    right->showPicture(layout.right);
}

// The common file of the folder on screen. What the ending controls show is remembered with the
// file it came from; a file that is missing or cannot be read leaves them showing nothing to
// write.
bool TForm1::ReadCommonFlags() {
    const Command command(*this);
    const std::optional<std::filesystem::path> path =
        shown_.folder.empty() ? std::nullopt : findFileNoCase(shown_.folder, kCommonFileName);
    const Silence silence(*this);
    shown_.commonFile.clear();
    if (!path) {
        dialogs_.message(Dialogs::Kind::Error,
                         QStringLiteral("현재 폴더에서 보물도감 파일을 찾을 수 없습니다"),
                         Dialogs::Buttons::Ok);
        SetApplyPending(false);
        return true;
    }
    setRadioChecked(radio(6), false);
    setRadioChecked(radio(7), false);
    CommonFlags flags;
    try {
        FileAccess file(*path);
        flags = velk::ReadCommonFlags(file.bytes());
        shown_.commonContent = file.bytes();
        file.close();
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        check(2 + i)->setChecked(flags.endings[static_cast<std::size_t>(i)]);
    }
    setRadioChecked(radio(7), flags.catalogueComplete);
    shown_.commonFile = *path;
    SetApplyPending(false);
    return true;
}

// The name field, the folder field and the slot panel name the save on screen.
void TForm1::showSaveNames() {
    edit(33)->setText(fromStd(shown_.fileName()).toUpper());
    edit(41)->setText(fromPath(shown_.folder));
    const std::optional<int> slot = shown_.slot();
    statusBar(2)->setPanelText(0, slot ? fromStd(SlotText(*slot)) : QString());
}

// The names and the roster show the save and officer on screen, previous and next follow it, the
// backups copy it (and restore and the change list work on it), and the ending controls are enabled
// only when they show the common file of the folder on screen, which Apply writes.
void TForm1::showProvenance() {
    const bool loaded = button(2)->isEnabled();
    showSaveNames();
    {
        const Silence silence(*this);
        combo(1)->setCurrentIndex(shown_.officer);
    }
    for (const char* name : {"N4", "ToolButton7"}) {
        setAvailable(named(QString::fromLatin1(name)), loaded && shown_.officer > 0);
    }
    for (const char* name : {"N5", "ToolButton8"}) {
        setAvailable(named(QString::fromLatin1(name)),
                     loaded && shown_.officer < save::kOfficerCount - 1);
    }
    for (const char* name : {"Button5", "Button12", "ToolButton3", "B1", "N2", "N3", "S1", "N10",
                             "R1", "D1", "M1", "T1"}) {
        setAvailable(named(QString::fromLatin1(name)), !shown_.empty());
    }
    const bool common = shown_.commonFileIsInFolder();
    const std::array<QAbstractButton*, 5> controls = {check(2), check(3), check(4), radio(6),
                                                      radio(7)};
    for (QAbstractButton* c : controls) {
        c->setEnabled(common);
    }
    setAvailable(named(QStringLiteral("U1")), !lastApply_.empty());
    watchShownFiles();
    refreshChanges();
}

} // namespace velk::ui
