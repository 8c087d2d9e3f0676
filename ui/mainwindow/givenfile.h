#pragma once
// Files handed to the editor from outside: one dropped on its window, one named on its command
// line. Either is opened as a file chosen in the open dialog.
#include <QString>
#include <QStringList>
#include <optional>

class QMimeData;

namespace velk::ui {

// The one local file a drag carries; several files, or anything else, are not a file to open.
std::optional<QString> DroppedFile(const QMimeData* data);

// The first argument after the program's name, made absolute against the working folder the
// program was started in; without one, nothing is opened.
std::optional<QString> FileFromArguments(const QStringList& arguments,
                                         const QString& workingFolder);

} // namespace velk::ui
