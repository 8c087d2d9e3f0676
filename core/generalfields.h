#pragma once
// The general fields of a save (money, item stock, units allowed, meter, stage) and its header,
// as the decimal texts the window shows. A field whose bytes lie past the end of a short file
// loads as empty text (Apply then refuses it as an empty field).
#include "bytewrites.h"
#include "fileaccess.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace velk {

struct GeneralFields {
    std::string money;                 // Edit1
    std::array<std::string, 17> items; // Edit2-Edit18
    std::string unitsAllowed;          // Edit32
    std::string meter;                 // Label43 (MeterValue)
    std::optional<int> stage{};        // StageNumber, nothing for a short file; never written

    bool operator==(const GeneralFields&) const = default;
};

GeneralFields ReadGeneralFields(FileBytes save);

// What the save writer stores: money, items, units allowed and the meter (never the stage).
// Every text is converted before the first byte is written, so a text that is not a number
// (ConvertError) or a number its bytes cannot hold (std::out_of_range) leaves the save untouched.
ByteWrites GeneralFieldWrites(const GeneralFields& values);
// The name the meter's byte is written under.
inline constexpr std::string_view kMeterFieldName = "사실/가상 모드";

// The largest number the bytes of general field EditN hold: three for money (Edit1), one for the
// items (Edit2-Edit18) and the units allowed (Edit32).
long long GeneralFieldCapacity(int edit);

struct SaveHeaderTexts {
    std::string first; // UTF-8, at most the 21 bytes of room of its field
    std::string second;
};
SaveHeaderTexts SaveHeaderOf(FileBytes save);

// The chapter title shown for a StageNumber, and the header panels it replaces at the ending.
struct ChapterTitle {
    std::string title;                           // empty for stage 0: the panel is emptied
    std::optional<SaveHeaderTexts> headerPanels; // stage 58 only
};
// Nothing for stages 59-255: the panels keep what they show.
std::optional<ChapterTitle> ChapterTitleFor(int stage);

} // namespace velk
