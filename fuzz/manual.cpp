// The manual file in any content. Loading never faults and gives the file's bytes in reading
// order; a section (one per input, chosen by the input's first byte, -1 to 60), drawn as styled
// lines, converts to UTF-8 and exports as plain text and as 7-bit rich text; the editing box's text
// comes back unchanged after its first trip; and saving the document just loaded writes the file
// back byte for byte (a text whose last line has no line break gets one). All in memory.
#include "fuzzfile.h"
#include "manualedit.h"
#include "manualexport.h"
#include "manualfile.h"
#include "manualrender.h"

#include <algorithm>
#include <string>

using namespace velk;

namespace {

void drawSection(const ManualDocument& document, int section) {
    const ManualSectionBody body = document.FindManualSection(section);
    FUZZ_CHECK(body.empty() ||
               (body.first >= 0 && static_cast<std::size_t>(body.last) < document.lineCount()));
    std::optional<ManualStyle> style;
    const std::vector<StyledLine> lines = RenderManualLines(document, body.first, body.last, style);
    for (const std::string& text : LineTextsAsUtf8(lines)) {
        FUZZ_CHECK(fuzz::IsUtf8(text));
    }
    std::string plain;
    for (const StyledLine& line : lines) {
        plain += line.text + "\r\n";
    }
    FUZZ_CHECK(ManualPlainText(lines) == plain);
    const std::string rich = ManualRichText(lines);
    FUZZ_CHECK(std::ranges::all_of(rich, [](char c) { return (c & 0x80) == 0; }));
    FUZZ_CHECK(rich.starts_with("{\\rtf") && rich.ends_with("}\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ManualDocument document = ManualFromStored(std::span<const std::uint8_t>(data, size));
    std::string reading(data, data + size);
    std::reverse(reading.begin(), reading.end());
    FUZZ_CHECK(document.text() == reading + "\r\n");
    for (std::size_t i = 0; i < document.lineCount(); ++i) {
        FUZZ_CHECK(document.line(i).find("\r\n") == std::string_view::npos);
    }
    // One section per input keeps the target quick; the corpus varies which one.
    drawSection(document, size == 0 ? -1 : data[0] % (kManualSectionCount + 1) - 1);

    const std::string shown = ManualEditText(document);
    FUZZ_CHECK(fuzz::IsUtf8(shown));
    const ManualFromBox box = ManualFromEditText(shown);
    FUZZ_CHECK(!box.refused && box.document.text() == document.text());

    // A text that does not end its last line keeps the line break the load gave it.
    const std::string_view stored = ManualTextToStore(document);
    const std::string kept = reading.empty() || reading.ends_with("\r\n") ? "" : "\r\n";
    FUZZ_CHECK(stored == reading + kept);
    return 0;
}
