/*
 * Edits one officer: number fields through NumberFields, lists for class, equipment and swap
 * target, the alive and dead options and three swap modes. selectOfficer and show set controls
 * with silence_ raised, so nothing they set runs a handler. User changes run handlers that keep
 * the equipment rule and the swap mode rules and emit changed(), while a roster change emits
 * officerChosen instead. The tool buttons fill the stat fields from kPresets or the level-fit
 * computation, and values() reads everything back, with whether a swap was chosen.
 */
#include "officerpage.h"

#include "codelists.h"
#include "decimal.h"
#include "errors.h"
#include "layout_names.h"
#include "levelfit.h"
#include "numberfields.h"
#include "pairedradio.h"
#include "textedge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace velk::ui {

namespace {

// One field's two preset texts, set as they stand; NumberFields::setText widens a field whose text
// is longer than its typing limit.
struct PresetRow {
    int edit;
    const char* strong; // "무적": the maxima the fields' hints announce
    const char* weak;   // "허접"
};

// Edits 21 to 31: the seven stats, then weapon level and experience, then armour level and
// experience, matching the constants below.
constexpr PresetRow kPresets[] = {
    {21, "500", "10"}, {22, "255", "10"}, {23, "255", "10"}, {24, "255", "10"},
    {25, "255", "10"}, {26, "255", "10"}, {27, "255", "10"}, {28, "9", "1"},
    {29, "255", "0"},  {30, "9", "1"},    {31, "255", "0"},
};

// The level-fit inputs in the order they are converted: level, then the five abilities.
constexpr int kLevelFitInputs[] = {19, 34, 35, 36, 37, 38};
constexpr int kFirstStatEdit = 21;
constexpr int kLastStatEdit = 27;
constexpr int kWeaponLevelEdit = 28;
constexpr int kWeaponExpEdit = 29;
constexpr int kArmourLevelEdit = 30;
constexpr int kArmourExpEdit = 31;

// Casts each index from 0 to kOfficerValueCount - 1 to an OfficerValue and lists its field, the
// set NumberFields takes for this page.
std::array<int, kOfficerValueCount> officerEdits() {
    std::array<int, kOfficerValueCount> edits{};
    for (int v = 0; v < kOfficerValueCount; ++v) {
        edits[static_cast<std::size_t>(v)] = OfficerValueEdit(static_cast<OfficerValue>(v));
    }
    return edits;
}

} // namespace

OfficerPage::OfficerPage(QWidget* clientArea, layout::ControlMap& controls, QStyle* style,
                         Dialogs& dialogs, QObject* parent)
    : QObject(parent), dialogs_(dialogs) {
    using layout::Built;
    namespace name = layout::name;
    // The controls must be in the map before NumberFields and each Built lookup below read it.
    layout::BuildControls(clientArea, layout::OfficerPageRows(), controls, style);
    fields_ = new NumberFields(controls, officerEdits(), this);
    page_ = Built<QWidget>(controls, name::kOfficerPage);
    frame_ = Built<QWidget>(controls, name::kOfficerFrame);
    swapBox_ = Built<QWidget>(controls, name::kSwapBox);
    roster_ = Built<QComboBox>(controls, name::kRoster);
    unitClass_ = Built<QComboBox>(controls, name::kUnitClass);
    weapon_ = Built<QComboBox>(controls, name::kWeapon);
    armour_ = Built<QComboBox>(controls, name::kArmour);
    accessory_ = Built<QComboBox>(controls, name::kAccessory);
    swapTargets_ = Built<QComboBox>(controls, name::kSwapTargets);
    alive_ = Built<QRadioButton>(controls, name::kAlive);
    dead_ = Built<QRadioButton>(controls, name::kDead);
    faceAndCharacter_ = Built<QRadioButton>(controls, name::kSwapFaceAndCharacter);
    faceOnly_ = Built<QRadioButton>(controls, name::kSwapFaceOnly);
    characterOnly_ = Built<QRadioButton>(controls, name::kSwapCharacterOnly);
    tools_ = {Built<QWidget>(controls, name::kStrongPreset),
              Built<QWidget>(controls, name::kWeakPreset),
              Built<QWidget>(controls, name::kFitToLevel)};
    connect(fields_, &NumberFields::edited, this, &OfficerPage::changed);
    bindChoices();
    bindTools();
}

// User changes of the selection controls; a load sets them silently.
void OfficerPage::bindChoices() {
    // Wraps a member handler so it runs only while silence_ is 0; the count is read when the
    // signal arrives, not when connecting.
    const auto whenUser = [this](void (OfficerPage::*handler)()) {
        return [this, handler] {
            if (silence_ == 0) {
                (this->*handler)();
            }
        };
    };
    // A roster change asks for another officer rather than reporting an edit, so it emits
    // officerChosen, not changed().
    connect(roster_, &QComboBox::currentIndexChanged, this, [this](int officer) {
        if (silence_ == 0) {
            emit officerChosen(officer);
        }
    });
    connect(armour_, &QComboBox::currentIndexChanged, this, whenUser(&OfficerPage::armourChange));
    connect(swapTargets_, &QComboBox::currentIndexChanged, this,
            whenUser(&OfficerPage::chooseSwap));
    // All three lists run sharedChange, which reapplies the weapon's level and experience rule
    // whichever list changed, then emits changed().
    for (QComboBox* list : {unitClass_, weapon_, accessory_}) {
        connect(list, &QComboBox::currentIndexChanged, this, whenUser(&OfficerPage::sharedChange));
    }
    // A swap mode clicked by the user is a swap chosen, even the one already selected.
    for (QRadioButton* mode : {faceAndCharacter_, faceOnly_, characterOnly_}) {
        // clicked comes only from the user, not from setChecked; it marks the swap chosen without
        // emitting changed().
        connect(mode, &QRadioButton::clicked, this, [this] { swapChosen_ = true; });
    }
    // An option runs the shared handler when it becomes selected, not when it is clicked again.
    for (QRadioButton* option : {alive_, dead_, faceAndCharacter_, faceOnly_, characterOnly_}) {
        // An option switch raises toggled twice; only the on half runs sharedChange, so it runs
        // once per switch.
        connect(option, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected && silence_ == 0) {
                sharedChange();
            }
        });
    }
}

void OfficerPage::bindTools() {
    connect(qobject_cast<QPushButton*>(tools_[2]), &QPushButton::clicked, this,
            &OfficerPage::fitToLevel);
    connect(qobject_cast<QPushButton*>(tools_[0]), &QPushButton::clicked, this,
            [this] { applyPreset(true); });
    connect(qobject_cast<QPushButton*>(tools_[1]), &QPushButton::clicked, this,
            [this] { applyPreset(false); });
}

void OfficerPage::enableEditing() {
    // swapBox_ is left as it is here; show enables it once an officer is shown.
    for (QWidget* w : {page_, frame_}) {
        w->setEnabled(true);
    }
    for (QRadioButton* option : {alive_, dead_, faceAndCharacter_, faceOnly_, characterOnly_}) {
        option->setEnabled(true);
    }
    for (QWidget* tool : tools_) {
        tool->setEnabled(true);
    }
}

void OfficerPage::clearMarks() {
    fields_->clearMarks();
}

void OfficerPage::markEditedAmong(std::span<const int> edits) {
    fields_->markEditedAmong(edits);
}

int OfficerPage::selectedOfficer() const {
    return roster_->currentIndex();
}

void OfficerPage::selectOfficer(int officer) {
    ++silence_;
    roster_->setCurrentIndex(officer);
    --silence_;
}

// Officer 0 can only take a character; a stored target without a character can only give its
// face.
void OfficerPage::show(int officer, const OfficerFields& fields) {
    ++silence_;
    const bool firstOfficer = officer == 0;
    // Officer 0 starts in character only with the other two modes disabled; any other officer
    // starts in face and character, with that mode and face only enabled.
    setRadioChecked(firstOfficer ? characterOnly_ : faceAndCharacter_, true);
    faceAndCharacter_->setEnabled(!firstOfficer);
    faceOnly_->setEnabled(!firstOfficer);
    // values() reports no swap until the user picks a mode or a target.
    swapChosen_ = false;
    fields_->clearMarks();
    swapBox_->setEnabled(true);
    // The lists are set while silenced, so no equipment rule or swap handler runs on loaded
    // values.
    showFields(fields);
    // Read after showFields, as swapTarget is a loaded value: a target index at or above
    // kFirstFaceOnlyId forces face only and disables the other two modes.
    if (!firstOfficer && fields.swapTarget >= kFirstFaceOnlyId) {
        setRadioChecked(faceOnly_, true);
        faceAndCharacter_->setEnabled(false);
        characterOnly_->setEnabled(false);
    }
    --silence_;
}

void OfficerPage::showFields(const OfficerFields& fields) {
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        fields_->setText(OfficerValueEdit(value), fromStd(fields[value]));
    }
    unitClass_->setCurrentIndex(fields.unitClass);
    weapon_->setCurrentIndex(fields.weapon);
    armour_->setCurrentIndex(fields.armour);
    accessory_->setCurrentIndex(fields.accessory);
    swapTargets_->setCurrentIndex(fields.swapTarget);
    // An unknown alive state leaves both options off, true checks alive and false checks dead;
    // values() sets alive only when one is checked, so unknown comes back unknown.
    setRadioChecked(alive_, fields.alive.value_or(false));
    setRadioChecked(dead_, fields.alive.has_value() && !*fields.alive);
}

OfficerFields OfficerPage::values() const {
    OfficerFields fields;
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        fields[value] = fields_->text(OfficerValueEdit(value));
    }
    fields.unitClass = unitClass_->currentIndex();
    fields.weapon = weapon_->currentIndex();
    fields.armour = armour_->currentIndex();
    fields.accessory = accessory_->currentIndex();
    fields.swapTarget = swapTargets_->currentIndex();
    if (alive_->isChecked() || dead_->isChecked()) {
        fields.alive = alive_->isChecked();
    }
    fields.swapMode = faceOnly_->isChecked()        ? SwapMode::FaceOnly
                      : characterOnly_->isChecked() ? SwapMode::CharacterOnly
                                                    : SwapMode::FaceAndCharacter;
    fields.swapChosen = swapChosen_;
    return fields;
}

// Officer 0 can only take a character; a target without a character can only give its face.
void OfficerPage::chooseSwap() {
    // Reached only unsilenced, so the setChecked calls below raise toggled, and a newly selected
    // mode runs sharedChange, which emits changed() again.
    swapChosen_ = true;
    emit changed();
    // An index of -1, with no officer selected, is handled as officer 0.
    if (roster_->currentIndex() <= 0) {
        characterOnly_->setChecked(true);
        return;
    }
    if (swapTargets_->currentIndex() >= kFirstFaceOnlyId) {
        faceAndCharacter_->setEnabled(false);
        characterOnly_->setEnabled(false);
        faceOnly_->setChecked(true);
        return;
    }
    // A target with a character reopens the face-and-character and character-only modes after a
    // face-only target closed them.
    faceAndCharacter_->setChecked(true);
    faceAndCharacter_->setEnabled(true);
    characterOnly_->setEnabled(true);
}

void OfficerPage::chooseSwapTarget(int faceId) {
    // Silenced so chooseSwap and its mode rules do not run; a single changed() follows.
    ++silence_;
    swapTargets_->setCurrentIndex(faceId);
    --silence_;
    swapChosen_ = true;
    emit changed();
}

// With nothing equipped the level and experience read 255; equipping from there starts at 1, 0.
void OfficerPage::applyEquipmentRule(QComboBox* list, int levelEdit, int experienceEdit) {
    // The list's last entry means nothing equipped. With 10 entries, index 9 sets level and
    // experience to 255; picking index 3 while the level reads 255 sets 1 and 0; any other level
    // stays.
    const int none = list->count() - 1;
    if (list->currentIndex() == none) {
        fields_->setText(levelEdit, QStringLiteral("255"));
        fields_->setText(experienceEdit, QStringLiteral("255"));
    } else if (fields_->field(levelEdit)->text() == QStringLiteral("255")) {
        fields_->setText(levelEdit, QStringLiteral("1"));
        fields_->setText(experienceEdit, QStringLiteral("0"));
    }
    emit changed();
}

void OfficerPage::sharedChange() {
    applyEquipmentRule(weapon_, kWeaponLevelEdit, kWeaponExpEdit);
}

void OfficerPage::armourChange() {
    applyEquipmentRule(armour_, kArmourLevelEdit, kArmourExpEdit);
}

void OfficerPage::fitToLevel() {
    emit changed();
    // Marked before converting, so the stats show as edited even when a conversion fails.
    for (int n = kFirstStatEdit; n <= kLastStatEdit; ++n) {
        fields_->markEdited(n, true);
    }
    std::array<int, std::size(kLevelFitInputs)> in{};
    // A ConvertError while reading the inputs is shown and ends the fit before any stat field
    // changes.
    try {
        for (std::size_t i = 0; i < in.size(); ++i) {
            in[i] = StrToInt(fields_->text(kLevelFitInputs[i]));
        }
    } catch (const ConvertError& e) {
        showError(QString::fromStdString(e.what()));
        return;
    }
    // in[0] is the level and in[1] to in[5] the abilities.
    const LevelFitStats stats =
        ComputeLevelFitStats(unitClass_->currentIndex(), in[0], in[1], in[2], in[3], in[4], in[5],
                             roster_->currentIndex());
    // In the order of edits 21 to 27: hp goes to 21 and morale to 27, seven values for seven
    // fields.
    const std::int64_t results[] = {stats.hp,     stats.mp,        stats.attack, stats.defence,
                                    stats.spirit, stats.quickness, stats.morale};
    for (int i = 0; i < kLastStatEdit - kFirstStatEdit + 1; ++i) {
        fields_->setText(kFirstStatEdit + i, QString::number(results[i]));
    }
}

void OfficerPage::applyPreset(bool strong) {
    emit changed();
    for (const PresetRow& row : kPresets) {
        fields_->markEdited(row.edit, true);
        fields_->setText(row.edit, QString::fromLatin1(strong ? row.strong : row.weak));
    }
}

void OfficerPage::showError(const QString& text) {
    dialogs_.message(Dialogs::Kind::Error, text, Dialogs::Buttons::Ok);
}

} // namespace velk::ui
