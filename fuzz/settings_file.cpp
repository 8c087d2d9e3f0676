// The settings file in any content: garbage, over-long lines, bytes that are not code page 949.
// Reading never faults and hands the window UTF-8 folders; the lines after the two folders keep
// their bytes; and once written, the content reads and writes back byte for byte. All in memory.
#include "fuzzfile.h"
#include "settings.h"

#include <algorithm>

using namespace velk;

namespace {

std::string rewritten(std::string_view content, SettingsLines& lines) {
    lines = ParseSettings(content);
    return SettingsContent(lines);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    SettingsLines lines;
    const std::string once = rewritten(content, lines);
    for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 2); ++i) {
        FUZZ_CHECK(fuzz::IsUtf8(lines[i]));
    }
    // Every line after the two folders is the file's own bytes between its line breaks.
    std::size_t start = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::size_t end = content.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? size : end;
        std::string_view raw = content.substr(start, stop - start);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        if (n >= 2) {
            FUZZ_CHECK(lines[n] == raw);
        }
        start = stop + 1;
    }
    FUZZ_CHECK(SettingsLine(lines, static_cast<int>(lines.size()) + 1).empty());

    SettingsLines again;
    FUZZ_CHECK(rewritten(once, again) == once);
    FUZZ_CHECK(again.size() == lines.size());
    return 0;
}
