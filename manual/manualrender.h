#pragma once
// A section drawn as styled lines: style lines set the style of the text lines after them, "P"
// gives an empty line, every other line is shown as it stands.
#include "manualdocument.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velk {

// How a style shows: its colour, its size in points and its weight.
struct ManualStyleLook {
    std::uint8_t red, green, blue;
    int points;
    bool bold;
    friend bool operator==(const ManualStyleLook&, const ManualStyleLook&) = default;
};
ManualStyleLook LookOf(ManualStyle style);

struct StyledLine {
    std::optional<ManualStyle> style; // none: the view's base font
    std::string text;                 // code page 949 bytes
    friend bool operator==(const StyledLine&, const StyledLine&) = default;
};

// Lines first to last of the document (nothing when last < first). `style` is the style in force
// before the first line, as the view's insertion point keeps it, and the style after the last.
std::vector<StyledLine> RenderManualLines(const ManualDocument& document, std::int64_t first,
                                          std::int64_t last, std::optional<ManualStyle>& style);

// The lines' texts as UTF-8, converted in one pass.
std::vector<std::string> LineTextsAsUtf8(std::span<const StyledLine> lines);

} // namespace velk
