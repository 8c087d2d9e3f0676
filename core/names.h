#pragma once
// File names of the game and of the editor, and the slot naming rules.
#include <optional>
#include <string>
#include <string_view>

namespace velk {

inline constexpr std::string_view kSettingsFileName = "VELKDIR.INI";
inline constexpr std::string_view kCommonFileName = "SVCMN.E5S";
inline constexpr std::string_view kManualFileName = "VELK.MNU";
inline constexpr std::string_view kHelpFileName = "VELKHELP.HLP";
inline constexpr std::string_view kHelpIndexFileName = "VELKHELP.GID";

inline constexpr int kSlotCount = 10;

// "SV0" + (slot - 1) + "D.E5S" for SlotNumber 1-10.
std::string SlotFileName(int slotNumber);
// The SlotNumber named by the fourth character of a file name (digit + 1), if it is a digit.
std::optional<int> SlotNumberFromFileName(std::string_view fileName);
// SlotNumber followed by "번 세이브 파일".
std::string SlotText(int slotNumber);

} // namespace velk
