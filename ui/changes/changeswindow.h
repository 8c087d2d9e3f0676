#pragma once
// The window "변경 내역": every byte that Apply would write and that differs from the file, one
// row each: the file, the field's label, the offset, the value now and the value after Apply. A
// refusal, or a value Apply would refuse, is a row of its own with the reason, before them; when
// nothing would change, one row says so. It is never modal: the main window refreshes it as the
// edits are typed. Esc closes it; Ctrl+C and its context menu copy every row as tab-separated
// text.
#include "changerows.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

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
    struct Line {
        std::array<QString, 5> texts;
        QColor after; // invalid: the list's own colour
        bool spanned = false;
        bool operator==(const Line&) const = default;
    };
    static std::vector<Line> linesOf(const ChangeRows& rows);
    void fill(QTreeWidgetItem& item, const Line& line) const;
    void copyRows() const;
    void sizeColumns();

    QWidget* mainWindow_;
    std::vector<Line> shown_;
    QHash<QString, int> textWidths_; // in the list's font, with the margins of a cell
};

} // namespace velk::ui
