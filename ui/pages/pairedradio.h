#pragma once
// Options of a group that a load may leave all unchosen.
#include <QRadioButton>

namespace velk::ui {

// Checks one option of a group, or none of them. Checking goes through the group, so that the
// option chosen before lets go; only clearing needs the group's exclusiveness suspended.
inline void setRadioChecked(QRadioButton* option, bool checked) {
    if (checked) {
        option->setChecked(true);
        return;
    }
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(exclusive);
}

} // namespace velk::ui
