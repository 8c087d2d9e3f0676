/*
 * Gathers typed pointers to the controls the window's commands work with, once the window and its
 * commands are built, looking each one up by its layout name through layout::Built. Find must run
 * after BuildCommands. The tool bar is filed in the map there, and the apply tool button and open
 * menu item come from the returned Availability, by command rather than by name.
 */
#include "controls.h"

#include "layout_names.h"
#include "statusline.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace velk::ui {

Controls Controls::Find(const layout::ControlMap& controls,
                        const commands::Availability& commands) {
    using layout::Built;
    namespace name = layout::name;
    Controls c;
    c.pages = Built<QTabWidget>(controls, name::kPages);
    c.sections = Built<QListWidget>(controls, name::kSectionList);
    c.manualView = Built<QTextEdit>(controls, name::kManualView);
    c.manualPage = Built<QWidget>(controls, name::kManualPage);
    c.manualEditor = Built<QWidget>(controls, name::kManualEditor);
    c.manualEditBox = Built<QPlainTextEdit>(controls, name::kManualEditBox);
    c.manualSearchText = Built<QLineEdit>(controls, name::kManualSearchText);
    c.manualSearch = Built<QPushButton>(controls, name::kManualSearch);
    c.manualFinish = Built<QPushButton>(controls, name::kManualFinish);
    c.manualCancel = Built<QPushButton>(controls, name::kManualCancel);
    c.saveName = Built<QLineEdit>(controls, name::kSaveName);
    c.saveFolder = Built<QLineEdit>(controls, name::kSaveFolder);
    c.hints = Built<StatusLine>(controls, name::kHints);
    c.saveLine = Built<StatusLine>(controls, name::kSaveLine);
    // Taken by command, so these match the controls that were built for Apply and Open.
    c.applyTool = commands.toolButton(commands::Command::Apply);
    c.open = commands.menuItem(commands::Command::Open);
    c.gaugeHolder = Built<QWidget>(controls, name::kGaugeHolder);
    c.gauge = Built<QProgressBar>(controls, name::kGauge);
    c.toolBar = Built<QWidget>(controls, name::kToolBar);
    return c;
}

} // namespace velk::ui
