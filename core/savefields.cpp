#include "savefields.h"

#include "codelists.h"
#include "commonfile.h"
#include "fieldlimits.h"
#include "generalfields.h"
#include "officer.h"
#include "savelayout.h"

#include <algorithm>
#include <map>
#include <optional>
#include <span>

namespace velk {

namespace {

constexpr std::string_view kGeneralGroup = "일반";
constexpr std::string_view kCommonGroup = "공통 파일";
constexpr std::string_view kStageName = "스테이지";
constexpr std::string_view kAliveText = "생존/등용";
constexpr std::string_view kDeadText = "사망/미등용";
constexpr std::string_view kSeenText = "봄";
constexpr std::string_view kUnseenText = "안 봄";
constexpr std::string_view kCatalogueComplete = "완성";
constexpr std::string_view kCatalogueEmpty = "초기화";
constexpr int kMoneyEdit = 1;
constexpr int kFirstItemEdit = 2;
constexpr int kUnitsAllowedEdit = 32;

using OffsetsByField = std::map<std::string_view, std::vector<std::size_t>>;

// The offsets each field's writer stores, found by writing any storable value.
OffsetsByField offsetsOf(const ByteWrites& writes) {
    OffsetsByField offsets;
    for (const ByteWrite& w : writes) {
        offsets[w.field].push_back(w.offset);
    }
    for (auto& [field, list] : offsets) {
        std::ranges::sort(list);
    }
    return offsets;
}

OffsetsByField generalOffsets() {
    GeneralFields any{"0", {}, "0", "0"};
    any.items.fill("0");
    return offsetsOf(GeneralFieldWrites(any));
}

OffsetsByField officerOffsets(int officerIndex) {
    OfficerFields any;
    any.values.fill("0");
    any.unitClass = any.weapon = any.armour = any.accessory = any.swapTarget = 0;
    any.alive = true;
    any.swapChosen = true; // the face and character bytes are the swap's
    return offsetsOf(OfficerRecordWrites(officerIndex, any));
}

std::string numberText(const std::string& decimal) {
    return decimal.empty() ? std::string() : GroupedNumber(std::stoull(decimal));
}

// The entry of a code list, or the stored code the list does not know.
std::string choiceText(FileBytes file, const std::vector<std::size_t>& offsets, int index,
                       std::span<const std::string_view> list) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        return std::string(list[static_cast<std::size_t>(index)]);
    }
    const auto code = file.read(offsets.front());
    return code ? "알 수 없음 (" + std::to_string(*code) + ")" : std::string();
}

// A face or character id names an entry of the face list.
int faceIndex(FileBytes save, const std::vector<std::size_t>& offsets) {
    const auto id = save.read(offsets.front());
    return id && *id < kFaces.size() ? *id : kNoSelection;
}

std::string stageText(const std::optional<int>& stage) {
    if (!stage) {
        return {};
    }
    const std::optional<ChapterTitle> chapter = ChapterTitleFor(*stage);
    const std::string number = std::to_string(*stage);
    return chapter && !chapter->title.empty() ? number + " (" + chapter->title + ")" : number;
}

void decodeGeneral(FileBytes save, std::vector<DecodedField>& fields) {
    const GeneralFields values = ReadGeneralFields(save);
    const OffsetsByField offsets = generalOffsets();
    const auto add = [&](std::string_view name, std::string value) {
        fields.push_back(
            {FieldGroup::General, -1, std::string(name), std::move(value), offsets.at(name)});
    };
    add(FieldName(kMoneyEdit), numberText(values.money));
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        add(FieldName(kFirstItemEdit + static_cast<int>(i)), numberText(values.items[i]));
    }
    add(FieldName(kUnitsAllowedEdit), numberText(values.unitsAllowed));
    add(kMeterFieldName, numberText(values.meter));
    // The game keeps the stage; no command writes it.
    fields.push_back({FieldGroup::General,
                      -1,
                      std::string(kStageName),
                      stageText(values.stage),
                      {save::kStage}});
}

void decodeOfficer(FileBytes save, int officerIndex, std::vector<DecodedField>& fields) {
    const OfficerFields values = ReadOfficerRecord(save, officerIndex);
    const OffsetsByField offsets = officerOffsets(officerIndex);
    const auto add = [&](std::string_view name, std::string value) {
        fields.push_back({FieldGroup::Officer, officerIndex, std::string(name), std::move(value),
                          offsets.at(name)});
    };
    const auto choice = [&](std::string_view name, int index,
                            std::span<const std::string_view> list) {
        add(name, choiceText(save, offsets.at(name), index, list));
    };
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        add(FieldName(OfficerValueEdit(value)), numberText(values[value]));
    }
    choice(officer_names::kUnitClass, values.unitClass, kUnitClasses);
    choice(officer_names::kWeapon, values.weapon, kWeapons);
    choice(officer_names::kArmour, values.armour, kArmours);
    choice(officer_names::kAccessory, values.accessory, kAccessories);
    add(officer_names::kAlive,
        values.alive ? std::string(*values.alive ? kAliveText : kDeadText) : std::string());
    for (std::string_view name : {officer_names::kFace, officer_names::kCharacter}) {
        choice(name, faceIndex(save, offsets.at(name)), kFaces);
    }
}

std::string endingText(FileBytes common, std::size_t offset) {
    const auto byte = common.read(offset);
    return byte ? std::string(*byte == 1 ? kSeenText : kUnseenText) : std::string();
}

// Complete, emptied, or how many of the entries that decide "complete" are collected.
std::string catalogueText(FileBytes common, const std::vector<std::size_t>& offsets) {
    if (ReadCommonFlags(common).catalogueComplete) {
        return std::string(kCatalogueComplete);
    }
    const auto collected = [&](std::size_t offset) { return common.read(offset).value_or(0) != 0; };
    if (std::ranges::none_of(offsets, collected)) {
        return std::string(kCatalogueEmpty);
    }
    const auto deciding = std::span(offsets).first(common::kCatalogueRead);
    return "일부 수집 (" + std::to_string(std::ranges::count_if(deciding, collected)) + "/" +
           std::to_string(common::kCatalogueRead) + ")";
}

} // namespace

std::string_view DecodedField::groupName() const {
    switch (group) {
    case FieldGroup::General:
        break;
    case FieldGroup::Officer:
        return kRoster[static_cast<std::size_t>(officer)];
    case FieldGroup::Common:
        return kCommonGroup;
    }
    return kGeneralGroup;
}

std::vector<DecodedField> DecodeSave(FileBytes save) {
    std::vector<DecodedField> fields;
    decodeGeneral(save, fields);
    for (int i = 0; i < save::kOfficerCount; ++i) {
        decodeOfficer(save, i, fields);
    }
    return fields;
}

std::vector<DecodedField> DecodeCommonFile(FileBytes common) {
    // The three ending bytes come first, then the catalogue's.
    const ByteWrites writes = CommonFlagWrites({}, CatalogueAction::Complete);
    const OffsetsByField offsets = offsetsOf(writes);
    std::vector<DecodedField> fields;
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        fields.push_back({FieldGroup::Common, -1, std::string(writes[i].field),
                          endingText(common, writes[i].offset), offsets.at(writes[i].field)});
    }
    const std::string_view catalogue = writes[common::kEndingCount].field;
    fields.push_back({FieldGroup::Common, -1, std::string(catalogue),
                      catalogueText(common, offsets.at(catalogue)), offsets.at(catalogue)});
    return fields;
}

std::string GroupedNumber(unsigned long long number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string OffsetsText(const std::vector<std::size_t>& offsets) {
    std::string text;
    for (std::size_t i = 0; i < offsets.size();) {
        std::size_t end = i;
        while (end + 1 < offsets.size() && offsets[end + 1] == offsets[end] + 1) {
            ++end;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(offsets[i]);
        if (end > i) {
            text += "-" + std::to_string(offsets[end]);
        }
        i = end + 1;
    }
    return text;
}

} // namespace velk
