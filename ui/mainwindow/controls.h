#pragma once
// The window's own controls that its commands work with, each found once by its name after the
// window is built.
#include "layout.h"

class QAction;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;

namespace velk::ui {

class StatusLine;

struct Controls {
    QTabWidget* pages = nullptr;      // PageControl1
    QListWidget* sections = nullptr;  // ListBox1
    QTextEdit* manualView = nullptr;  // RichEdit2
    QWidget* manualPage = nullptr;    // TabSheet5
    QWidget* manualEditor = nullptr;  // GroupBox9: shown while the manual is edited
    QLineEdit* saveName = nullptr;    // Edit33
    QLineEdit* saveFolder = nullptr;  // Edit41
    StatusLine* hints = nullptr;      // StatusBar1: hints, prompts and the clock
    StatusLine* saveLine = nullptr;   // StatusBar2: slot, chapter title, header texts
    QPushButton* apply = nullptr;     // Button1
    QToolButton* applyTool = nullptr; // ToolButton4
    QAction* open = nullptr;          // O1
    QWidget* gaugeHolder = nullptr;   // GroupBox8
    QProgressBar* gauge = nullptr;    // Gauge1
    QWidget* toolBar = nullptr;       // ToolBar1

    static Controls Find(const layout::ControlMap& controls);
};

} // namespace velk::ui
