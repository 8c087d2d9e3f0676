#pragma once
// The manual's text in memory: code page 949 bytes whose lines end with CR LF. Only CR LF ends a
// line; a lone CR or LF is a byte of its line. The lines and the section markers are indexed
// once, on the first question about them after the text was set, so that reading the file costs
// no more than its copy and finding a section never scans the text again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velk {

inline constexpr int kManualSectionCount = 61; // SectionNumber 0 to 60

// The style lines "N", "G", "B" and "R".
enum class ManualStyle { Normal, Green, Blue, Red };

// A line compared byte for byte, with case: the style it sets, if it is a style line.
std::optional<ManualStyle> StyleOfLine(std::string_view line);
// The blank-line mark "P".
bool IsBlankMark(std::string_view line);
// The start and end markers of a section: "S05"/"E05" for 5, "S10"/"E10" for 10, "S-1"/"E-1" for
// -1.
std::pair<std::string, std::string> SectionMarkers(int section);

// A section's body, lines first to last; empty when last < first.
struct ManualSectionBody {
    std::int64_t first = 0;
    std::int64_t last = 0;
    bool empty() const { return last < first; }
    friend bool operator==(const ManualSectionBody&, const ManualSectionBody&) = default;
};

class ManualDocument {
public:
    ManualDocument(); // the empty text: one empty line
    explicit ManualDocument(std::string text);

    const std::string& text() const { return text_; }
    std::size_t lineCount() const { return index().lineStarts.size(); }
    std::string_view line(std::size_t index) const;

    // The lines strictly between the section's markers. The last occurrence of each marker wins;
    // a marker that is missing leaves its bound at 0.
    ManualSectionBody FindManualSection(int section) const;

private:
    struct Index {
        std::vector<std::size_t> lineStarts;
        std::unordered_map<std::string, std::size_t> markerLines; // candidate marker -> last line
    };
    const Index& index() const;

    std::string text_;
    mutable std::optional<Index> index_; // built on first use
};

} // namespace velk
