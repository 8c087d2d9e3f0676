#pragma once
// The number fields of one page: what may be typed into them (digits and backspace; every other
// typed character is dropped but still counts as an edit), the red mark of an edited field, and
// the texts a load or a tool sets, which may be longer than what the user may type.
#include "layout.h"

#include <QObject>
#include <QString>
#include <span>
#include <string>
#include <vector>

class QLineEdit;

namespace velk::ui {

class NumberFields : public QObject {
    Q_OBJECT

public:
    // The fields EditN for each N of `edits`, found among the built controls.
    NumberFields(const layout::ControlMap& controls, std::span<const int> edits, QObject* parent);

    QLineEdit* field(int edit) const;
    std::string text(int edit) const; // UTF-8
    // Every text a program sets: the digit count bounds typing only, so a longer value stays
    // whole (the field's maximum length widens to it) and the user may shorten it.
    void setText(int edit, const QString& text);
    void markEdited(int edit, bool edited);
    void clearMarks();
    // Marks those of `edits` that are fields of this page.
    void markEditedAmong(std::span<const int> edits);

signals:
    // A character typed into one of the fields, taken or dropped, or its text edited otherwise.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Field {
        int edit;
        QLineEdit* line;
        int digits;
    };
    const Field* find(int edit) const;
    const Field* find(const QObject* line) const;
    void bind(const Field& field);

    std::vector<Field> fields_;
    std::vector<int> slotOf_; // by EditN: its place in `fields_`, -1 for a field of another page
};

} // namespace velk::ui
