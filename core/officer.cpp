/*
 * Translates between one officer's record bytes in a save and the officer page's texts and list
 * indices. kValueSlots places each of the twenty decimal values at an offset with one of three
 * storages, and the CodeList entries map equipment codes to list positions, with code 255 as "없음".
 * ReadOfficerRecord turns bytes into OfficerFields, leaving empty texts or no selection where the
 * file is short. OfficerRecordWrites goes the other way: it checks every selection and number
 * before listing a write, and names each write after its field.
 */
#include "officer.h"

#include "codelists.h"
#include "decimal.h"
#include "fieldlimits.h"
#include "savelayout.h"

#include <stdexcept>

namespace velk {

namespace {

enum class Storage {
    Plain,  // one byte, up to 255
    Halved, // one byte holding half the ability, rounded up: up to 510
    Word,   // two bytes, low byte first: up to 65535
};

long long capacityOf(Storage storage) {
    switch (storage) {
    case Storage::Plain:
        break;
    case Storage::Halved:
        return 2 * 0xFF;
    case Storage::Word:
        return 0xFFFF;
    }
    // Plain leaves the switch to share this one-byte capacity of 255.
    return 0xFF;
}

struct ValueSlot {
    OfficerValue value;
    std::size_t offset;
    Storage storage;
};

// Where each officer value lives in the record.
constexpr ValueSlot kValueSlots[] = {
    {OfficerValue::Level, officer::kLevel, Storage::Plain},
    {OfficerValue::Experience, officer::kExperience, Storage::Plain},
    {OfficerValue::Hp, officer::kHpLow, Storage::Word},
    {OfficerValue::Mp, officer::kMp, Storage::Plain},
    {OfficerValue::Attack, officer::kAttack, Storage::Plain},
    {OfficerValue::Defence, officer::kDefence, Storage::Plain},
    {OfficerValue::Spirit, officer::kSpirit, Storage::Plain},
    {OfficerValue::Quickness, officer::kQuickness, Storage::Plain},
    {OfficerValue::Morale, officer::kMorale, Storage::Plain},
    {OfficerValue::Force, officer::kForce, Storage::Halved},
    {OfficerValue::Command, officer::kCommand, Storage::Halved},
    {OfficerValue::Intelligence, officer::kIntelligence, Storage::Halved},
    {OfficerValue::Agility, officer::kAgility, Storage::Halved},
    {OfficerValue::Luck, officer::kLuck, Storage::Halved},
    {OfficerValue::WeaponLevel, officer::kWeaponLevel, Storage::Plain},
    {OfficerValue::WeaponExp, officer::kWeaponExp, Storage::Plain},
    {OfficerValue::ArmourLevel, officer::kArmourLevel, Storage::Plain},
    {OfficerValue::ArmourExp, officer::kArmourExp, Storage::Plain},
    {OfficerValue::SortieCount, officer::kSortieCount, Storage::Plain},
    {OfficerValue::RetreatCount, officer::kRetreatCount, Storage::Plain},
};
// The rows need not follow the enum's order, since every lookup goes by slot.value. This checks
// only the count, and each of the twenty values appears once.
static_assert(std::size(kValueSlots) == kOfficerValueCount);

// An equipment list: its slice of the item codes, then "없음" for code 255.
struct CodeList {
    std::size_t offset;
    int firstCode;
    int entries;   // including "없음"
    // With this set, the weapon code firstCode + entries - 1 reads as "없음" just as 255 does,
    // though writing stores 255.
    bool rawIndex; // the code past the slice also selects "없음" (weapons only)
};

constexpr int kNoneCode = 255;
constexpr CodeList kWeaponList{officer::kWeapon, 0, static_cast<int>(kWeapons.size()), true};
constexpr CodeList kArmourList{officer::kArmour, 38, static_cast<int>(kArmours.size()), false};
constexpr CodeList kAccessoryList{officer::kAccessory, 53, static_cast<int>(kAccessories.size()),
                                  false};

// The list index a stored code selects, or no selection for a code outside the list.
int indexOfCode(const CodeList& list, std::optional<std::uint8_t> code) {
    const int noneIndex = list.entries - 1;
    if (!code) {
        return kNoSelection;
    }
    if (*code == kNoneCode) {
        return noneIndex;
    }
    // E.g. armour code 38 is index 0. A code below firstCode, or one past the slice in a list
    // without rawIndex, is no selection rather than a wrong item.
    const int index = *code - list.firstCode;
    const int lastIndex = list.rawIndex ? noneIndex : noneIndex - 1;
    return (index >= 0 && index <= lastIndex) ? index : kNoSelection;
}

std::uint8_t codeOfIndex(const CodeList& list, int index) {
    // The last index, "없음", always goes back as 255, and every other index as firstCode + index.
    return static_cast<std::uint8_t>(index == list.entries - 1 ? kNoneCode
                                                               : index + list.firstCode);
}

int indexBelow(std::optional<std::uint8_t> byte, std::size_t entries) {
    return (byte && *byte < entries) ? *byte : kNoSelection;
}

std::string valueText(FileBytes save, std::size_t record, const ValueSlot& slot) {
    const auto low = save.read(record + slot.offset);
    if (!low) {
        return {};
    }
    switch (slot.storage) {
    case Storage::Plain:
        return std::to_string(*low);
    case Storage::Halved:
        return std::to_string(2 * *low);
    case Storage::Word:
        break;
    }
    const auto high = save.read(record + slot.offset + 1);
    // HP is low + 256 * high, so bytes 44 and 1 give 300. A file that ends between the two bytes
    // gives empty text.
    return high ? std::to_string(*low + 256 * *high) : std::string();
}

// The bytes of one value, which fits them (checked before).
void storeValue(ByteWrites& writes, std::size_t record, const ValueSlot& slot, int number) {
    const std::string_view field = FieldName(OfficerValueEdit(slot.value));
    const std::size_t at = record + slot.offset;
    switch (slot.storage) {
    case Storage::Plain:
        writes.push_back({at, static_cast<std::uint8_t>(number), field});
        return;
    case Storage::Halved:
        // Rounds up: 75 stores 38, which valueText shows as 76, so an odd ability comes back one
        // higher; 510 stores 255.
        writes.push_back({at, static_cast<std::uint8_t>((number + 1) / 2), field});
        return;
    case Storage::Word:
        // The high byte sits one offset past the low one: 300 writes 1 at at + 1 and 44 at at.
        writes.push_back({at + 1, static_cast<std::uint8_t>(number >> 8), field});
        writes.push_back({at, static_cast<std::uint8_t>(number & 0xFF), field});
        return;
    }
}

void requireIndex(int index, std::size_t entries, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries) {
        throw std::invalid_argument(std::string("officer record without a valid ") + what);
    }
}

void requireSelections(const OfficerFields& fields) {
    requireIndex(fields.unitClass, kUnitClasses.size(), "unit class");
    requireIndex(fields.weapon, kWeapons.size(), "weapon");
    requireIndex(fields.armour, kArmours.size(), "armour");
    requireIndex(fields.accessory, kAccessories.size(), "accessory");
    // The swap target is required even when no swap was chosen, and an unknown alive flag is
    // refused rather than guessed.
    requireIndex(fields.swapTarget, kFaces.size(), "swap target");
    if (!fields.alive) {
        throw std::invalid_argument("officer record without an alive flag");
    }
}

void storeSwap(ByteWrites& writes, std::size_t record, const OfficerFields& fields) {
    if (!fields.swapChosen) {
        return;
    }
    const auto target = static_cast<std::uint8_t>(fields.swapTarget);
    // FaceAndCharacter passes both tests and writes both bytes; each single mode writes only its
    // own offset, with the same target id.
    if (fields.swapMode != SwapMode::CharacterOnly) {
        writes.push_back({record + officer::kFace, target, officer_names::kFace});
    }
    if (fields.swapMode != SwapMode::FaceOnly) {
        writes.push_back({record + officer::kCharacter, target, officer_names::kCharacter});
    }
}

} // namespace

int OfficerValueEdit(OfficerValue value) {
    constexpr int kFirstEdit = 19;  // Level .. ArmourExp: Edit19 .. Edit31
    constexpr int kSecondEdit = 34; // Force .. RetreatCount: Edit34 .. Edit40
    const int position = static_cast<int>(value);
    const int firstRun = static_cast<int>(OfficerValue::Force);
    // Level (0) gives 19 and ArmourExp (12) gives 31; Force (13) restarts at 34, and RetreatCount
    // (19) gives 40, skipping Edit32 and Edit33.
    return position < firstRun ? kFirstEdit + position : kSecondEdit + position - firstRun;
}

OfficerFields ReadOfficerRecord(FileBytes save, int officerIndex) {
    const std::size_t record = save::officerRecord(officerIndex);
    OfficerFields fields;
    for (const ValueSlot& slot : kValueSlots) {
        fields[slot.value] = valueText(save, record, slot);
    }
    fields.weapon = indexOfCode(kWeaponList, save.read(record + kWeaponList.offset));
    fields.armour = indexOfCode(kArmourList, save.read(record + kArmourList.offset));
    fields.accessory = indexOfCode(kAccessoryList, save.read(record + kAccessoryList.offset));
    fields.unitClass = indexBelow(save.read(record + officer::kUnitClass), kUnitClasses.size());
    if (const auto alive = save.read(record + officer::kAlive)) {
        // A zero byte means alive and any other byte not alive. A missing byte leaves alive unset,
        // which writing then refuses.
        fields.alive = *alive == 0;
    }
    fields.swapTarget = indexBelow(save.read(record + officer::kFace), kFaces.size());
    return fields;
}

ByteWrites OfficerRecordWrites(int officerIndex, const OfficerFields& fields) {
    // Runs first, so a missing selection throws before any number is converted.
    requireSelections(fields);
    const std::size_t record = save::officerRecord(officerIndex);
    ByteWrites writes;
    for (const ValueSlot& slot : kValueSlots) {
        // Each number is converted and checked against its storage before its bytes are added. A
        // throw abandons the whole local list, so no partial set of writes comes back.
        const int number = StrToInt(fields[slot.value]);
        RequireFits(number, capacityOf(slot.storage), "officer value");
        storeValue(writes, record, slot, number);
        // Officer 0's level is stored twice, in its record and at a fixed mirror offset, both
        // under the level field's name.
        if (slot.value == OfficerValue::Level && officerIndex == 0) {
            writes.push_back({save::kOfficer0LevelMirror, static_cast<std::uint8_t>(number),
                              FieldName(OfficerValueEdit(slot.value))});
        }
    }
    writes.push_back({record + kWeaponList.offset, codeOfIndex(kWeaponList, fields.weapon),
                      officer_names::kWeapon});
    writes.push_back({record + kArmourList.offset, codeOfIndex(kArmourList, fields.armour),
                      officer_names::kArmour});
    writes.push_back({record + kAccessoryList.offset, codeOfIndex(kAccessoryList, fields.accessory),
                      officer_names::kAccessory});
    writes.push_back({record + officer::kUnitClass, static_cast<std::uint8_t>(fields.unitClass),
                      officer_names::kUnitClass});
    // Alive is written as 0 and not alive as 255, matching how the byte is read. requireSelections
    // has made sure alive holds a value.
    writes.push_back({record + officer::kAlive, static_cast<std::uint8_t>(*fields.alive ? 0 : 255),
                      officer_names::kAlive});
    // Comes last and may add nothing: without swapChosen, the face and character bytes keep what
    // they hold.
    storeSwap(writes, record, fields);
    return writes;
}

long long OfficerValueCapacity(OfficerValue value) {
    for (const ValueSlot& slot : kValueSlots) {
        if (slot.value == value) {
            return capacityOf(slot.storage);
        }
    }
    // Reached only for a value outside the enum, since every OfficerValue has a slot.
    return 0;
}

} // namespace velk
