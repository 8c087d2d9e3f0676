#pragma once
// The window "변경 내역": every byte that Apply would write and that differs from the file on
// disk now, one row each: the file, the field's label, the offset, the value on disk and the
// value after Apply. A value Apply would refuse is a row of its own with the reason; when
// nothing would change, one row says so. It is never modal: the main window refreshes it as
// the edits are typed.
#include "changerows.h"

#include <QWidget>

class QTreeWidget;

namespace velk::ui {

class ChangesWindow : public QWidget {
    Q_OBJECT

public:
    explicit ChangesWindow(QWidget* mainWindow);

    void showChanges(const ChangeRows& rows);
    // Shown and brought to the front; a hidden window opens beside the main window.
    void reveal();
    QTreeWidget* list() const;

private:
    QWidget* mainWindow_;
};

} // namespace velk::ui
