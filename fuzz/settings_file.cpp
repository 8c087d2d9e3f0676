// The settings file in any content: garbage, over-long lines, bytes that are not code page 949.
// Reading never faults; every line keeps its bytes, so the content is written back byte for byte
// once its line breaks are CR LF; and a folder set into a line is the folder read from it. All in
// memory.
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
    // Every line is the file's own bytes between its line breaks.
    std::size_t start = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::size_t end = content.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? size : end;
        std::string_view raw = content.substr(start, stop - start);
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        FUZZ_CHECK(lines[n] == raw);
        start = stop + 1;
    }
    FUZZ_CHECK(SettingsLine(lines, static_cast<int>(lines.size()) + 1).empty());
    for (int n = 1; n <= std::min<int>(static_cast<int>(lines.size()), 2); ++n) {
        const std::string folder = SettingsFolder(lines, n);
        SettingsLines set;
        SetSettingsFolder(set, n, folder);
        FUZZ_CHECK(SettingsFolder(set, n) == folder);
        SetSettingsFolder(set, n, lines[n - 1]); // the bytes themselves, as a name
        FUZZ_CHECK(SettingsFolder(set, n) == lines[n - 1]);
    }

    SettingsLines again;
    FUZZ_CHECK(rewritten(once, again) == once);
    FUZZ_CHECK(again.size() == lines.size());
    return 0;
}
