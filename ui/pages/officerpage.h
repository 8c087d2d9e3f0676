#pragma once
// The officer page: the roster, one officer's values, equipment, alive flag and face/character
// swap, and the stat tools. It shows an officer's record and hands back what it holds now; the
// equipment and swap rules and the tools work on the page alone.
#include "dialogs.h"
#include "layout.h"
#include "officer.h"

#include <QObject>
#include <array>
#include <span>

class QComboBox;
class QRadioButton;
class QStyle;

namespace velk::ui {

class NumberFields;

class OfficerPage : public QObject {
    Q_OBJECT

public:
    OfficerPage(QWidget* clientArea, layout::ControlMap& controls, QStyle* style, Dialogs& dialogs,
                QObject* parent);

    void enableEditing();                             // the first load unlocks the page
    void clearMarks();                                // no field shows an edit
    void markEditedAmong(std::span<const int> edits); // those of them on this page
    // The roster's selection; a load reads the officer selected there.
    int selectedOfficer() const;
    void selectOfficer(int officer); // set, as a load sets it: no change handler runs
    void show(int officer, const OfficerFields& fields);
    OfficerFields values() const;

    const QComboBox* roster() const { return roster_; }
    const QComboBox* swapTargets() const { return swapTargets_; }
    // The search dialog's swap mode: the target, without the mode rules.
    void chooseSwapTarget(int faceId);
    // The change handler most selection controls of the window share: the weapon rule, and an
    // edit to apply.
    void sharedChange();

    void fitToLevel();             // the stats the class and level call for
    void applyPreset(bool strong); // "무적" or "허접"

signals:
    void changed();                  // an edit to apply
    void officerChosen(int officer); // the user picked another officer in the roster

private:
    void bindChoices();
    void bindTools();
    void chooseSwap();
    void armourChange(); // the armour rule
    void applyEquipmentRule(QComboBox* list, int levelEdit, int experienceEdit);
    void showFields(const OfficerFields& fields);
    void showError(const QString& text);

    Dialogs& dialogs_;
    NumberFields* fields_;
    QWidget* page_;
    QWidget* frame_;
    QWidget* swapBox_;
    QComboBox* roster_;
    QComboBox* unitClass_;
    QComboBox* weapon_;
    QComboBox* armour_;
    QComboBox* accessory_;
    QComboBox* swapTargets_;
    QRadioButton* alive_;
    QRadioButton* dead_;
    QRadioButton* faceAndCharacter_;
    QRadioButton* faceOnly_;
    QRadioButton* characterOnly_;
    std::array<QWidget*, 3> tools_{}; // "무적", "허접", "레벨에맞게"
    bool swapChosen_ = false;         // a swap target or mode chosen since the officer was loaded
    int silence_ = 0;
};

} // namespace velk::ui
