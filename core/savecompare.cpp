/*
 * Compares two save images field by field. Each field place from the save layout is checked at its
 * byte offsets, and only groups that hold a difference are decoded, on both sides, to give
 * readable values. SizeNote then explains in Korean which file is not a save's size and how many
 * leading bytes were compared.
 */
#include "savecompare.h"

#include "savelayout.h"

#include <algorithm>

namespace velk {

namespace {

bool differs(const FieldPlace& field, std::span<const std::uint8_t> first,
             std::span<const std::uint8_t> second) {
    // Indexes both spans directly; the caller makes sure every offset lies inside both.
    return std::ranges::any_of(field.offsets,
                               [&](std::size_t offset) { return first[offset] != second[offset]; });
}

std::string sizeText(std::size_t size) {
    // Grouped digits followed by the Korean unit word, e.g. 1,234바이트.
    return GroupedNumber(size) + "바이트";
}

} // namespace

SaveComparison CompareSaves(std::span<const std::uint8_t> first,
                            std::span<const std::uint8_t> second) {
    SaveComparison comparison;
    comparison.firstSize = first.size();
    comparison.secondSize = second.size();
    const std::size_t common = std::min(first.size(), second.size());
    const auto differing = [&](const FieldPlace& field) {
        // Offsets are stored sorted, so a last offset inside the shorter file puts the whole field
        // inside it; a field cut off by the end of either file never counts.
        return field.offsets.back() < common && differs(field, first, second);
    };
    // Only a group with a byte that differs is decoded, on both sides.
    const std::span<const std::vector<FieldPlace>> groups = SaveFieldPlaces();
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const std::vector<FieldPlace>& places = groups[group];
        if (std::ranges::none_of(places, differing)) {
            continue;
        }
        // Decoding with no filter gives one field per place, in order, so fields[i] and others[i]
        // line up with places[i].
        const std::vector<DecodedField> fields = DecodeSaveGroup(first, group);
        const std::vector<DecodedField> others = DecodeSaveGroup(second, group);
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (differing(places[i])) {
                // Keeps the first save's decoded field and only the value text of the second.
                comparison.differences.push_back({fields[i], others[i].value});
            }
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
    // Each file not of a save's size adds its own line, naming it.
    misfit(firstName, comparison.firstSize);
    misfit(secondName, comparison.secondSize);
    if (!note.empty()) {
        // The span reported is the shortest of both files and a save's size.
        const std::size_t compared =
            std::min({comparison.firstSize, comparison.secondSize, save::kFileSize});
        note += "두 파일에 모두 있는 앞의 " + sizeText(compared) + "만 비교했습니다";
    }
    return note;
}

} // namespace velk
