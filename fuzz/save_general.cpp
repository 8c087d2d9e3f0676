// A save of any length and content: the general fields and the header texts load without fault,
// the texts reach the window as UTF-8, and writing the loaded fields back without edits leaves
// every byte of the file as it was.
#include "editU.h"
#include "errors.h"
#include "fuzzfile.h"
#include "savelayout.h"

using namespace velk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::ScratchFile("SV00D.E5S");
    fuzz::WriteFile(file, data, size);

    const SaveHeaderTexts header = ReadSaveHeader(file);
    FUZZ_CHECK(fuzz::IsUtf8(header.first) && fuzz::IsUtf8(header.second));

    GeneralFields fields;
    {
        FileAccess save(file);
        FUZZ_CHECK(save.size() == size);
        fields = ReadGeneralFields(save);
    }
    if (fields.stage) {
        if (const auto chapter = ChapterTitleFor(*fields.stage)) {
            FUZZ_CHECK(fuzz::IsUtf8(chapter->title));
        }
    }

    // A file too short for the last item leaves fields empty, and Apply refuses empty fields
    // before any write; every other file takes its loaded fields back unchanged.
    const bool whole = size >= save::kItemStock + save::kItemCount;
    const GeneralValues values{fields.money, fields.items, fields.unitsAllowed, fields.meter};
    try {
        FileAccess save(file);
        WriteGeneralFields(save, values);
        save.close();
        FUZZ_CHECK(whole);
    } catch (const ConvertError&) {
        FUZZ_CHECK(!whole);
    }
    FUZZ_CHECK(fuzz::ReadFile(file) == fuzz::Bytes(data, data + size));
    return 0;
}
