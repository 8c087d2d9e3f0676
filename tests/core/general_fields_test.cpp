/*
 * Tests reading and storing a save's general fields (money, item stocks, units allowed, meter and
 * stage), plus its two header texts and the chapter title chosen for each stage. The fixture's
 * load writes a SaveBuilder to a temporary file, opens it with FileAccess and parses it with
 * ReadGeneralFields. Its store turns edited text values into planned writes with
 * GeneralFieldWrites and applies them with StorePlanned. Storing tests then compare the file with
 * the builder's bytes, so a rejected value must leave every byte as it was, and an accepted one
 * may change only its own offsets.
 */
#include "errors.h"
#include "fixture.h"
#include "generalfields.h"
#include "planstore.h"
#include "savelayout.h"

#include <gtest/gtest.h>

namespace velk {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::SaveBuilder;

class GeneralFieldsTest : public ::testing::Test {
protected:
    // The save is opened only for the parse and released when load returns, before any store
    // touches the file.
    GeneralFields load(const SaveBuilder& builder) {
        builder.writeTo(file);
        FileAccess save(file);
        return ReadGeneralFields(save.bytes());
    }

    void store(const GeneralFields& values) {
        test::StorePlanned(file, GeneralFieldWrites(values));
    }

    test::TempFolder folder;
    std::filesystem::path file = folder / "SV00D.E5S";
};

// Money is three bytes, lowest first. For the first case, 0x0F*65536 + 0x42*256 + 0x3F = 983040 +
// 16896 + 63 = 999999. The single-byte cases show each byte's weight: 1, 256 and 65536.
TEST_F(GeneralFieldsTest, MoneyReadsAs24BitLittleEndian) {
    const struct {
        std::uint8_t low, middle, high;
        const char* shown;
    } cases[] = {
        {0x3F, 0x42, 0x0F, "999999"},
        {0xFF, 0xFF, 0xFF, "16777215"},
        {0, 0, 0, "0"},
        {1, 0, 0, "1"},
        {0, 1, 0, "256"},
        {0, 0, 1, "65536"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(SaveBuilder().set(save::kMoney, {c.low, c.middle, c.high})).money, c.shown)
            << c.shown;
    }
}

// The reverse of the reading test: each text must land as the same three bytes, lowest first, at
// save::kMoney.
TEST_F(GeneralFieldsTest, MoneyIsStoredIn24BitsAndNeverWrapped) {
    const struct {
        const char* text;
        std::uint8_t low, middle, high;
    } cases[] = {
        {"999999", 0x3F, 0x42, 0x0F},
        {"16777215", 0xFF, 0xFF, 0xFF},
        {"0", 0, 0, 0},
    };
    for (const auto& c : cases) {
        GeneralFields values = load(SaveBuilder());
        values.money = c.text;
        store(values);
        const Bytes bytes = ReadBytes(file);
        EXPECT_EQ(bytes[save::kMoney], c.low) << c.text;
        EXPECT_EQ(bytes[save::kMoney + 1], c.middle) << c.text;
        EXPECT_EQ(bytes[save::kMoney + 2], c.high) << c.text;
    }
}

// 96777215 once went in as 12891135 (FF B3 C4), a confirmed 300 items as 44.
TEST_F(GeneralFieldsTest, ANumberItsBytesCannotHoldLeavesTheSaveUntouched) {
    const SaveBuilder builder;
    const GeneralFields loaded = load(builder);
    const struct {
        std::string GeneralFields::*field;
        int item; // -1: not an item
        const char* text;
    } cases[] = {
        {&GeneralFields::money, -1, "96777215"},
        {&GeneralFields::money, -1, "16777216"},
        {&GeneralFields::money, -1, "-1"},
        {nullptr, 0, "300"},
        {nullptr, 16, "256"},
        {&GeneralFields::unitsAllowed, -1, "955"},
        {&GeneralFields::meter, -1, "256"},
    };
    // A null member pointer means the case edits items[item] instead of a named field. 16777216 is
    // one above the three-byte maximum 16777215, and -1 is below zero. 300 and 256 exceed an item
    // byte's 255, as 955 and 256 do for units and meter. Each must throw out_of_range and leave
    // the file equal to the builder's bytes.
    for (const auto& c : cases) {
        GeneralFields values = loaded;
        (c.field ? values.*c.field : values.items[static_cast<std::size_t>(c.item)]) = c.text;
        EXPECT_THROW(store(values), std::out_of_range) << c.text;
        EXPECT_EQ(ReadBytes(file), builder.bytes()) << c.text;
    }
}

TEST_F(GeneralFieldsTest, ItemsUnitsAndMeterReadOneByteEach) {
    SaveBuilder builder;
    // Item stocks get the distinct values 200, 201 and so on, so an item read from a neighbouring
    // offset would show a wrong number.
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        builder.set(save::kItemStock + i, static_cast<std::uint8_t>(200 + i));
    }
    builder.set(save::kUnitsAllowed, 15).set(save::kMeter, 150).stage(58);
    const GeneralFields fields = load(builder);
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        EXPECT_EQ(fields.items[i], std::to_string(200 + i)) << "Edit" << i + 2;
    }
    EXPECT_EQ(fields.unitsAllowed, "15");
    EXPECT_EQ(fields.meter, "150"); // as stored, no clamping
    EXPECT_EQ(fields.stage, 58);
}

TEST_F(GeneralFieldsTest, StoringWithoutEditsLeavesTheFileByteIdentical) {
    // Money at its maximum 0xFFFFFF and a meter of 150 are read into texts and stored back
    // unchanged. DifferingOffsets lists every offset where the two byte strings differ, so an
    // empty list means byte-identical.
    const SaveBuilder builder = SaveBuilder().money(0xFFFFFF).set(save::kMeter, 150);
    const GeneralFields fields = load(builder);
    store(fields);
    EXPECT_EQ(test::DifferingOffsets(ReadBytes(file), builder.bytes()), std::vector<std::size_t>{});
}

TEST_F(GeneralFieldsTest, StoringChangesOnlyTheGeneralFields) {
    const SaveBuilder builder;
    GeneralFields values = load(builder);
    values.money = "999999";
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        values.items[i] = std::to_string(255 - i);
    }
    values.unitsAllowed = "255";
    values.meter = "0";
    store(values);

    // Builds the expected file by patching only the general fields' offsets into the builder's
    // bytes; 999999 is again 0x3F, 0x42, 0x0F, and item i gets 255 - i.
    Bytes expected = builder.bytes();
    expected[save::kMoney] = 0x3F;
    expected[save::kMoney + 1] = 0x42;
    expected[save::kMoney + 2] = 0x0F;
    for (std::size_t i = 0; i < save::kItemCount; ++i) {
        expected[save::kItemStock + i] = static_cast<std::uint8_t>(255 - i);
    }
    expected[save::kUnitsAllowed] = 255;
    expected[save::kMeter] = 0;
    EXPECT_EQ(test::DifferingOffsets(ReadBytes(file), expected), std::vector<std::size_t>{});
}

TEST_F(GeneralFieldsTest, ATextThatIsNoNumberLeavesTheSaveUntouched) {
    const SaveBuilder builder;
    const GeneralFields loaded = load(builder);
    // Each of the four passes puts "12a" into one field while money and items[0] hold valid texts.
    // The ConvertError from that one bad field must keep the valid fields from being written too.
    for (int field = 0; field < 4; ++field) {
        GeneralFields values = loaded;
        values.money = "1";
        values.items[0] = "2";
        std::string* bad[] = {&values.money, &values.items[16], &values.unitsAllowed,
                              &values.meter};
        *bad[field] = "12a";
        EXPECT_THROW(store(values), ConvertError) << field;
        EXPECT_EQ(ReadBytes(file), builder.bytes()) << field;
    }
}

// A short save is never grown: a store that cannot place every byte writes none.
TEST_F(GeneralFieldsTest, AShortSaveShowsMissingFieldsEmptyAndNeverGrows) {
    // The file ends after the second of money's three bytes, so money, the items, units and meter
    // all read as empty, while the stage byte is still present.
    const std::size_t size = save::kMoney + 2; // the money's last byte is missing
    const GeneralFields fields = load(SaveBuilder(size).stage(7));
    EXPECT_EQ(fields.money, "");
    EXPECT_EQ(fields.items[0], "");
    EXPECT_EQ(fields.unitsAllowed, "");
    EXPECT_EQ(fields.meter, "");
    EXPECT_EQ(fields.stage, 7);

    // Every field gets a valid text, so the only reason left for the store to fail is the short
    // file, reported as TooShort, with the file unchanged.
    GeneralFields values{"999999", {}, "1", "2"};
    values.items.fill("3");
    const Bytes before = ReadBytes(file);
    try {
        store(values);
        FAIL() << "stored into a short save";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.problem(), FileProblem::TooShort);
    }
    EXPECT_EQ(ReadBytes(file), before);

    // A save cut off exactly at save::kStage lacks the stage byte, so stage is an empty optional
    // rather than 0.
    EXPECT_FALSE(load(SaveBuilder(save::kStage)).stage.has_value());
}

TEST_F(GeneralFieldsTest, HeaderTextsDecodeFromTheirLengthAndRoom) {
    // room21 holds 21 characters. In the last case the length byte is raised to 30 but the text
    // still decodes to those 21.
    const std::string room21 = "ABCDEFGHIJKLMNOPQRSTU";
    const struct {
        SaveBuilder save;
        const char* first;
        const char* second;
    } cases[] = {
        {SaveBuilder().set(save::kHeaderText1, 0).set(save::kHeaderText2, 0), "", ""},
        {SaveBuilder().headerText(1, "보르담").headerText(2, "제 1 장"), "보르담", "제 1 장"},
        {SaveBuilder().headerText(1, room21).headerText(2, "x"), room21.c_str(), "x"},
        // a length above the room shows the room only
        {SaveBuilder().headerText(1, room21).set(save::kHeaderText1, 30).headerText(2, ""),
         room21.c_str(), ""},
    };
    for (const auto& c : cases) {
        const SaveHeaderTexts texts = SaveHeaderOf(c.save.bytes());
        EXPECT_EQ(texts.first, c.first);
        EXPECT_EQ(texts.second, c.second);
    }
}

TEST_F(GeneralFieldsTest, HeaderOfAShortSave) {
    // the second text's length byte is there but its text runs past the end
    const SaveBuilder shortSave =
        SaveBuilder(save::kHeaderText2 + 3).headerText(1, "영천").set(save::kHeaderText2, 5);
    // The first text lies wholly inside the file and decodes in full. The second's length of 5
    // runs past the end, so it comes back empty rather than cut short.
    const SaveHeaderTexts texts = SaveHeaderOf(shortSave.bytes());
    EXPECT_EQ(texts.first, "영천");
    EXPECT_EQ(texts.second, "");
}

// Stage 0 gives an empty title. The title changes at stages 15, 25 and 35. Stages 46 to 51 return
// to the title of stages 25 to 34, and 52 to 57 have a final chapter of their own.
TEST(ChapterTitle, FollowsTheStageTable) {
    const struct {
        int stage;
        const char* title;
    } cases[] = {
        {0, ""},
        {1, "제 1 장 패왕 탄생"},
        {14, "제 1 장 패왕 탄생"},
        {15, "제 2 장 하북을 둘러싸고"},
        {24, "제 2 장 하북을 둘러싸고"},
        {25, "제 3 장 삼국정립"},
        {34, "제 3 장 삼국정립"},
        {35, "종장 천하통일"},
        {45, "종장 천하통일"},
        {46, "제 3 장 삼국정립"},
        {51, "제 3 장 삼국정립"},
        {52, "종장 마왕각성"},
        {57, "종장 마왕각성"},
    };
    for (const auto& c : cases) {
        const auto chapter = ChapterTitleFor(c.stage);
        ASSERT_TRUE(chapter.has_value()) << c.stage;
        EXPECT_EQ(chapter->title, c.title) << c.stage;
        EXPECT_FALSE(chapter->headerPanels.has_value()) << c.stage;
    }
}

// Stage 58 is the only stage checked here that also sets the header panels. Stages 59, 60, 255 and
// -1 get no chapter at all, not an empty title.
TEST(ChapterTitle, EndingReplacesTheHeaderPanelsAndLaterStagesKeepEverything) {
    const auto ending = ChapterTitleFor(58);
    ASSERT_TRUE(ending.has_value());
    EXPECT_EQ(ending->title, "전작전 종료");
    ASSERT_TRUE(ending->headerPanels.has_value());
    EXPECT_EQ(ending->headerPanels->first, "새로운 시대로");
    EXPECT_EQ(ending->headerPanels->second, "엔딩");
    for (int stage : {59, 60, 255, -1}) {
        EXPECT_FALSE(ChapterTitleFor(stage).has_value()) << stage;
    }
}

} // namespace
} // namespace velk
