#pragma once
// Every byte of the main save file "SV0?D.E5S" that the editor touches. Nothing else in the code
// writes a bare offset into a save.
#include <cstddef>

namespace velk::save {

inline constexpr std::size_t kFileSize = 21724; // length the game writes

inline constexpr std::size_t kOfficer0LevelMirror = 1; // level of officer 0, kept with its record
inline constexpr std::size_t kStage = 3;               // StageNumber, 0-58 in use
inline constexpr std::size_t kHeaderText1 = 4;         // length byte, then 21 bytes of room
inline constexpr std::size_t kHeaderText2 = 26;        // length byte, then 21 bytes of room
inline constexpr std::size_t kHeaderTextRoom = 21;
inline constexpr std::size_t kMoney = 50;        // 24-bit little-endian, 50 lowest
inline constexpr std::size_t kUnitsAllowed = 65; // units allowed into battle
inline constexpr std::size_t kMeter = 86;        // reality/virtual meter
inline constexpr std::size_t kItemStock = 687;   // 17 bytes, Edit2-Edit18 in order
inline constexpr std::size_t kItemCount = 17;
inline constexpr std::size_t kOfficerTable = 5340; // 219 records of 32 bytes, roster order
inline constexpr std::size_t kOfficerRecordSize = 32;
inline constexpr int kOfficerCount = 219;

constexpr std::size_t officerRecord(int officerIndex) {
    return kOfficerTable + kOfficerRecordSize * static_cast<std::size_t>(officerIndex);
}

} // namespace velk::save

namespace velk::officer {

// Offsets inside one 32-byte officer record. Bytes 1, 27, 28 and 30 are never touched.
inline constexpr std::size_t kFace = 0;      // face id, 0-220
inline constexpr std::size_t kCharacter = 2; // character id, written by the swap only
inline constexpr std::size_t kAlive = 3;     // 0 alive/recruited, else dead (written 255)
inline constexpr std::size_t kAttack = 4;
inline constexpr std::size_t kDefence = 5;
inline constexpr std::size_t kSpirit = 6;
inline constexpr std::size_t kQuickness = 7;
inline constexpr std::size_t kMorale = 8;
inline constexpr std::size_t kForce = 9; // the five abilities are stored halved
inline constexpr std::size_t kCommand = 10;
inline constexpr std::size_t kIntelligence = 11;
inline constexpr std::size_t kAgility = 12;
inline constexpr std::size_t kLuck = 13;
inline constexpr std::size_t kHpLow = 14; // HP 16-bit little-endian
inline constexpr std::size_t kHpHigh = 15;
inline constexpr std::size_t kMp = 16;
inline constexpr std::size_t kUnitClass = 17; // 0-52
inline constexpr std::size_t kLevel = 18;
inline constexpr std::size_t kExperience = 19;
inline constexpr std::size_t kWeapon = 20; // 0-37, 255 none
inline constexpr std::size_t kWeaponLevel = 21;
inline constexpr std::size_t kWeaponExp = 22;
inline constexpr std::size_t kArmour = 23; // 38-52, 255 none
inline constexpr std::size_t kArmourLevel = 24;
inline constexpr std::size_t kArmourExp = 25;
inline constexpr std::size_t kAccessory = 26; // 53-86, 255 none
inline constexpr std::size_t kSortieCount = 29;
inline constexpr std::size_t kRetreatCount = 31;

} // namespace velk::officer

namespace velk::common {

// The common file "SVCMN.E5S": endings seen and the treasure catalogue.
inline constexpr std::size_t kEnding1 = 0;     // 1 seen
inline constexpr std::size_t kEndingCount = 3; // offsets 0-2
inline constexpr std::size_t kCatalogue = 24;
inline constexpr std::size_t kCatalogueRead = 50;    // offsets 24-73 decide "complete"
inline constexpr std::size_t kCatalogueWritten = 66; // offsets 24-89 are emptied or filled

} // namespace velk::common
