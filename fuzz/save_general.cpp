// A save of any length and content, in memory: the general fields and the header texts load
// without fault, the texts reach the window as UTF-8, and the write plan of the loaded fields
// without edits leaves every byte as it was.
#include "errors.h"
#include "fuzzfile.h"
#include "generalfields.h"
#include "savelayout.h"
#include "writeplan.h"

using namespace velk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Bytes original(data, data + size);
    const SaveHeaderTexts header = SaveHeaderOf(original);
    FUZZ_CHECK(fuzz::IsUtf8(header.first) && fuzz::IsUtf8(header.second));

    const GeneralFields fields = ReadGeneralFields(original);
    if (fields.stage) {
        if (const auto chapter = ChapterTitleFor(*fields.stage)) {
            FUZZ_CHECK(fuzz::IsUtf8(chapter->title));
        }
    }

    // A file too short for the last item leaves fields empty, and Apply refuses empty fields
    // before any write; every other file takes its loaded fields back unchanged.
    const bool whole = size >= save::kItemStock + save::kItemCount;
    try {
        const FilePlan plan{"SV00D.E5S", PlannedBytes(GeneralFieldWrites(fields)), false};
        FUZZ_CHECK(whole);
        FUZZ_CHECK(PlannedContent(plan, original) == original);
    } catch (const ConvertError&) {
        FUZZ_CHECK(!whole);
    }
    return 0;
}
