#include "controls.h"

#include "statusline.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace velk::ui {

namespace {

template <class T> T* named(const layout::ControlMap& controls, const char* name) {
    return qobject_cast<T*>(controls.value(QString::fromLatin1(name)));
}

} // namespace

Controls Controls::Find(const layout::ControlMap& controls) {
    Controls c;
    c.pages = named<QTabWidget>(controls, "PageControl1");
    c.sections = named<QListWidget>(controls, "ListBox1");
    c.manualView = named<QTextEdit>(controls, "RichEdit2");
    c.manualPage = named<QWidget>(controls, "TabSheet5");
    c.manualEditor = named<QWidget>(controls, "GroupBox9");
    c.saveName = named<QLineEdit>(controls, "Edit33");
    c.saveFolder = named<QLineEdit>(controls, "Edit41");
    c.hints = named<StatusLine>(controls, "StatusBar1");
    c.saveLine = named<StatusLine>(controls, "StatusBar2");
    c.apply = named<QPushButton>(controls, "Button1");
    c.applyTool = named<QToolButton>(controls, "ToolButton4");
    c.open = named<QAction>(controls, "O1");
    c.gaugeHolder = named<QWidget>(controls, "GroupBox8");
    c.gauge = named<QProgressBar>(controls, "Gauge1");
    c.toolBar = named<QWidget>(controls, "ToolBar1");
    return c;
}

} // namespace velk::ui
