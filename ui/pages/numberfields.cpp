#include "numberfields.h"

#include "digitsvalidator.h"
#include "fieldlimits.h"
#include "layout_names.h"
#include "linetext.h"
#include "textcolour.h"
#include "textedge.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace velk::ui {

namespace {

constexpr int kBackspace = 8;

// Digits and backspace pass the filter; every other character is dropped.
bool passesKeyFilter(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace) {
        return true;
    }
    const QString text = key.text();
    if (text.size() != 1) {
        return false;
    }
    const char16_t c = text.at(0).unicode();
    return c == kBackspace || (c >= u'0' && c <= u'9');
}

// Keys that produce no character and do not change the text (moving the cursor, modifiers,
// shortcuts with Ctrl or Alt) are not typed characters and do not reach the filter; Enter and
// Escape are characters that the filter drops.
bool isTypedCharacter(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    return !key.text().isEmpty() && key.text().at(0).isPrint();
}

} // namespace

NumberFields::NumberFields(const layout::ControlMap& controls, std::span<const int> edits,
                           QObject* parent)
    : QObject(parent) {
    // The window reads every field at each edit typed: a field is found without a search.
    slotOf_.assign(static_cast<std::size_t>(std::ranges::max(edits)) + 1, -1);
    for (const int edit : edits) {
        slotOf_[static_cast<std::size_t>(edit)] = static_cast<int>(fields_.size());
        auto* line = qobject_cast<QLineEdit*>(controls.value(layout::name::NumberField(edit)));
        fields_.push_back({edit, line, FindFieldLimit(edit)->digits});
        bind(fields_.back());
    }
}

void NumberFields::bind(const Field& field) {
    QLineEdit* line = field.line;
    const int digits = field.digits;
    line->installEventFilter(this);
    line->setValidator(new DigitsValidator(line, digits));
    // Delete, cut and paste change the text without a typed character: an edit all the same.
    // A shortened long value gives its room back.
    connect(line, &QLineEdit::textEdited, this, [this, line, edit = field.edit, digits] {
        line->setMaxLength(std::max<int>(digits, static_cast<int>(line->text().size())));
        markEdited(edit, true);
        emit edited();
    });
}

const NumberFields::Field* NumberFields::find(int edit) const {
    const auto at = static_cast<std::size_t>(edit);
    return edit < 0 || at >= slotOf_.size() || slotOf_[at] < 0
               ? nullptr
               : &fields_[static_cast<std::size_t>(slotOf_[at])];
}

const NumberFields::Field* NumberFields::find(const QObject* line) const {
    const auto it = std::ranges::find(fields_, line, &Field::line);
    return it == fields_.end() ? nullptr : &*it;
}

QLineEdit* NumberFields::field(int edit) const {
    return find(edit)->line;
}

std::string NumberFields::text(int edit) const {
    return toStd(field(edit)->text());
}

void NumberFields::setText(int edit, const QString& text) {
    const Field& f = *find(edit);
    const int maxLength = std::max<int>(f.digits, static_cast<int>(text.size()));
    if (f.line->maxLength() != maxLength) { // a new maximum lays the field's text out again
        f.line->setMaxLength(maxLength);
    }
    static_cast<const DigitsValidator*>(f.line->validator())->allow(text);
    setLineText(*f.line, text);
}

void NumberFields::markEdited(int edit, bool edited) {
    setEnabledTextColour(field(edit), QPalette::Text, edited ? Qt::red : Qt::black);
}

void NumberFields::clearMarks() {
    for (const Field& f : fields_) {
        markEdited(f.edit, false);
    }
}

void NumberFields::markEditedAmong(std::span<const int> edits) {
    for (const Field& f : fields_) {
        if (std::ranges::find(edits, f.edit) != edits.end()) {
            markEdited(f.edit, true);
        }
    }
}

bool NumberFields::eventFilter(QObject* watched, QEvent* e) {
    const Field* f = find(watched);
    // Only key events are seen as one; every other event reaches the filter too.
    if (f == nullptr || (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)) {
        return QObject::eventFilter(watched, e);
    }
    const auto& key = static_cast<const QKeyEvent&>(*e);
    // Exit's Ctrl+X works from a field too: the window's shortcut comes before the field's cut.
    if (e->type() == QEvent::ShortcutOverride) {
        return key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_X);
    }
    if (!isTypedCharacter(key)) {
        return false;
    }
    emit edited();
    if (!passesKeyFilter(key)) {
        return true;
    }
    markEdited(f->edit, true);
    return false;
}

} // namespace velk::ui
