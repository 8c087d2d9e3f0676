/*
 * Turns save and common-file bytes into labelled, readable fields. Where each field lives is
 * learnt by running the writers on placeholder values and grouping the offsets they write by field
 * name; these places are built once and cached. Decoding reads the values and hands them, in the
 * exact order of the places, to GroupFields, which pairs each value with its place. The name lists
 * in generalPlaces and officerPlaces and the order of adds in decodeGeneral and decodeOfficer must
 * therefore stay in step. Group 0 holds the general fields, group i + 1 officer i.
 */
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
// Edit numbers whose FieldName gives the general labels; items use consecutive numbers starting at
// kFirstItemEdit.
constexpr int kMoneyEdit = 1;
constexpr int kFirstItemEdit = 2;
constexpr int kUnitsAllowedEdit = 32;

using OffsetsByField = std::map<std::string_view, std::vector<std::size_t>>;

// The offsets each field's writer stores, found by writing any storable value.
OffsetsByField offsetsOf(const ByteWrites& writes) {
    // Each write adds its offset under its field name, so a field stored in several bytes gets all
    // of them.
    OffsetsByField offsets;
    for (const ByteWrite& w : writes) {
        offsets[w.field].push_back(w.offset);
    }
    for (auto& [field, list] : offsets) {
        // Sorted so that front() is the lowest and back() the highest offset, which choiceText,
        // faceIndex and CompareSaves rely on.
        std::ranges::sort(list);
    }
    return offsets;
}

// The fields of `writes` in the order of `names`.
std::vector<FieldPlace> placesOf(const ByteWrites& writes,
                                 std::span<const std::string_view> names) {
    const OffsetsByField offsets = offsetsOf(writes);
    std::vector<FieldPlace> places;
    places.reserve(names.size());
    for (std::string_view name : names) {
        // at() throws std::out_of_range for a name the writer never wrote, rather than making an
        // empty place.
        places.push_back({name, offsets.at(name)});
    }
    return places;
}

// The general fields in the order of their controls, the order decodeGeneral gives their values.
std::vector<FieldPlace> generalPlaces() {
    // Any storable value will do: only the offsets written matter, not the bytes.
    GeneralFields any{"0", {}, "0", "0"};
    any.items.fill("0");
    std::vector<std::string_view> names{FieldName(kMoneyEdit)};
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        names.push_back(FieldName(kFirstItemEdit + static_cast<int>(i)));
    }
    names.push_back(FieldName(kUnitsAllowedEdit));
    names.push_back(kMeterFieldName);
    std::vector<FieldPlace> places = placesOf(GeneralFieldWrites(any), names);
    // The game keeps the stage; no command writes it.
    places.push_back({kStageName, {save::kStage}});
    return places;
}

// An officer's fields in the order of their controls, the order decodeOfficer gives their values.
std::vector<FieldPlace> officerPlaces(int officerIndex) {
    OfficerFields any;
    any.values.fill("0");
    // Codes, alive and swapChosen are set so that every choice writer stores something and its
    // offsets are found.
    any.unitClass = any.weapon = any.armour = any.accessory = any.swapTarget = 0;
    any.alive = true;
    any.swapChosen = true; // the face and character bytes are the swap's
    std::vector<std::string_view> names;
    for (int v = 0; v < kOfficerValueCount; ++v) {
        names.push_back(FieldName(OfficerValueEdit(static_cast<OfficerValue>(v))));
    }
    names.insert(names.end(),
                 {officer_names::kUnitClass, officer_names::kWeapon, officer_names::kArmour,
                  officer_names::kAccessory, officer_names::kAlive, officer_names::kFace,
                  officer_names::kCharacter});
    return placesOf(OfficerRecordWrites(officerIndex, any), names);
}

std::vector<std::vector<FieldPlace>> savePlaces() {
    // Group 0 is the general group and group i + 1 is officer i, the indexing decodeGroup and
    // CompareSaves assume.
    std::vector<std::vector<FieldPlace>> groups{generalPlaces()};
    for (int i = 0; i < save::kOfficerCount; ++i) {
        groups.push_back(officerPlaces(i));
    }
    return groups;
}

std::string numberText(const std::string& decimal) {
    // An empty string, meaning no readable value, gives an empty cell; otherwise the digits are
    // grouped, e.g. "1234567" becomes "1,234,567".
    return decimal.empty() ? std::string() : GroupedNumber(std::stoull(decimal));
}

// The entry of a code list, or the stored code the list does not know.
std::string choiceText(FileBytes file, const std::vector<std::size_t>& offsets, int index,
                       std::span<const std::string_view> list) {
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        return std::string(list[static_cast<std::size_t>(index)]);
    }
    // Outside the list, the raw byte at the lowest offset is shown as unknown together with its
    // code; a byte past the end of the file gives empty text.
    const auto code = file.read(offsets.front());
    return code ? "알 수 없음 (" + std::to_string(*code) + ")" : std::string();
}

// A face or character id names an entry of the face list.
int faceIndex(FileBytes save, const std::vector<std::size_t>& offsets) {
    const auto id = save.read(offsets.front());
    // An id outside the face list, or an unreadable byte, gives kNoSelection.
    return id && *id < kFaces.size() ? *id : kNoSelection;
}

std::string stageText(const std::optional<int>& stage) {
    if (!stage) {
        return {};
    }
    const std::optional<ChapterTitle> chapter = ChapterTitleFor(*stage);
    const std::string number = std::to_string(*stage);
    // A stage with a known chapter title reads as the number with the title in parentheses;
    // otherwise it is just the number.
    return chapter && !chapter->title.empty() ? number + " (" + chapter->title + ")" : number;
}

// Hands the values of one group, in the order of its places, to the fields they belong to.
class GroupFields {
public:
    GroupFields(FieldGroup group, int officer, std::span<const FieldPlace> places,
                std::vector<DecodedField>& fields, const FieldWanted& wanted)
        : group_(group), officer_(officer), places_(places), fields_(fields), wanted_(wanted) {}

    // The place of the field the next value belongs to.
    const FieldPlace& next() const { return places_[added_]; }

    // The value is made only for a field that is wanted: the change list decodes the fields on
    // every edit, and wants only the few whose bytes change.
    template <typename MakeValue> void add(MakeValue makeValue) {
        // The place is looked up before the value is made, so values and places stay paired by
        // count.
        const FieldPlace& place = next();
        // An empty FieldWanted means every field is wanted.
        if (!wanted_ || wanted_(place.offsets)) {
            fields_.push_back(
                {group_, officer_, std::string(place.name), makeValue(), place.offsets});
        }
        // Advanced even for a skipped field, so the next value still meets its own place.
        ++added_;
    }

private:
    FieldGroup group_;
    int officer_;
    std::span<const FieldPlace> places_;
    std::vector<DecodedField>& fields_;
    const FieldWanted& wanted_;
    // How many values have been handed in so far, which is also the index of the next place.
    std::size_t added_ = 0;
};

void decodeGeneral(FileBytes save, GroupFields fields) {
    const GeneralFields values = ReadGeneralFields(save);
    // The lambda given to add runs inside add, so capturing the string by reference is enough.
    const auto number = [&fields](const std::string& decimal) {
        fields.add([&decimal] { return numberText(decimal); });
    };
    number(values.money);
    for (const std::string& item : values.items) {
        number(item);
    }
    number(values.unitsAllowed);
    number(values.meter);
    // The stage comes last, as generalPlaces appends it last.
    fields.add([&values] { return stageText(values.stage); });
}

void decodeOfficer(FileBytes save, int officerIndex, GroupFields fields) {
    const OfficerFields values = ReadOfficerRecord(save, officerIndex);
    const auto choice = [&](int index, std::span<const std::string_view> list) {
        // The offsets are taken before add advances, so they belong to this choice.
        const std::vector<std::size_t>& offsets = fields.next().offsets;
        fields.add([&] { return choiceText(save, offsets, index, list); });
    };
    for (const std::string& value : values.values) {
        fields.add([&value] { return numberText(value); });
    }
    choice(values.unitClass, kUnitClasses);
    choice(values.weapon, kWeapons);
    choice(values.armour, kArmours);
    choice(values.accessory, kAccessories);
    // alive is an optional: an unreadable byte gives empty text.
    fields.add([&values] {
        return values.alive ? std::string(*values.alive ? kAliveText : kDeadText) : std::string();
    });
    // Face and character are read through their own offsets, shown as face-list entries, and come
    // last, as in officerPlaces.
    for (int swapped = 0; swapped < 2; ++swapped) { // the face, then the character
        choice(faceIndex(save, fields.next().offsets), kFaces);
    }
}

void decodeGroup(FileBytes save, std::size_t group, std::vector<DecodedField>& fields,
                 const FieldWanted& wanted = {}) {
    const std::vector<FieldPlace>& places = SaveFieldPlaces()[group];
    if (group == 0) {
        decodeGeneral(save, GroupFields(FieldGroup::General, -1, places, fields, wanted));
        return;
    }
    // Group i + 1 is officer i.
    const int officer = static_cast<int>(group) - 1;
    decodeOfficer(save, officer, GroupFields(FieldGroup::Officer, officer, places, fields, wanted));
}

std::string endingText(FileBytes common, std::size_t offset) {
    const auto byte = common.read(offset);
    // Only the byte value 1 reads as seen; any other readable value reads as unseen, and an
    // unreadable byte as empty.
    return byte ? std::string(*byte == 1 ? kSeenText : kUnseenText) : std::string();
}

// Complete, emptied, or how many of the entries that decide "complete" are collected.
std::string catalogueText(FileBytes common, const std::vector<std::size_t>& offsets) {
    // The file's complete flag decides first; only otherwise are the entry bytes looked at.
    if (ReadCommonFlags(common).catalogueComplete) {
        return std::string(kCatalogueComplete);
    }
    // A byte past the end counts as not collected.
    const auto collected = [&](std::size_t offset) { return common.read(offset).value_or(0) != 0; };
    if (std::ranges::none_of(offsets, collected)) {
        return std::string(kCatalogueEmpty);
    }
    // Only the first kCatalogueRead offsets are counted, with kCatalogueRead as the total shown
    // after the slash.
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
        // For officer fields the index is group − 1 from decodeGroup, a roster index.
        return kRoster[static_cast<std::size_t>(officer)];
    case FieldGroup::Common:
        return kCommonGroup;
    }
    return kGeneralGroup;
}

std::string DecodedField::label() const {
    // Only officer fields get the roster name and a space in front; others use the bare name.
    // rebase.cpp builds the same labels to match these.
    return group == FieldGroup::Officer ? std::string(groupName()) + " " + name : name;
}

std::span<const std::vector<FieldPlace>> SaveFieldPlaces() {
    // Built on the first call; C++11 and later initialise a function-local static only once, even
    // across threads.
    static const std::vector<std::vector<FieldPlace>> places = savePlaces();
    return places;
}

std::vector<DecodedField> DecodeSaveGroup(FileBytes save, std::size_t group,
                                          const FieldWanted& wanted) {
    std::vector<DecodedField> fields;
    // Reserved only when every field of the group will be added.
    if (!wanted) {
        fields.reserve(SaveFieldPlaces()[group].size());
    }
    decodeGroup(save, group, fields, wanted);
    return fields;
}

std::vector<DecodedField> DecodeShownFields(FileBytes save, int officer) {
    std::vector<DecodedField> fields;
    decodeGroup(save, 0, fields);
    // An officer outside the roster leaves only the general fields.
    if (officer >= 0 && officer < save::kOfficerCount) {
        decodeGroup(save, static_cast<std::size_t>(officer) + 1, fields);
    }
    return fields;
}

std::vector<DecodedField> DecodeSave(FileBytes save) {
    // Counts every place first, so one reservation covers all groups.
    std::size_t count = 0;
    for (const std::vector<FieldPlace>& group : SaveFieldPlaces()) {
        count += group.size();
    }
    std::vector<DecodedField> fields;
    fields.reserve(count);
    for (std::size_t group = 0; group < SaveFieldPlaces().size(); ++group) {
        decodeGroup(save, group, fields);
    }
    return fields;
}

namespace {

// The three ending bytes come first, then the catalogue's; found once, from the writer.
std::span<const FieldPlace> commonFieldPlaces() {
    static const std::vector<FieldPlace> places = [] {
        // Written once with default flags and the catalogue set to complete, only to learn the
        // offsets.
        const ByteWrites writes = CommonFlagWrites({}, CatalogueAction::Complete);
        std::vector<std::string_view> names;
        // The first kEndingCount + 1 writes name the endings and then the catalogue; placesOf
        // still gathers every offset of each of those names.
        for (std::size_t i = 0; i <= common::kEndingCount; ++i) {
            names.push_back(writes[i].field);
        }
        return placesOf(writes, names);
    }();
    return places;
}

} // namespace

std::vector<DecodedField> DecodeCommonFile(FileBytes common) {
    const std::span<const FieldPlace> places = commonFieldPlaces();
    std::vector<DecodedField> fields;
    fields.reserve(places.size());
    // Each ending is read at its first offset.
    for (std::size_t i = 0; i < common::kEndingCount; ++i) {
        fields.push_back({FieldGroup::Common, -1, std::string(places[i].name),
                          endingText(common, places[i].offsets.front()), places[i].offsets});
    }
    const FieldPlace& catalogue = places[common::kEndingCount];
    fields.push_back({FieldGroup::Common, -1, std::string(catalogue.name),
                      catalogueText(common, catalogue.offsets), catalogue.offsets});
    return fields;
}

std::string GroupedNumber(unsigned long long number) {
    const std::string digits = std::to_string(number);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit that leaves a multiple of three after it: 1234567 has
        // seven digits, so commas come before the second and fifth, giving "1,234,567".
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
        // Extends the run while the offsets are consecutive, which expects sorted input; e.g. {10,
        // 11, 12, 20} gives "10-12, 20".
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
