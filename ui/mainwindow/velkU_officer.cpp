// Officer selection, navigation, cancel, face/character swaps and the equipment rules.
#include "velkU.h"

#include "codelists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace velk::ui {

namespace {

constexpr int kOfficerPage = 1;

} // namespace

// User changes of the selection controls; a load sets them silenced.
void TForm1::bindChangeHandlers() {
    const auto whenUser = [this](void (TForm1::*handler)()) {
        return [this, handler] {
            if (!silenced()) {
                (this->*handler)();
            }
        };
    };
    connect(combo(1), &QComboBox::currentIndexChanged, this, whenUser(&TForm1::ComboBox1Change));
    connect(combo(4), &QComboBox::currentIndexChanged, this, whenUser(&TForm1::ComboBox4Change));
    connect(combo(6), &QComboBox::currentIndexChanged, this, whenUser(&TForm1::ComboBox6Change));
    for (int n : {2, 3, 5}) {
        connect(combo(n), &QComboBox::currentIndexChanged, this,
                whenUser(&TForm1::ComboBox3Change));
    }
    for (int n = 2; n <= 4; ++n) {
        connect(check(n), &QCheckBox::toggled, this, whenUser(&TForm1::ComboBox3Change));
    }
    // A swap mode clicked by the user is a swap chosen, even the one already selected.
    for (int n = 3; n <= 5; ++n) {
        connect(radio(n), &QRadioButton::clicked, this, [this] { swapChosen_ = true; });
    }
    // An option runs the shared handler when it becomes selected, not when it is clicked again.
    for (int n = 1; n <= 7; ++n) {
        connect(radio(n), &QRadioButton::toggled, this, [this](bool selected) {
            if (selected && !silenced()) {
                ComboBox3Change();
            }
        });
    }
}

void TForm1::ComboBox1Change() {
    SelectOfficer(combo(1)->currentIndex());
}

void TForm1::N4Click() {
    stepOfficer(-1);
}

void TForm1::N5Click() {
    stepOfficer(+1);
}

// Previous and next first bring the officer page forward; only there do they move.
void TForm1::stepOfficer(int step) {
    if (pageControl()->currentIndex() != kOfficerPage) {
        pageControl()->setCurrentIndex(kOfficerPage);
        return;
    }
    SelectOfficer(combo(1)->currentIndex() + step);
}

void TForm1::Button2Click() {
    const Command command(*this);
    if (!applyPending() ||
        dialogs_.message(Dialogs::Kind::Confirmation, QStringLiteral("초기 데이터로 돌아갑니다"),
                         Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes) {
        return;
    }
    if (LoadSave()) {
        ReadCommonFlags();
    }
}

// Officer 0 can only take a character; a target without a character can only give its face.
void TForm1::ComboBox6Change() {
    swapChosen_ = true;
    SetApplyPending(true);
    if (combo(1)->currentIndex() <= 0) {
        radio(5)->setChecked(true);
        return;
    }
    if (combo(6)->currentIndex() >= kFirstFaceOnlyId) {
        radio(3)->setEnabled(false);
        radio(5)->setEnabled(false);
        radio(4)->setChecked(true);
        return;
    }
    radio(3)->setChecked(true);
    radio(3)->setEnabled(true);
    radio(5)->setEnabled(true);
}

void TForm1::ChooseSwapTarget(int faceId) {
    {
        const Silence silence(*this);
        combo(6)->setCurrentIndex(faceId);
    }
    swapChosen_ = true;
    SetApplyPending(true);
}

// With nothing equipped the level and experience read 255; equipping from there starts at 1, 0.
void TForm1::applyEquipmentRule(QComboBox* list, int levelEdit, int experienceEdit) {
    const int none = list->count() - 1;
    if (list->currentIndex() == none) {
        setFieldText(levelEdit, QStringLiteral("255"));
        setFieldText(experienceEdit, QStringLiteral("255"));
    } else if (edit(levelEdit)->text() == QStringLiteral("255")) {
        setFieldText(levelEdit, QStringLiteral("1"));
        setFieldText(experienceEdit, QStringLiteral("0"));
    }
    SetApplyPending(true);
}

void TForm1::ComboBox3Change() {
    applyEquipmentRule(combo(3), 28, 29);
}

void TForm1::ComboBox4Change() {
    applyEquipmentRule(combo(4), 30, 31);
}

} // namespace velk::ui
