#pragma once
// What the editor asks of Qt itself before its first window: Qt's own texts (file dialogs,
// context menus, standard buttons) in Korean under any locale, and no state of Qt's own kept
// anywhere, since the editor keeps none besides its settings file.
class QCoreApplication;

namespace velk::ui {

// Installs Qt's Korean translation on `app`; false when the system has none (Qt then speaks
// English in its own dialogs; the editor's texts stay Korean).
bool LoadQtKorean(QCoreApplication& app);

// Qt's file dialog writes its history, last folder and side bar into a settings file of Qt's
// own in the user's configuration folder whenever one closes. Pointed at a place that cannot
// hold a file, it keeps nothing, and reads nothing of other programs' history either.
void KeepNoToolkitState();

// Both, in the order the program needs them: before any dialog is made.
void PrepareToolkit(QCoreApplication& app);

} // namespace velk::ui
