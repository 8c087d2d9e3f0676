#pragma once
// F1's help: the help file in the editor's own help window, or a message saying why it cannot be
// shown there.
#include <QByteArray>
#include <QString>

class QWidget;

namespace velk::ui {

class Dialogs;

// True when a file starts as a help file of the old binary Windows help format.
bool IsOldBinaryHelp(const QByteArray& head);

// Shows the help file in the help window of `owner`: one window per owner, brought to the front
// when it is open already. A file that cannot be read gives the error naming it; one in the old
// binary format is offered to the desktop's program for that format instead.
void ShowHelpFile(Dialogs& dialogs, QWidget* owner, const QString& path);

} // namespace velk::ui
