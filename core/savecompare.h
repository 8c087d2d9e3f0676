#pragma once
// What differs between two saves, field by field in the player's terms: "what did the game change
// after this battle?"
#include "savefields.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velk {

inline constexpr std::string_view kSavesIdentical = "두 세이브가 같습니다";

struct FieldDifference {
    DecodedField field;     // with the first save's value
    std::string otherValue; // the second save's value
};

struct SaveComparison {
    // 일반 first, then officer by officer in roster order, each in the order of its controls.
    std::vector<FieldDifference> differences;
    std::size_t firstSize = 0;
    std::size_t secondSize = 0;
};

// Every field whose bytes differ; a field that reaches past the end of either file is left out.
SaveComparison CompareSaves(std::span<const std::uint8_t> first,
                            std::span<const std::uint8_t> second);

// "조조 HP: 120 → 150"
std::string DifferenceLine(const FieldDifference& difference);

// What the comparison covered when a file is not a save's size, naming it: nothing when both
// are saves' size.
std::string SizeNote(const SaveComparison& comparison, const std::string& firstName,
                     const std::string& secondName);

} // namespace velk
