#pragma once
// The settings file "VELKDIR.INI": plain code page 949 lines, each ended by CR LF. Line 1 is the
// program folder, line 2 the save folder; further lines are carried along unchanged.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

// Lines 1 and 2 in UTF-8; the lines after them as the file's own bytes, carried along unchanged.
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

// Line n (1-based); a line that does not exist reads as empty text.
std::string SettingsLine(const SettingsLines& lines, int n);
// Sets line n, adding empty lines before it as needed.
void SetSettingsLine(SettingsLines& lines, int n, const std::string& text);

} // namespace velk
