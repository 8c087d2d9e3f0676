// The common file in any length and content, in memory. Input: one byte choosing the endings and
// the catalogue action, then the file. Reading never faults; a write changes only the three
// ending bytes and, when asked, the catalogue bytes 24-89, growing a short file with zero bytes
// as far as it writes; and reading then writing without edits leaves a file whose endings are
// 0 or 1 byte for byte.
#include "commonfile.h"
#include "fuzzfile.h"
#include "savelayout.h"
#include "writeplan.h"

#include <algorithm>

using namespace velk;

namespace {

fuzz::Bytes expectedAfterWrite(fuzz::Bytes bytes, const std::array<bool, 3>& endings,
                               CatalogueAction action) {
    const std::size_t end = action == CatalogueAction::Keep
                                ? common::kEndingCount
                                : common::kCatalogue + common::kCatalogueWritten;
    bytes.resize(std::max(bytes.size(), end), 0);
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        bytes[common::kEnding1 + i] = endings[i] ? 1 : 0;
    }
    if (action != CatalogueAction::Keep) {
        std::fill(bytes.begin() + common::kCatalogue, bytes.begin() + static_cast<long>(end),
                  action == CatalogueAction::Complete ? 1 : 0);
    }
    return bytes;
}

fuzz::Bytes write(const fuzz::Bytes& file, const std::array<bool, 3>& endings,
                  CatalogueAction action) {
    const FilePlan plan{"SVCMN.E5S", PlannedBytes(CommonFlagWrites(endings, action)), true};
    return PlannedContent(plan, file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const fuzz::Bytes original(data + 1, data + size);

    // Unedited: what was read goes back.
    const CommonFlags flags = ReadCommonFlags(original);
    const fuzz::Bytes unedited = write(original, flags.endings, CatalogueAction::Keep);
    FUZZ_CHECK(unedited == expectedAfterWrite(original, flags.endings, CatalogueAction::Keep));
    bool endingsPlain = original.size() >= common::kEndingCount;
    for (std::size_t i = 0; i < common::kEndingCount && i < original.size(); ++i) {
        endingsPlain = endingsPlain && original[i] <= 1;
    }
    if (endingsPlain) {
        FUZZ_CHECK(unedited == original);
    }

    // Edited: the chosen endings and catalogue action, then what a reader sees of them.
    const std::array<bool, 3> endings{(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0};
    const auto action = static_cast<CatalogueAction>((choice >> 3) % 3);
    const fuzz::Bytes after = write(unedited, endings, action);
    FUZZ_CHECK(after == expectedAfterWrite(unedited, endings, action));
    const CommonFlags shown = ReadCommonFlags(after);
    FUZZ_CHECK(shown.endings == endings);
    if (action != CatalogueAction::Keep) {
        FUZZ_CHECK(shown.catalogueComplete == (action == CatalogueAction::Complete));
    }
    return 0;
}
