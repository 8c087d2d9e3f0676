#include "settings.h"

#include "convertU.h"
#include "errors.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace velk {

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
        lines.push_back(Cp949ToUtf8(std::string_view(content).substr(start, end - start)));
        start = next;
    }
    return lines;
}

void WriteSettingsFile(const std::filesystem::path& file, const SettingsLines& lines) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << Utf8ToCp949(line) << "\r\n";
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
