#pragma once
// The settings file "VELKDIR.INI": plain code page 949 lines, each ended by CR LF. Line 1 is the
// program folder, line 2 the save folder; further lines are carried along unchanged.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Every line as the file's own bytes between its line breaks: a line nobody set is written back
// exactly as it was read. The folders are read from and set into their lines by name.
using SettingsLines = std::vector<std::string>;

// Throws FileOpenError naming the file when it cannot be read or is not a regular file (a pipe
// under the name is never waited on).
SettingsLines ReadSettingsFile(const std::filesystem::path& file);
// The lines of a settings file's content.
SettingsLines ParseSettings(std::string_view content);
// The content WriteSettingsFile stores for `lines`.
std::string SettingsContent(const SettingsLines& lines);
// Creates or replaces the file in one step; throws FileOpenError naming it when something other
// than a regular file stands under its name, FileWriteError when it cannot be written whole
// (the old file then stays as it was).
void WriteSettingsFile(const std::filesystem::path& file, const SettingsLines& lines);
// The same, except that a file which already holds exactly these bytes is left as it is (and so
// is not flushed and renamed again); true when the file was written.
bool UpdateSettingsFile(const std::filesystem::path& file, const SettingsLines& lines);

// Line n (1-based) as its bytes; a line that does not exist reads as empty.
std::string SettingsLine(const SettingsLines& lines, int n);
// Sets line n to these bytes, adding empty lines before it as needed.
void SetSettingsLine(SettingsLines& lines, int n, const std::string& bytes);

// The folder line n names, as a file-system name: its code page 949 characters in UTF-8, the
// bytes that are no code page 949 character as they are (so that such a folder is still found).
std::string SettingsFolder(const SettingsLines& lines, int n);
// Line n naming `folder` (a file-system name): in code page 949 when it spells the whole name,
// otherwise the name's own bytes behind a UTF-8 byte order mark. SettingsFolder gives it back.
void SetSettingsFolder(SettingsLines& lines, int n, const std::string& folder);

} // namespace velk
