#pragma once
// What typing and pasting may put into a number field: digits only, and never more of them than
// the field takes. A longer value that a load or a tool set stays whole, and the user may shorten
// it, but no edit makes a field longer than its digit count.
#include <QLineEdit>
#include <QValidator>

namespace velk::ui {

class DigitsValidator : public QValidator {
public:
    DigitsValidator(QLineEdit* field, int digits) : QValidator(field), digits_(digits) {
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { base_ = text; });
    }

    // The text a program is about to set: accepted whatever its length. A field keeps refusing
    // the user's bad edits only while what it shows is acceptable.
    void allow(const QString& text) const { base_ = text; }

    State validate(QString& input, int& /*cursor*/) const override {
        for (const QChar c : input) {
            if (c < u'0' || c > u'9') {
                return Invalid;
            }
        }
        const bool fits = input.size() <= digits_ || input.size() < base_.size() || input == base_;
        return fits ? Acceptable : Invalid;
    }

private:
    int digits_;
    mutable QString base_; // the text before the edit being validated
};

} // namespace velk::ui
