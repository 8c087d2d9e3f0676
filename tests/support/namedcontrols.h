#pragma once
// The main window's controls and menu items by the object names its layout and command tables
// give them ("Edit19", "Button3", "N11"), found as accessibility tools find them: among the
// window's own objects, not those of the windows it keeps beside it (the officer search has a
// "Button1" of its own).
#include "statusline.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

namespace velk::named {

// Inside `window` and not inside another window it holds; its menus are its own.
inline bool ownedBy(const QObject* object, const QWidget& window) {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        if (o == &window) {
            return true;
        }
        const auto* widget = qobject_cast<const QWidget*>(o);
        if (widget != nullptr && widget->isWindow() &&
            qobject_cast<const QMenu*>(widget) == nullptr) {
            return false;
        }
    }
    return false;
}

template <class T = QWidget> T* control(const QWidget& window, const QString& name) {
    for (T* found : window.findChildren<T*>(name)) {
        if (ownedBy(found, window)) {
            return found;
        }
    }
    return nullptr;
}

// A menu item: O1, N11, X1, F2 ...; the name of a menu in the menu bar or in another menu gives
// the item that opens it (F1, B1). A popup menu has no such item.
inline QAction* menuItem(const QWidget& window, const QString& name) {
    if (auto* item = control<QAction>(window, name)) {
        return item;
    }
    const auto* menu = control<QMenu>(window, name);
    if (menu == nullptr) {
        return nullptr;
    }
    for (const QObject* holder : menu->menuAction()->associatedObjects()) {
        if (qobject_cast<const QMenu*>(holder) != nullptr ||
            qobject_cast<const QMenuBar*>(holder) != nullptr) {
            return menu->menuAction();
        }
    }
    return nullptr;
}

template <class T> T* numbered(const QWidget& window, const char* kind, int n) {
    return control<T>(window, QLatin1String(kind) + QString::number(n));
}

inline QLineEdit* edit(const QWidget& window, int n) {
    return numbered<QLineEdit>(window, "Edit", n);
}
inline QComboBox* combo(const QWidget& window, int n) {
    return numbered<QComboBox>(window, "ComboBox", n);
}
inline QRadioButton* radio(const QWidget& window, int n) {
    return numbered<QRadioButton>(window, "RadioButton", n);
}
inline QCheckBox* check(const QWidget& window, int n) {
    return numbered<QCheckBox>(window, "CheckBox", n);
}
inline QPushButton* button(const QWidget& window, int n) {
    return numbered<QPushButton>(window, "Button", n);
}
inline QToolButton* toolButton(const QWidget& window, int n) {
    return numbered<QToolButton>(window, "ToolButton", n);
}
inline QLabel* label(const QWidget& window, int n) {
    return numbered<QLabel>(window, "Label", n);
}
// StatusBar1 (main), StatusBar2 (save)
inline ui::StatusLine* statusBar(const QWidget& window, int n) {
    return numbered<ui::StatusLine>(window, "StatusBar", n);
}
inline QTabWidget* pageControl(const QWidget& window) {
    return control<QTabWidget>(window, QStringLiteral("PageControl1"));
}
inline QListWidget* sectionList(const QWidget& window) {
    return control<QListWidget>(window, QStringLiteral("ListBox1"));
}

} // namespace velk::named
