/*
 * Finds controls and menu items in the name map filled by the layout and command tables. Each
 * typed lookup builds a name from a kind and a number and casts the result. A name that is
 * missing, or that belongs to an object of another type, comes back null.
 */
#include "namedcontrols.h"

#include "statusline.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace velk::ui {

// The kind and the number are joined with no separator, so ("Edit", 19) looks up "Edit19".
template <class T> T* NamedControls::numbered(const char* kind, int n) const {
    return control<T>(QLatin1String(kind) + QString::number(n));
}

// qobject_cast gives null both for a missing name and for a non-widget entry such as a menu item's
// QAction.
QWidget* NamedControls::control(const QString& name) const {
    return qobject_cast<QWidget*>(named_.value(name));
}

QLineEdit* NamedControls::edit(int n) const {
    return numbered<QLineEdit>("Edit", n);
}

QComboBox* NamedControls::combo(int n) const {
    return numbered<QComboBox>("ComboBox", n);
}

QRadioButton* NamedControls::radio(int n) const {
    return numbered<QRadioButton>("RadioButton", n);
}

QCheckBox* NamedControls::check(int n) const {
    return numbered<QCheckBox>("CheckBox", n);
}

QPushButton* NamedControls::button(int n) const {
    return numbered<QPushButton>("Button", n);
}

QToolButton* NamedControls::toolButton(int n) const {
    return numbered<QToolButton>("ToolButton", n);
}

QLabel* NamedControls::label(int n) const {
    return numbered<QLabel>("Label", n);
}

// Menu items are QActions rather than widgets, so they are cast directly and not through
// control().
QAction* NamedControls::menuItem(const QString& name) const {
    return qobject_cast<QAction*>(named_.value(name));
}

StatusLine* NamedControls::statusBar(int n) const {
    return numbered<StatusLine>("StatusBar", n);
}

QTabWidget* NamedControls::pageControl() const {
    return control<QTabWidget>(QStringLiteral("PageControl1"));
}

QListWidget* NamedControls::sectionList() const {
    return control<QListWidget>(QStringLiteral("ListBox1"));
}

} // namespace velk::ui
