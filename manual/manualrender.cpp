/*
 * Turns a range of document lines into styled lines, and gives each style its colour, size and
 * weight. RenderManualLines carries the style in force through the caller's variable, so ranges
 * drawn one after another continue each other's style. LineTextsAsUtf8 converts the lines' texts
 * in one pass.
 */
#include "manualrender.h"

#include "cp949.h"

#include <algorithm>

namespace velk {

ManualStyleLook LookOf(ManualStyle style) {
    switch (style) {
    case ManualStyle::Green:
        return {0, 128, 0, 12, true};
    case ManualStyle::Blue:
        return {0, 0, 255, 13, true};
    case ManualStyle::Red:
        return {255, 0, 0, 14, true};
    case ManualStyle::Normal:
        break;
    }
    // Normal falls through to here, as does any value outside the four cases: black, 11 points,
    // not bold.
    return {0, 0, 0, 11, false};
}

std::vector<StyledLine> RenderManualLines(const ManualDocument& document, std::int64_t first,
                                          std::int64_t last, std::optional<ManualStyle>& style) {
    std::vector<StyledLine> lines;
    const auto count = static_cast<std::int64_t>(document.lineCount());
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i <= last && i < count; ++i) {
        const std::string_view line = document.line(static_cast<std::size_t>(i));
        if (const std::optional<ManualStyle> set = StyleOfLine(line)) {
            // A style line produces no output line of its own.
            style = set;
        } else {
            lines.push_back({style, IsBlankMark(line) ? std::string() : std::string(line)});
        }
    }
    return lines;
}

// No line holds a CR LF, so the lines joined by CR LF convert as one text and split back at the
// same places.
std::vector<std::string> LineTextsAsUtf8(std::span<const StyledLine> lines) {
    std::string joined;
    for (const StyledLine& line : lines) {
        joined += line.text;
        joined += "\r\n";
    }
    const std::string utf8 = Cp949ToUtf8(joined);
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (std::size_t from = 0; from < utf8.size();) {
        const std::size_t end = std::min(utf8.find("\r\n", from), utf8.size());
        texts.push_back(utf8.substr(from, end - from));
        from = end + 2;
    }
    // The final CR LF leaves no trailing entry, so each line yields one text; the resize keeps the
    // result one entry per line.
    texts.resize(lines.size());
    return texts;
}

} // namespace velk
