/*
 * Reads, splits, edits and writes a settings file made of byte lines numbered from 1.
 * ParseSettings splits the text at LF and drops a CR before it. SettingsContent ends every line
 * with CRLF. Folder lines are kept in code page 949 when that spells the folder exactly, and
 * otherwise behind the mark.
 */
#include "settings.h"

#include "cp949.h"
#include "fileaccess.h"
#include "filewriter.h"

#include <stdexcept>

namespace velk {

namespace {

// A folder whose name code page 949 cannot spell is kept as its own bytes behind a byte order
// mark, which no code page 949 folder line begins with.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

} // namespace

std::string SettingsContent(const SettingsLines& lines) {
    std::string content;
    for (const std::string& line : lines) {
        content += line;
        content += "\r\n";
    }
    return content;
}

SettingsLines ReadSettingsFile(const std::filesystem::path& file) {
    return ParseSettings(ReadFileText(file, kSettingsFileCap));
}

SettingsLines ParseSettings(std::string_view content) {
    SettingsLines lines;
    std::size_t start = 0;
    // A last line with no LF is still kept, and empty content gives no lines. For example,
    // "a\r\nb\r\n" gives "a" and "b" with no trailing empty line.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        end = end == std::string::npos ? content.size() : end;
        if (end > start && content[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(content.substr(start, end - start));
        start = next;
    }
    return lines;
}

void WriteSettingsFile(const std::filesystem::path& file, const SettingsLines& lines) {
    WriteWholeFile(file, SettingsContent(lines));
}

bool UpdateSettingsFile(const std::filesystem::path& file, const SettingsLines& lines) {
    const std::string content = SettingsContent(lines);
    std::error_code missing;
    // If the file already holds this exact content, nothing is written and the result is false. A
    // failed exists check counts as a missing file, so the file is then written.
    if (std::filesystem::exists(file, missing) && ReadFileText(file, kSettingsFileCap) == content) {
        return false;
    }
    WriteWholeFile(file, content);
    return true;
}

std::string SettingsLine(const SettingsLines& lines, int n) {
    // A line outside 1 to size reads as empty, so a missing line and an empty one look alike.
    if (n < 1 || static_cast<std::size_t>(n) > lines.size()) {
        return {};
    }
    return lines[static_cast<std::size_t>(n) - 1];
}

void SetSettingsLine(SettingsLines& lines, int n, const std::string& bytes) {
    if (n < 1) {
        throw std::out_of_range("settings line " + std::to_string(n));
    }
    if (lines.size() < static_cast<std::size_t>(n)) {
        lines.resize(static_cast<std::size_t>(n));
    }
    lines[static_cast<std::size_t>(n) - 1] = bytes;
}

std::string SettingsFolder(const SettingsLines& lines, int n) {
    const std::string line = SettingsLine(lines, n);
    const std::string_view bytes = line;
    return bytes.starts_with(kUtf8Mark) ? std::string(bytes.substr(kUtf8Mark.size()))
                                        : Cp949ToFileName(bytes);
}

void SetSettingsFolder(SettingsLines& lines, int n, const std::string& folder) {
    const Cp949Text cp949 = TextToCp949(folder);
    // Code page 949 bytes are refused when they begin like the mark, since a reader would then
    // strip them as text after the mark.
    const bool spelled = !cp949.refused && !cp949.bytes.starts_with(kUtf8Mark) &&
                         Cp949ToFileName(cp949.bytes) == folder;
    SetSettingsLine(lines, n, spelled ? cp949.bytes : std::string(kUtf8Mark) + folder);
}

} // namespace velk
