// The common file in any length and content. Input: one byte choosing the endings and the
// catalogue action, then the file. Reading never faults; a write changes only the three ending
// bytes and, when asked, the catalogue bytes 24-89 that the file holds, never its length; and
// reading then writing without edits leaves a file whose endings are 0 or 1 byte for byte.
#include "commonfile.h"
#include "fuzzfile.h"
#include "savelayout.h"

using namespace velk;

namespace {

fuzz::Bytes expectedAfterWrite(fuzz::Bytes bytes, const std::array<bool, 3>& endings,
                               CatalogueAction action) {
    for (std::size_t i = 0; i < common::kEndingCount && i < bytes.size(); ++i) {
        bytes[common::kEnding1 + i] = endings[i] ? 1 : 0;
    }
    if (action != CatalogueAction::Keep) {
        const std::size_t end = common::kCatalogue + common::kCatalogueWritten;
        for (std::size_t i = common::kCatalogue; i < end && i < bytes.size(); ++i) {
            bytes[i] = action == CatalogueAction::Complete ? 1 : 0;
        }
    }
    return bytes;
}

CommonFlags read(const std::filesystem::path& file) {
    FileAccess access(file);
    return ReadCommonFlags(access);
}

void write(const std::filesystem::path& file, const std::array<bool, 3>& endings,
           CatalogueAction action) {
    FileAccess access(file);
    WriteCommonFlags(access, endings, action);
    access.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const fuzz::Bytes original(data + 1, data + size);
    const auto file = fuzz::ScratchFile("SVCMN.E5S");
    fuzz::WriteFile(file, original.data(), original.size());

    // Unedited: what was read goes back.
    const CommonFlags flags = read(file);
    write(file, flags.endings, CatalogueAction::Keep);
    FUZZ_CHECK(fuzz::ReadFile(file) ==
               expectedAfterWrite(original, flags.endings, CatalogueAction::Keep));
    bool endingsPlain = true;
    for (std::size_t i = 0; i < common::kEndingCount && i < original.size(); ++i) {
        endingsPlain = endingsPlain && original[i] <= 1;
    }
    if (endingsPlain) {
        FUZZ_CHECK(fuzz::ReadFile(file) == original);
    }

    // Edited: the chosen endings and catalogue action, then what a reader sees of them.
    const std::array<bool, 3> endings{(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0};
    const auto action = static_cast<CatalogueAction>((choice >> 3) % 3);
    const fuzz::Bytes before = fuzz::ReadFile(file);
    write(file, endings, action);
    FUZZ_CHECK(fuzz::ReadFile(file) == expectedAfterWrite(before, endings, action));
    const CommonFlags after = read(file);
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        FUZZ_CHECK(after.endings[i] == (endings[i] && i < original.size()));
    }
    if (action != CatalogueAction::Keep) {
        const bool whole = original.size() >= common::kCatalogue + common::kCatalogueRead;
        FUZZ_CHECK(after.catalogueComplete == (action == CatalogueAction::Complete && whole));
    }
    return 0;
}
