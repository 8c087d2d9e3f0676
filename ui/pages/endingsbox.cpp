/*
 * Builds the three ending check boxes and the two catalogue options, and reports user changes
 * through changed(). show and showChoices set the controls with silence_ raised, so a load emits
 * nothing. endings() and catalogue() read the controls back for Apply.
 */
#include "endingsbox.h"

#include "layout_names.h"
#include "pairedradio.h"

#include <QCheckBox>
#include <QRadioButton>

namespace velk::ui {

EndingsBox::EndingsBox(QWidget* clientArea, layout::ControlMap& controls, QStyle* style,
                       QObject* parent)
    : QObject(parent) {
    layout::BuildControls(clientArea, layout::EndingsBoxRows(), controls, style);
    using layout::Built;
    namespace name = layout::name;
    endings_ = {Built<QCheckBox>(controls, name::kEnding1),
                Built<QCheckBox>(controls, name::kEnding2),
                Built<QCheckBox>(controls, name::kEnding3)};
    for (QCheckBox* ending : endings_) {
        connect(ending, &QCheckBox::toggled, this, [this] {
            // silence_ is a count, so the check stays off until every silent section that raised
            // it has ended.
            if (silence_ == 0) {
                emit changed();
            }
        });
    }
    clear_ = Built<QRadioButton>(controls, name::kEndingsClear);
    complete_ = Built<QRadioButton>(controls, name::kEndingsComplete);
    // An option counts when it becomes chosen, not when it is clicked again.
    for (QRadioButton* option : {clear_, complete_}) {
        connect(option, &QRadioButton::toggled, this, [this](bool chosen) {
            // Each switch between options raises toggled twice, once off and once on; only the on
            // half counts, so one choice emits changed() once.
            if (chosen && silence_ == 0) {
                emit changed();
            }
        });
    }
}

void EndingsBox::clearCatalogue() {
    // With both options off, catalogue() reads Keep.
    setRadioChecked(clear_, false);
    setRadioChecked(complete_, false);
}

void EndingsBox::show(const CommonFlags& flags) {
    // Flags give only Complete or Keep, and Keep leaves both options off, so Clear is never shown
    // from a loaded file.
    showChoices(flags.endings,
                flags.catalogueComplete ? CatalogueAction::Complete : CatalogueAction::Keep);
}

void EndingsBox::showChoices(const std::array<bool, 3>& endings, CatalogueAction catalogue) {
    ++silence_;
    for (std::size_t i = 0; i < endings_.size(); ++i) {
        endings_[i]->setChecked(endings[i]);
    }
    setRadioChecked(clear_, catalogue == CatalogueAction::Clear);
    setRadioChecked(complete_, catalogue == CatalogueAction::Complete);
    --silence_;
}

void EndingsBox::setAvailable(bool on) {
    for (QWidget* control : {static_cast<QWidget*>(endings_[0]), static_cast<QWidget*>(endings_[1]),
                             static_cast<QWidget*>(endings_[2]), static_cast<QWidget*>(clear_),
                             static_cast<QWidget*>(complete_)}) {
        control->setEnabled(on);
    }
}

std::array<bool, 3> EndingsBox::endings() const {
    return {endings_[0]->isChecked(), endings_[1]->isChecked(), endings_[2]->isChecked()};
}

CatalogueAction EndingsBox::catalogue() const {
    // Clear is tested first; with neither checked the result is Keep.
    return clear_->isChecked()      ? CatalogueAction::Clear
           : complete_->isChecked() ? CatalogueAction::Complete
                                    : CatalogueAction::Keep;
}

} // namespace velk::ui
