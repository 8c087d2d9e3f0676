#pragma once
// One officer's 32-byte record and the fields of the officer page.
#include "bytewrites.h"
#include "fileaccess.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

inline constexpr int kNoSelection = -1;

// The twenty decimal fields of the officer page, in the order of their controls:
// Edit19-Edit31, then Edit34-Edit40.
enum class OfficerValue {
    Level,
    Experience,
    Hp,
    Mp,
    Attack,
    Defence,
    Spirit,
    Quickness,
    Morale,
    WeaponLevel,
    WeaponExp,
    ArmourLevel,
    ArmourExp,
    Force,
    Command,
    Intelligence,
    Agility,
    Luck,
    SortieCount,
    RetreatCount,
};
inline constexpr int kOfficerValueCount = 20;

// The number of the edit control that shows an officer value (19 for Level ... 40).
int OfficerValueEdit(OfficerValue value);

enum class SwapMode {
    FaceAndCharacter, // RadioButton3 "얼굴 + 캐릭터 바꾸기": offsets 0 and 2
    FaceOnly,         // RadioButton4 "얼굴만 바꾸기": offset 0
    CharacterOnly,    // RadioButton5 "캐릭터만 바꾸기": offset 2
};

struct OfficerFields {
    std::array<std::string, kOfficerValueCount> values; // decimal texts, indexed by OfficerValue
    int unitClass = kNoSelection;                       // ComboBox2 index
    int weapon = kNoSelection;                          // ComboBox3 index (38 = "없음")
    int armour = kNoSelection;                          // ComboBox4 index (15 = "없음")
    int accessory = kNoSelection;                       // ComboBox5 index (34 = "없음")
    int swapTarget = kNoSelection;                      // ComboBox6 index: the face id on reading
    std::optional<bool> alive;                      // RadioButton1 (true) / RadioButton2 (false)
    SwapMode swapMode = SwapMode::FaceAndCharacter; // used by writing only
    // The swap bytes are written only when the user chose a target or a mode since the record
    // was loaded, so that an unrelated store never undoes an earlier swap.
    bool swapChosen = false;

    std::string& operator[](OfficerValue v) { return values[static_cast<int>(v)]; }
    const std::string& operator[](OfficerValue v) const { return values[static_cast<int>(v)]; }
    bool operator==(const OfficerFields&) const = default;
};

// The names the record's choices are shown under, beside the values' own field names.
namespace officer_names {
inline constexpr std::string_view kUnitClass = "부대속성";
inline constexpr std::string_view kWeapon = "무기";
inline constexpr std::string_view kArmour = "방어구";
inline constexpr std::string_view kAccessory = "보조도구";
inline constexpr std::string_view kAlive = "생존/등용";
inline constexpr std::string_view kFace = "얼굴";
inline constexpr std::string_view kCharacter = "캐릭터";
} // namespace officer_names

// Reads the record of officerIndex (0-218). A byte past the end of a short file gives an empty
// text or no selection.
OfficerFields ReadOfficerRecord(FileBytes save, int officerIndex);

// The bytes that store every field into the record of officerIndex; officer 0's level goes to
// offset 1 too. A text that is not a number throws ConvertError, a number its bytes cannot hold
// std::out_of_range, a missing selection std::invalid_argument (Apply refuses all of these
// before it gets here).
ByteWrites OfficerRecordWrites(int officerIndex, const OfficerFields& fields);

// The largest number the record's bytes hold for a value: 255 for one byte, 510 for a halved
// ability (its byte holds half, rounded up), 65535 for HP's two bytes.
long long OfficerValueCapacity(OfficerValue value);

} // namespace velk
