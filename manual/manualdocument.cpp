#include "manualdocument.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace velk {

namespace {

// "S-2147483648" is the longest marker any int can have.
constexpr std::size_t kLongestMarker = 12;

bool couldBeMarker(std::string_view line) {
    return line.size() >= 2 && line.size() <= kLongestMarker && (line[0] == 'S' || line[0] == 'E');
}

// The bytes of the eight at `bytes` that are line feeds, each as its top bit (0x80) in the word
// read from them; exact, with no carries from one byte into the next.
std::uint64_t lineFeedsIn(const char* bytes) {
    constexpr std::uint64_t kEach = 0x0101010101010101;
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    const std::uint64_t x = word ^ (kEach * '\n'); // a line feed is now a zero byte
    const std::uint64_t low7 = kEach * 0x7F;
    return ~(((x & low7) + low7) | x) & (kEach * 0x80);
}

// Which of the eight bytes holds the first line feed of `found`, counted in memory order; that
// line feed is taken out of `found`.
std::size_t takeFirst(std::uint64_t& found) {
    if constexpr (std::endian::native == std::endian::little) {
        const int bit = std::countr_zero(found);
        found &= found - 1;
        return static_cast<std::size_t>(bit) / 8;
    } else {
        const int bit = 63 - std::countl_zero(found);
        found &= ~(std::uint64_t{1} << bit);
        return static_cast<std::size_t>(63 - bit) / 8;
    }
}

} // namespace

std::optional<ManualStyle> StyleOfLine(std::string_view line) {
    if (line == "N") {
        return ManualStyle::Normal;
    }
    if (line == "G") {
        return ManualStyle::Green;
    }
    if (line == "B") {
        return ManualStyle::Blue;
    }
    if (line == "R") {
        return ManualStyle::Red;
    }
    return std::nullopt;
}

bool IsBlankMark(std::string_view line) {
    return line == "P";
}

std::pair<std::string, std::string> SectionMarkers(int section) {
    std::string number = std::to_string(section);
    if (number.size() == 1) {
        number.insert(0, 1, '0');
    }
    return {"S" + number, "E" + number};
}

ManualDocument::ManualDocument() = default;

ManualDocument::ManualDocument(std::string text) : text_(std::move(text)) {}

// A line starts at the text's start and after every CR LF; the empty piece after a final CR LF
// is no line, but the empty text is one empty line. Lines and markers are taken in one pass.
const ManualDocument::Index& ManualDocument::index() const {
    if (index_) {
        return *index_;
    }
    Index& built = index_.emplace();
    const char* const begin = text_.data();
    const std::size_t size = text_.size();
    const auto addLine = [&built, begin](std::size_t start, std::size_t end) {
        const std::string_view line(begin + start, end - start);
        if (couldBeMarker(line)) {
            built.markerLines[std::string(line)] = built.lineStarts.size();
        }
        built.lineStarts.push_back(start);
    };
    std::size_t start = 0;
    const auto lineFeedAt = [&](std::size_t at) {
        if (at > 0 && begin[at - 1] == '\r') {
            addLine(start, at - 1);
            start = at + 1;
        }
    };
    std::size_t word = 0;
    for (; word + sizeof(std::uint64_t) <= size; word += sizeof(std::uint64_t)) {
        for (std::uint64_t found = lineFeedsIn(begin + word); found != 0;) {
            lineFeedAt(word + takeFirst(found));
        }
    }
    for (; word < size; ++word) {
        if (begin[word] == '\n') {
            lineFeedAt(word);
        }
    }
    if (start < size || built.lineStarts.empty()) {
        addLine(start, size);
    }
    return built;
}

std::string_view ManualDocument::line(std::size_t number) const {
    const std::vector<std::size_t>& starts = index().lineStarts;
    const std::size_t start = starts.at(number);
    std::size_t end = text_.size();
    if (number + 1 < starts.size()) {
        end = starts[number + 1] - 2;
    } else if (end - start >= 2 && text_.compare(end - 2, 2, "\r\n") == 0) {
        end -= 2;
    }
    return std::string_view(text_).substr(start, end - start);
}

ManualSectionBody ManualDocument::FindManualSection(int section) const {
    const auto [start, end] = SectionMarkers(section);
    const auto& markers = index().markerLines;
    ManualSectionBody body;
    if (const auto found = markers.find(start); found != markers.end()) {
        body.first = static_cast<std::int64_t>(found->second) + 1;
    }
    if (const auto found = markers.find(end); found != markers.end()) {
        body.last = static_cast<std::int64_t>(found->second) - 1;
    }
    return body;
}

} // namespace velk
