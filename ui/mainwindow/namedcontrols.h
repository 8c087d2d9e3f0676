#pragma once
// Every control and menu item of the main window by its object name, the names the layout and
// command tables give them ("Edit19", "Button3", "N11"), as tests and accessibility tools find
// them.
#include "layout.h"

#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace velk::ui {

class StatusLine;

class NamedControls {
public:
    QWidget* control(const QString& name) const;
    template <class T> T* control(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }
    QLineEdit* edit(int n) const;                 // EditN
    QComboBox* combo(int n) const;                // ComboBoxN
    QRadioButton* radio(int n) const;             // RadioButtonN
    QCheckBox* check(int n) const;                // CheckBoxN
    QPushButton* button(int n) const;             // ButtonN
    QToolButton* toolButton(int n) const;         // ToolButtonN
    QLabel* label(int n) const;                   // LabelN
    QAction* menuItem(const QString& name) const; // O1, N11, X1, F2 ...
    StatusLine* statusBar(int n) const;           // StatusBar1 (main), StatusBar2 (save)
    QTabWidget* pageControl() const;              // PageControl1
    QListWidget* sectionList() const;             // ListBox1

protected:
    ~NamedControls() = default;
    layout::ControlMap named_;

private:
    template <class T> T* numbered(const char* kind, int n) const;
};

} // namespace velk::ui
