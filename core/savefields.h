#pragma once
// Every field of a save and of the common file as the player knows it: its group, the name the
// window labels it with, its value in the player's terms and the bytes that hold it. The bytes of
// each field are the ones its writer stores, so the layout stays in its one table.
#include "fileaccess.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velk {

enum class FieldGroup {
    General, // 일반: money, items, units allowed, meter, stage
    Officer, // one officer's record
    Common,  // the common file: endings and the treasure catalogue
};

struct DecodedField {
    FieldGroup group;
    int officer = -1; // OfficerIndex of an officer's field
    std::string name; // as the window labels it: "소지금", "HP", "무기", "엔딩 모드 1 봄"
    std::string value; // "1,234", "청강검", "봄"; empty when its bytes lie past the file's end
    std::vector<std::size_t> offsets; // increasing

    // "일반", the officer's name or "공통 파일".
    std::string_view groupName() const;
    // As the change list and the questions name it: "조조 HP", "소지금".
    std::string label() const;
};

// Where a field of the save lies: the bytes its writer stores.
struct FieldPlace {
    std::string_view name;
    std::vector<std::size_t> offsets; // increasing
};

// The save's fields group by group: 일반, then each officer in roster order, each group's fields
// in the order of its controls. Found once, from the writers.
std::span<const std::vector<FieldPlace>> SaveFieldPlaces();
// Whether a field lying at `offsets` is decoded; every field when it is empty.
using FieldWanted = std::function<bool(const std::vector<std::size_t>& offsets)>;

// The fields of one group of SaveFieldPlaces, in its order, with their values in `save`; of
// those only the fields `wanted` names.
std::vector<DecodedField> DecodeSaveGroup(FileBytes save, std::size_t group,
                                          const FieldWanted& wanted = {});

// Money, the items, units allowed, the meter and the stage, then each officer's fields in roster
// order, each in the order of its controls.
std::vector<DecodedField> DecodeSave(FileBytes save);

// Money ... the stage, then the fields of `officer` (none when it is < 0): what the window shows.
std::vector<DecodedField> DecodeShownFields(FileBytes save, int officer);
// The three endings and the catalogue.
std::vector<DecodedField> DecodeCommonFile(FileBytes common);

// A number with its thousands separated: "1,234".
std::string GroupedNumber(unsigned long long number);
// Offsets as runs: "50-52", "1, 5358".
std::string OffsetsText(const std::vector<std::size_t>& offsets);

} // namespace velk
