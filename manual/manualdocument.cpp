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

constexpr std::size_t kWord = sizeof(std::uint64_t);

// Eight bytes as one word, the first of them in its lowest byte on any machine.
std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, kWord);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    return word;
}

// The bytes of `word` equal to `c`, each as its top bit (0x80); exact, with no carries from one
// byte into the next.
std::uint64_t bytesEqual(std::uint64_t word, char c) {
    constexpr std::uint64_t kEach = 0x0101010101010101;
    const std::uint64_t x = word ^ (kEach * static_cast<unsigned char>(c)); // now a zero byte
    const std::uint64_t low7 = kEach * 0x7F;
    return ~(((x & low7) + low7) | x) & (kEach * 0x80);
}

// Where the lines after CR LF start, the text read a word at a time: every LF whose byte before
// is a CR, also across two words. The starts are written ahead of the count without asking
// whether each is one, which keeps the loop free of guesses about the text.
void addLineStarts(std::string_view text, std::vector<std::size_t>& starts) {
    std::size_t count = starts.size();
    std::uint64_t crBefore = 0; // the last byte of the word before was a CR: 0x80
    std::size_t at = 0;
    for (; at + kWord <= text.size(); at += kWord) {
        const std::uint64_t word = wordAt(text.data() + at);
        const std::uint64_t crs = bytesEqual(word, '\r');
        std::uint64_t breaks = bytesEqual(word, '\n') & ((crs << 8) | crBefore);
        crBefore = crs >> 56;
        if (starts.size() < count + kWord) {
            starts.resize(2 * starts.size() + kWord);
        }
        std::size_t* out = starts.data() + count;
        for (std::size_t written = 0; written < 2 || breaks != 0; ++written) {
            out[written] = at + static_cast<std::size_t>(std::countr_zero(breaks)) / 8 + 1;
            count += breaks != 0 ? 1 : 0;
            breaks &= breaks - 1;
        }
    }
    starts.resize(count);
    for (; at < text.size(); ++at) {
        if (text[at] == '\n' && at > 0 && text[at - 1] == '\r') {
            starts.push_back(at + 1);
        }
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
// is no line, but the empty text is one empty line. The text is read once for its line breaks; the
// markers are looked for only among lines that begin as one.
const ManualDocument::Index& ManualDocument::index() const {
    if (index_) {
        return *index_;
    }
    Index& built = index_.emplace();
    std::vector<std::size_t>& starts = built.lineStarts;
    starts.push_back(0);
    addLineStarts(text_, starts);
    if (starts.size() > 1 && starts.back() == text_.size()) {
        starts.pop_back();
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const char first = text_[starts[i]]; // the text's end when it is empty: '\0'
        if (first == 'S' || first == 'E') {
            const std::string_view candidate = line(i);
            if (couldBeMarker(candidate)) {
                built.markerLines[std::string(candidate)] = i;
            }
        }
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
