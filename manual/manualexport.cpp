#include "manualexport.h"

#include <cstdint>

namespace velk {

namespace {

// Lines before any style line are drawn in the view's base font, "굴림" 13 pixels: 10 points.
constexpr int kBaseHalfPoints = 20;

// The colour table's entries 1 to 4, in the order of ManualStyle.
constexpr ManualStyle kTableOrder[] = {ManualStyle::Normal, ManualStyle::Green, ManualStyle::Blue,
                                       ManualStyle::Red};

std::string colourTable() {
    std::string table = "{\\colortbl;";
    for (ManualStyle style : kTableOrder) {
        const ManualStyleLook look = LookOf(style);
        table += "\\red" + std::to_string(look.red) + "\\green" + std::to_string(look.green) +
                 "\\blue" + std::to_string(look.blue) + ";";
    }
    return table + "}";
}

std::string styleControls(const std::optional<ManualStyle>& style) {
    if (!style) {
        return "\\plain\\f0\\fs" + std::to_string(kBaseHalfPoints) + " ";
    }
    const ManualStyleLook look = LookOf(*style);
    return "\\plain\\f0\\cf" + std::to_string(static_cast<int>(*style) + 1) + "\\fs" +
           std::to_string(look.points * 2) + (look.bold ? "\\b " : " ");
}

// The next code point of valid UTF-8 text, advancing `at`.
char32_t nextCodePoint(const std::string& utf8, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    const int length = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t c = length == 0 ? lead : lead & (0x3F >> length);
    for (int i = 0; i < length && at < utf8.size(); ++i) {
        c = (c << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
    }
    return c;
}

// Plain characters stand as they are, the three RTF delimiters are escaped, everything else is a
// Unicode escape (a signed 16-bit number) followed by "?" for readers without Unicode.
void appendEscaped(std::string& rtf, const std::string& utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, at);
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
            rtf += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            rtf += static_cast<char>(c);
        } else if (c == '\t') {
            rtf += "\\tab ";
        } else if (c < 0x10000) {
            rtf += "\\u" + std::to_string(static_cast<std::int16_t>(c)) + "?";
        } else {
            rtf += "?";
        }
    }
}

} // namespace

std::string ManualPlainText(std::span<const StyledLine> lines) {
    std::string text;
    for (const StyledLine& line : lines) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

std::string ManualRichText(std::span<const StyledLine> lines) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg949\\deff0\\uc1\n{\\fonttbl{\\f0\\fnil\\fcharset129 ";
    appendEscaped(rtf, "굴림");
    rtf += ";}}\n" + colourTable() + "\n\\pard\n";
    const std::vector<std::string> texts = LineTextsAsUtf8(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rtf += styleControls(lines[i].style);
        appendEscaped(rtf, texts[i]);
        rtf += "\\par\n";
    }
    return rtf + "}\n";
}

} // namespace velk
