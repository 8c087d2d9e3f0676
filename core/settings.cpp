#include "settings.h"

#include "convertU.h"
#include "errors.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velk {

namespace {

// The two folders are text; the lines after them belong to nobody here and keep their bytes.
constexpr std::size_t kTextLines = 2;

// A folder whose name code page 949 cannot spell is kept as UTF-8 behind a byte order mark, which
// no code page 949 folder line begins with; every other name is stored in code page 949 as ever.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

std::string encodeTextLine(const std::string& utf8) {
    std::string cp949 = Utf8ToCp949(utf8);
    return Cp949ToUtf8(cp949) == utf8 ? cp949 : std::string(kUtf8Mark) + utf8;
}

std::string decodeTextLine(std::string_view raw) {
    return raw.starts_with(kUtf8Mark) ? std::string(raw.substr(kUtf8Mark.size()))
                                      : Cp949ToUtf8(raw);
}

} // namespace

SettingsLines ReadSettingsFile(const std::filesystem::path& file) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(file, error)) {
        throw FileOpenError(file);
    }
    const std::string content((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw FileOpenError(file);
    }
    SettingsLines lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        const std::size_t next = end == std::string::npos ? content.size() : end + 1;
        end = end == std::string::npos ? content.size() : end;
        if (end > start && content[end - 1] == '\r') {
            --end;
        }
        const std::string_view raw = std::string_view(content).substr(start, end - start);
        lines.push_back(lines.size() < kTextLines ? decodeTextLine(raw) : std::string(raw));
        start = next;
    }
    return lines;
}

void WriteSettingsFile(const std::filesystem::path& file, const SettingsLines& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out << (i < kTextLines ? encodeTextLine(lines[i]) : lines[i]) << "\r\n";
    }
    out.close();
    if (!out) {
        throw FileOpenError(file);
    }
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
