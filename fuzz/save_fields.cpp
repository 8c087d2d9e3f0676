// A save of any length and content decoded into its fields, compared and written as CSV. Input:
// two bytes naming a position (low byte first), then the file. Decoding never faults; every field
// has a name and its bytes in increasing order, no byte belongs to two fields, and a value is
// empty exactly when its last byte lies past the file's end. A file compared with itself differs
// nowhere; with one byte changed, in exactly the field that holds it when the field lies within
// the file. The CSV has one line per field after its header.
#include "fuzzfile.h"
#include "savecompare.h"
#include "savecsv.h"

#include <algorithm>
#include <set>

using namespace velk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t position = data[0] + 256u * data[1];
    const fuzz::Bytes save(data + 2, data + size);

    const std::vector<DecodedField> fields = DecodeSave(save);
    std::set<std::size_t> taken;
    const DecodedField* holder = nullptr;
    for (const DecodedField& f : fields) {
        FUZZ_CHECK(!f.name.empty() && !f.offsets.empty());
        FUZZ_CHECK(std::ranges::is_sorted(f.offsets));
        FUZZ_CHECK(f.value.empty() == (f.offsets.back() >= save.size()));
        FUZZ_CHECK(fuzz::IsUtf8(f.value));
        for (std::size_t offset : f.offsets) {
            FUZZ_CHECK(taken.insert(offset).second);
            if (offset == position) {
                holder = &f;
            }
        }
    }

    FUZZ_CHECK(CompareSaves(save, save).differences.empty());
    if (position < save.size()) {
        fuzz::Bytes changed = save;
        changed[position] ^= 0xA5;
        const SaveComparison comparison = CompareSaves(save, changed);
        const bool within = holder != nullptr && holder->offsets.back() < save.size();
        FUZZ_CHECK(comparison.differences.size() == (within ? 1u : 0u));
        if (within) {
            FUZZ_CHECK(comparison.differences[0].field.name == holder->name);
            FUZZ_CHECK(comparison.differences[0].field.officer == holder->officer);
        }
    }

    const std::string csv = FieldsCsv(fields);
    FUZZ_CHECK(fuzz::IsUtf8(csv));
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = csv.find("\r\n", at)) != std::string::npos; at += 2) {
        ++lines;
    }
    FUZZ_CHECK(lines == fields.size() + 1);
    return 0;
}
