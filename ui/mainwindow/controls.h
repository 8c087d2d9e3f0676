#pragma once
// The window's own controls that its commands work with, each found once after the window is
// built.
#include "commands.h"
#include "layout.h"

class QAction;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;

namespace velk::ui {

class StatusLine;

struct Controls {
    QTabWidget* pages = nullptr;
    QListWidget* sections = nullptr;
    QTextEdit* manualView = nullptr;
    QWidget* manualPage = nullptr;
    QWidget* manualEditor = nullptr; // shown while the manual is edited
    QPlainTextEdit* manualEditBox = nullptr;
    QLineEdit* manualSearchText = nullptr;
    QPushButton* manualSearch = nullptr;
    QPushButton* manualFinish = nullptr;
    QPushButton* manualCancel = nullptr;
    QLineEdit* saveName = nullptr;
    QLineEdit* saveFolder = nullptr;
    StatusLine* hints = nullptr;    // hints, prompts and the clock
    StatusLine* saveLine = nullptr; // slot, chapter title, header texts
    QToolButton* applyTool = nullptr;
    QAction* open = nullptr;
    QWidget* gaugeHolder = nullptr;
    QProgressBar* gauge = nullptr;
    QWidget* toolBar = nullptr;

    static Controls Find(const layout::ControlMap& controls,
                         const commands::Availability& commands);
};

} // namespace velk::ui
