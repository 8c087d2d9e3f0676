#pragma once
// Files handed to the editor from outside: one dropped on its window, one named on its command
// line. Either is opened as a file chosen in the open dialog. Their names are kept as the bytes
// they are, so that a file whose name is not UTF-8 opens too; Qt's own dialog cannot name such
// a file, and the window says so instead of opening another name.
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QMimeData;

namespace velk::ui {

// The one local file a drag carries, its name as the bytes its link spells; several files, or
// anything else, are not a file to open.
std::optional<std::filesystem::path> DroppedFile(const QMimeData* data);

// The first argument after the program's name, as its bytes, made absolute against the working
// folder the program was started in; without one, nothing is opened.
std::optional<std::filesystem::path> FileFromArguments(const std::vector<std::string>& arguments,
                                                       const std::filesystem::path& workingFolder);

// Qt's dialog shows a name that is not UTF-8 with stand-in characters, and choosing it gives a
// name no file has: the entry of the chosen file's folder so shown, when `chosen` itself does not
// exist.
std::optional<std::filesystem::path> EntryShownAs(const std::filesystem::path& chosen);

} // namespace velk::ui
