#pragma once
// The window "변경 내역": every field whose bytes Apply would change, one row each: the file, the
// field's label, its value now and after Apply, in the player's terms; each row opens to its
// bytes (offset, byte now, byte after). A field the game changed too since the user's edit is
// marked. A refusal, or a value Apply would refuse, is a row of its own with the reason, before
// them; when nothing would change, one row says so. A line below counts the fields and bytes. It
// is never modal: the main window refreshes it as the edits are typed. Esc closes it; Ctrl+C and
// its context menu copy every row and byte as tab-separated text.
#include "changerows.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <vector>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace velk::ui {

class ChangesWindow : public QWidget {
    Q_OBJECT

public:
    explicit ChangesWindow(QWidget* mainWindow);

    void showChanges(ChangeRows rows);
    // Shown and brought to the front; a hidden window opens beside the main window.
    void reveal();
    QTreeWidget* list() const;

private:
    using Texts = std::array<QString, 4>;
    struct Line {
        Texts texts;
        QColor colour; // of the field and the value after; invalid: the list's own colour
        bool spanned = false;
        std::vector<Texts> bytes; // the second level
        bool operator==(const Line&) const = default;
    };
    // What one line is made from: a note, a change, or neither (the line saying nothing
    // would change).
    struct LineSource {
        const NoteRow* note = nullptr;
        const ChangeRow* change = nullptr;
        bool operator==(const LineSource& other) const;
    };
    static std::size_t lineCount(const ChangeRows& rows);
    static LineSource sourceOf(const ChangeRows& rows, std::size_t line);
    static Line lineOf(LineSource source);
    static std::size_t byteCount(const ChangeRows& rows);
    static QString summaryOf(const ChangeRows& rows);
    void fill(QTreeWidgetItem& item, const Line& line, const Line* before) const;
    void fillBytes(QTreeWidgetItem& item, const Line& line) const;
    void copyRows() const;
    void sizeColumns();

    QWidget* mainWindow_;
    QTreeWidget* list_;
    QLabel* summary_;
    ChangeRows shownRows_; // what `shown_` was made from
    std::vector<Line> shown_;
    QHash<QString, int> textWidths_; // in the list's font, with the margins of a cell
};

} // namespace velk::ui
