#include "savecompare.h"

#include "savelayout.h"

#include <algorithm>

namespace velk {

namespace {

bool differs(const DecodedField& field, std::span<const std::uint8_t> first,
             std::span<const std::uint8_t> second) {
    return std::ranges::any_of(field.offsets,
                               [&](std::size_t offset) { return first[offset] != second[offset]; });
}

std::string sizeText(std::size_t size) {
    return GroupedNumber(size) + "바이트";
}

} // namespace

SaveComparison CompareSaves(std::span<const std::uint8_t> first,
                            std::span<const std::uint8_t> second) {
    SaveComparison comparison;
    comparison.firstSize = first.size();
    comparison.secondSize = second.size();
    const std::size_t common = std::min(first.size(), second.size());
    const std::vector<DecodedField> fields = DecodeSave(first);
    const std::vector<DecodedField> others = DecodeSave(second);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const DecodedField& field = fields[i];
        if (field.offsets.back() < common && differs(field, first, second)) {
            comparison.differences.push_back({field, others[i].value});
        }
    }
    return comparison;
}

std::string DifferenceLine(const FieldDifference& difference) {
    return difference.field.label() + ": " + difference.field.value + " → " + difference.otherValue;
}

std::string SizeNote(const SaveComparison& comparison, const std::string& firstName,
                     const std::string& secondName) {
    std::string note;
    const auto misfit = [&](const std::string& name, std::size_t size) {
        if (size != save::kFileSize) {
            note += name + "의 크기가 " + sizeText(size) + "입니다 (세이브 파일은 " +
                    sizeText(save::kFileSize) + ")\n\r";
        }
    };
    misfit(firstName, comparison.firstSize);
    misfit(secondName, comparison.secondSize);
    if (!note.empty()) {
        const std::size_t compared =
            std::min({comparison.firstSize, comparison.secondSize, save::kFileSize});
        note += "두 파일에 모두 있는 앞의 " + sizeText(compared) + "만 비교했습니다";
    }
    return note;
}

} // namespace velk
