#include "settings.h"

#include "convertU.h"
#include "fileaccess.h"
#include "filewriter.h"

#include <stdexcept>

namespace velk {

namespace {

// The two folders are text; the lines after them belong to nobody here and keep their bytes.
constexpr std::size_t kTextLines = 2;

// A folder whose name code page 949 cannot spell is kept as UTF-8 behind a byte order mark, which
// no code page 949 folder line begins with; every other name is stored in code page 949 as ever.
// A replacement character stands for bytes lost when the line was read and is written as '?'.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool spelledByCp949(std::string utf8) {
    for (std::size_t at = utf8.find(kReplacement); at != std::string::npos;
         at = utf8.find(kReplacement, at)) {
        utf8.erase(at, kReplacement.size());
    }
    return Cp949ToUtf8(Utf8ToCp949(utf8)) == utf8;
}

std::string encodeTextLine(const std::string& utf8) {
    return spelledByCp949(utf8) ? Utf8ToCp949(utf8) : std::string(kUtf8Mark) + utf8;
}

std::string decodeTextLine(std::string_view raw) {
    return raw.starts_with(kUtf8Mark) ? ValidUtf8(raw.substr(kUtf8Mark.size())) : Cp949ToUtf8(raw);
}

} // namespace

std::string SettingsContent(const SettingsLines& lines) {
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        content += i < kTextLines ? encodeTextLine(lines[i]) : lines[i];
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
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        end = end == std::string::npos ? content.size() : end;
        if (end > start && content[end - 1] == '\r') {
            --end;
        }
        const std::string_view raw = content.substr(start, end - start);
        lines.push_back(lines.size() < kTextLines ? decodeTextLine(raw) : std::string(raw));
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
    if (std::filesystem::exists(file, missing) && ReadFileText(file, kSettingsFileCap) == content) {
        return false;
    }
    WriteWholeFile(file, content);
    return true;
}

std::string SettingsLine(const SettingsLines& lines, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > lines.size()) {
        return {};
    }
    return lines[static_cast<std::size_t>(n) - 1];
}

void SetSettingsLine(SettingsLines& lines, int n, const std::string& text) {
    if (n < 1) {
        throw std::out_of_range("settings line " + std::to_string(n));
    }
    if (lines.size() < static_cast<std::size_t>(n)) {
        lines.resize(static_cast<std::size_t>(n));
    }
    lines[static_cast<std::size_t>(n) - 1] = text;
}

} // namespace velk
