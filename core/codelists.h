#pragma once
// The game's code lists behind the drop-down fields, as UTF-8 constants in list order.
#include <array>
#include <string_view>

namespace velk {

extern const std::array<std::string_view, 53> kUnitClasses;  // code = index
extern const std::array<std::string_view, 39> kWeapons;      // code = index, last "없음" = 255
extern const std::array<std::string_view, 16> kArmours;      // code = index + 38, last "없음"
extern const std::array<std::string_view, 35> kAccessories;  // code = index + 53, last "없음"
extern const std::array<std::string_view, 219> kRoster;      // index = OfficerIndex
extern const std::array<std::string_view, 221> kFaces;       // index = face/character id

// The first id of the face list without a character (entries ending in '#').
inline constexpr int kFirstFaceOnlyId = 206;
inline constexpr std::string_view kNoneEntry = "없음";

} // namespace velk
