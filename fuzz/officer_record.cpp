// One officer record in a save that may end anywhere inside it, in memory. Input: the officer
// index, the swap (mode, and whether the user chose one), then the record's bytes (as many as the
// file holds of it). Reading never faults; a store touches only the record's named bytes (and, for
// officer 0, the level's copy at offset 1); and a second read-then-store without edits leaves every
// byte as the first left it.
#include "errors.h"
#include "fuzzfile.h"
#include "officer.h"
#include "savelayout.h"
#include "writeplan.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace velk;

namespace {

// The record's offsets a store writes; all others (1, 27, 28, 30) keep their bytes.
constexpr std::array<std::size_t, 28> kStored = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                 21, 22, 23, 24, 25, 26, 29, 31};

bool storedAt(int officerIndex, std::size_t offset) {
    const std::size_t record = save::officerRecord(officerIndex);
    if (officerIndex == 0 && offset == save::kOfficer0LevelMirror) {
        return true;
    }
    return offset >= record && std::ranges::find(kStored, offset - record) != kStored.end();
}

bool complete(const OfficerFields& fields) {
    return std::ranges::none_of(fields.values, &std::string::empty) &&
           fields.unitClass != kNoSelection && fields.weapon != kNoSelection &&
           fields.armour != kNoSelection && fields.accessory != kNoSelection &&
           fields.swapTarget != kNoSelection && fields.alive.has_value();
}

// Reads the record and plans it back unedited; nothing when the fields are incomplete (Apply
// would refuse them as empty).
std::optional<fuzz::Bytes> readAndStore(const fuzz::Bytes& save, int officerIndex, SwapMode mode,
                                        bool swapChosen) {
    OfficerFields fields = ReadOfficerRecord(save, officerIndex);
    if (!complete(fields)) {
        return std::nullopt;
    }
    fields.swapMode = mode;
    fields.swapChosen = swapChosen;
    const FilePlan plan{"SV00D.E5S", PlannedBytes(OfficerRecordWrites(officerIndex, fields)),
                        false};
    return PlannedContent(plan, save);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const int officerIndex = data[0] % save::kOfficerCount;
    const auto mode = static_cast<SwapMode>(data[1] % 3);
    const bool swapChosen = (data[1] & 0x80) != 0;
    const std::size_t recordBytes = std::min<std::size_t>(size - 2, save::kOfficerRecordSize);

    fuzz::Bytes original(save::officerRecord(officerIndex) + recordBytes);
    for (std::size_t i = 0; i < original.size(); ++i) {
        original[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    std::copy_n(data + 2, recordBytes, original.end() - static_cast<long>(recordBytes));
    const std::optional<fuzz::Bytes> stored =
        readAndStore(original, officerIndex, mode, swapChosen);
    if (!stored) {
        return 0;
    }
    FUZZ_CHECK(stored->size() == original.size());
    for (std::size_t i = 0; i < stored->size(); ++i) {
        FUZZ_CHECK((*stored)[i] == original[i] || storedAt(officerIndex, i));
    }
    FUZZ_CHECK(readAndStore(*stored, officerIndex, mode, swapChosen) == stored);
    return 0;
}
