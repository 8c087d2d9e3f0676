#pragma once
// The window "세이브 비교": every field that differs between the open save as it is on disk and
// another save file, grouped as 일반 and then officer by officer, with both values. It is never
// modal, so the user can keep it beside the main window while editing.
#include "savecompare.h"

#include <QWidget>

class QLabel;
class QTreeWidget;

namespace velk::ui {

class CompareWindow : public QWidget {
    Q_OBJECT

public:
    explicit CompareWindow(QWidget* mainWindow);

    // `firstName` and `secondName` head the two value columns and name a file of another size.
    void showComparison(const SaveComparison& comparison, const QString& firstName,
                        const QString& secondName);
    // Shown and brought to the front; a hidden window opens beside the main window.
    void reveal();

private:
    QWidget* mainWindow_;
    QLabel* note_;
    QTreeWidget* list_;
};

} // namespace velk::ui
