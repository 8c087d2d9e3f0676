/*
 * Converts between the document's code page 949 bytes and the editing box's UTF-8. ManualEditText
 * turns each CR LF into one LF and each lone CR or LF into its control picture; ManualFromEditText
 * undoes both steps before converting back, and reports the line of the first character that could
 * not be stored.
 */
#include "manualedit.h"

#include "cp949.h"

#include <algorithm>
#include <vector>

namespace velk {

namespace {

constexpr std::string_view kLoneCr = "\xE2\x90\x8D"; // U+240D SYMBOL FOR CARRIAGE RETURN
constexpr std::string_view kLoneLf = "\xE2\x90\x8A"; // U+240A SYMBOL FOR LINE FEED

} // namespace

std::string ManualEditText(const ManualDocument& document) {
    const std::string utf8 = Cp949ToText(document.text());
    std::string shown;
    shown.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        // Only CR followed by LF is a line end, and the LF is consumed with it, so "a\r\nb" shows
        // as "a\nb".
        if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') {
            shown += '\n';
            ++i;
        } else if (c == '\r') {
            shown += kLoneCr;
        } else if (c == '\n') {
            shown += kLoneLf;
        } else {
            shown += c;
        }
    }
    return shown;
}

ManualFromBox ManualFromEditText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size() + utf8.size() / 16);
    std::vector<std::size_t> lineEnds; // where each line of the box ends in `text`
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const std::string_view rest = utf8.substr(i);
        if (rest.front() == '\n') {
            // The offset is recorded before the CR LF is appended, so it is where the line ends:
            // "ab\ncd" gives {2}.
            lineEnds.push_back(text.size());
            text += "\r\n";
        } else if (rest.starts_with(kLoneCr)) {
            text += '\r';
            // The loop's own ++i steps past the picture's last byte.
            i += kLoneCr.size() - 1;
        } else if (rest.starts_with(kLoneLf)) {
            text += '\n';
            i += kLoneLf.size() - 1;
        } else {
            text += rest.front();
        }
    }
    Cp949Text cp949 = TextToCp949(text);
    ManualFromBox box{ManualDocument(std::move(cp949.bytes)), std::nullopt};
    if (cp949.refused) {
        // The count of line ends at or before the refused offset is its line: with {2}, offset 1
        // gives 0 and offset 4 gives 1.
        const auto line =
            std::upper_bound(lineEnds.begin(), lineEnds.end(), cp949.refused->offset) -
            lineEnds.begin();
        box.refused =
            UnstorableManualCharacter{cp949.refused->character, static_cast<std::size_t>(line)};
    }
    return box;
}

std::optional<std::size_t> FindManualText(std::u16string_view text, std::u16string_view needle,
                                          std::size_t from) {
    // Without this check, an empty needle would match at `from` itself.
    if (needle.empty() || from > text.size()) {
        return std::nullopt;
    }
    const std::size_t at = text.find(needle, from);
    return at == std::u16string_view::npos ? std::nullopt : std::optional<std::size_t>(at);
}

} // namespace velk
