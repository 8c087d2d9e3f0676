/*
 * Reads the save's general fields (money, item stocks, units allowed, meter, stage) as text to
 * show, turns edited text back into byte writes, and gives the chapter title for a stage. Reading
 * goes through FileBytes::read, and a missing byte makes its field show empty. Writing parses each
 * text with StrToInt and checks it with RequireFits before any byte is made. Header texts are read
 * as CP949 and shown as UTF-8.
 */
#include "generalfields.h"

#include "cp949.h"
#include "decimal.h"
#include "fieldlimits.h"
#include "savelayout.h"

#include <algorithm>

namespace velk {

namespace {

// A byte past the end of a short file shows as empty text, not as zero.
std::string byteText(FileBytes save, std::size_t offset) {
    const auto byte = save.read(offset);
    return byte ? std::to_string(*byte) : std::string();
}

// Money is three bytes, lowest first: bytes 0x10, 0x27, 0x00 give 16 + 256 * 39 = 10000. If any of
// the three is missing, the field shows empty.
std::string moneyText(FileBytes save) {
    const auto low = save.read(save::kMoney);
    const auto middle = save.read(save::kMoney + 1);
    const auto high = save.read(save::kMoney + 2);
    if (!low || !middle || !high) {
        return {};
    }
    return std::to_string(*low + 256 * *middle + 65536 * *high);
}

// The largest numbers that three bytes and one byte can hold.
constexpr long long kMoneyCapacity = 0xFFFFFF;
constexpr long long kByteCapacity = 0xFF;
// Edit numbers passed to FieldName. The items take consecutive numbers counted on from
// kFirstItemEdit.
constexpr int kMoneyEdit = 1;
constexpr int kFirstItemEdit = 2;
constexpr int kUnitsAllowedEdit = 32;

// A one-byte field's byte, refused when its number does not fit.
ByteWrite oneByte(std::size_t offset, const std::string& text, std::string_view field) {
    const int number = StrToInt(text);
    RequireFits(number, kByteCapacity, std::string(field).c_str());
    return {offset, static_cast<std::uint8_t>(number), field};
}

// The header text whose length byte is at `offset`; a length above the room shows the room only,
// and a text that runs past the end of a short file shows as empty.
std::string headerText(FileBytes save, std::size_t offset) {
    const auto length = save.read(offset);
    if (!length) {
        return {};
    }
    const std::size_t shown = std::min<std::size_t>(*length, save::kHeaderTextRoom);
    std::string bytes;
    for (std::size_t i = 1; i <= shown; ++i) {
        const auto byte = save.read(offset + i);
        if (!byte) {
            return {};
        }
        bytes += static_cast<char>(*byte);
    }
    return Cp949ToUtf8(bytes);
}

struct ChapterRow {
    int first, last;
    std::string_view title;
};

// Rows are tried in order, and the first range holding the stage wins. Stage 0 gets an empty
// title. A stage below 0 or above 58 gets no title at all.
constexpr ChapterRow kChapters[] = {
    {0, 0, ""},
    {1, 14, "제 1 장 패왕 탄생"},
    {15, 24, "제 2 장 하북을 둘러싸고"},
    {25, 34, "제 3 장 삼국정립"},
    {35, 45, "종장 천하통일"},
    {46, 51, "제 3 장 삼국정립"},
    {52, 57, "종장 마왕각성"},
    {58, 58, "전작전 종료"},
};
constexpr int kFinalStage = 58;

} // namespace

GeneralFields ReadGeneralFields(FileBytes save) {
    GeneralFields fields;
    fields.money = moneyText(save);
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        fields.items[i] = byteText(save, save::kItemStock + i);
    }
    fields.unitsAllowed = byteText(save, save::kUnitsAllowed);
    fields.meter = byteText(save, save::kMeter);
    // When the stage byte is missing, the stage keeps its default.
    if (const auto stage = save.read(save::kStage)) {
        fields.stage = *stage;
    }
    return fields;
}

ByteWrites GeneralFieldWrites(const GeneralFields& values) {
    // The same three bytes, written highest first: 10000 gives 0x00, 0x27, 0x10.
    const int money = StrToInt(values.money);
    const std::string_view moneyName = FieldName(kMoneyEdit);
    RequireFits(money, kMoneyCapacity, "money");
    ByteWrites writes = {
        {save::kMoney + 2, static_cast<std::uint8_t>((money >> 16) & 0xFF), moneyName},
        {save::kMoney + 1, static_cast<std::uint8_t>((money >> 8) & 0xFF), moneyName},
        {save::kMoney, static_cast<std::uint8_t>(money & 0xFF), moneyName},
    };
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        writes.push_back(oneByte(save::kItemStock + i, values.items[i],
                                 FieldName(kFirstItemEdit + static_cast<int>(i))));
    }
    writes.push_back(
        oneByte(save::kUnitsAllowed, values.unitsAllowed, FieldName(kUnitsAllowedEdit)));
    writes.push_back(oneByte(save::kMeter, values.meter, kMeterFieldName));
    return writes;
}

// Only the money edit has a three-byte capacity. Every other edit number, including one that is
// not known, gets a single byte's.
long long GeneralFieldCapacity(int edit) {
    return edit == kMoneyEdit ? kMoneyCapacity : kByteCapacity;
}

SaveHeaderTexts SaveHeaderOf(FileBytes save) {
    return {headerText(save, save::kHeaderText1), headerText(save, save::kHeaderText2)};
}

std::optional<ChapterTitle> ChapterTitleFor(int stage) {
    for (const ChapterRow& row : kChapters) {
        if (stage >= row.first && stage <= row.last) {
            ChapterTitle chapter{std::string(row.title), std::nullopt};
            // Only the final stage carries fixed header panel texts. Every other stage leaves
            // headerPanels empty.
            if (stage == kFinalStage) {
                chapter.headerPanels = SaveHeaderTexts{"새로운 시대로", "엔딩"};
            }
            return chapter;
        }
    }
    return std::nullopt;
}

} // namespace velk
