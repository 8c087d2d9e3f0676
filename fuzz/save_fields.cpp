// A save of any length and content decoded into its fields, compared and written as CSV. Input:
// two bytes naming a position (low byte first), then the file. The fields lie where their writers
// put them: every field has a name and its bytes in increasing order, and no byte belongs to two
// fields. The group holding the position (일반 when no field holds it) decodes without fault into
// exactly its places, and a value is empty exactly when its last byte lies past the file's end.
// With the byte at the position changed, the file differs from the original in exactly the field
// that holds it, with both values as they decode, when the field lies within the file, and
// nowhere else.
// The CSV of the group has one line per field after its header.
#include "fuzzfile.h"
#include "savecompare.h"
#include "savecsv.h"

#include <algorithm>
#include <optional>
#include <vector>

using namespace velk;

namespace {

struct Holder {
    std::size_t group;
    std::size_t field;
};

// The field holding each byte of the layout, which does not depend on the input: found and
// checked once.
std::vector<std::optional<Holder>> holders;

void findHolders() {
    const auto groups = SaveFieldPlaces();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t f = 0; f < groups[g].size(); ++f) {
            const FieldPlace& place = groups[g][f];
            FUZZ_CHECK(!place.name.empty() && !place.offsets.empty());
            FUZZ_CHECK(std::ranges::is_sorted(place.offsets));
            for (std::size_t offset : place.offsets) {
                holders.resize(std::max(holders.size(), offset + 1));
                FUZZ_CHECK(!holders[offset]);
                holders[offset] = Holder{g, f};
            }
        }
    }
}

std::size_t lineCount(const std::string& csv) {
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) {
        ++lines;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    findHolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t position = data[0] + 256u * data[1];
    const fuzz::Bytes save(data + 2, data + size);

    const std::optional<Holder> holder =
        position < holders.size() ? holders[position] : std::nullopt;
    const std::size_t group = holder ? holder->group : 0;
    const std::vector<FieldPlace>& places = SaveFieldPlaces()[group];
    const std::vector<DecodedField> fields = DecodeSaveGroup(save, group);
    FUZZ_CHECK(fields.size() == places.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DecodedField& f = fields[i];
        FUZZ_CHECK(f.name == places[i].name && f.offsets == places[i].offsets);
        FUZZ_CHECK(f.value.empty() == (f.offsets.back() >= save.size()));
        FUZZ_CHECK(fuzz::IsUtf8(f.value));
    }

    if (position < save.size()) {
        fuzz::Bytes changed = save;
        changed[position] ^= 0xA5;
        const SaveComparison comparison = CompareSaves(save, changed);
        const bool within = holder && fields[holder->field].offsets.back() < save.size();
        FUZZ_CHECK(comparison.differences.size() == (within ? 1u : 0u));
        if (within) {
            const DecodedField& field = fields[holder->field];
            const FieldDifference& difference = comparison.differences[0];
            FUZZ_CHECK(difference.field.name == field.name);
            FUZZ_CHECK(difference.field.officer == field.officer);
            FUZZ_CHECK(difference.field.value == field.value);
            FUZZ_CHECK(difference.otherValue ==
                       DecodeSaveGroup(changed, group)[holder->field].value);
        }
    }

    const std::string csv = FieldsCsv(fields);
    FUZZ_CHECK(fuzz::IsUtf8(csv));
    FUZZ_CHECK(lineCount(csv) == fields.size() + 1);
    return 0;
}
