#include "fieldlimits.h"

#include <gtest/gtest.h>

#include <array>

namespace velk {
namespace {

TEST(FieldLimits, RowsFollowTheControlsWithoutEdit33) {
    std::vector<int> edits;
    for (const FieldLimit& row : kFieldLimits) {
        edits.push_back(row.edit);
    }
    std::vector<int> expected;
    for (int edit = 1; edit <= 40; ++edit) {
        if (edit != 33) {
            expected.push_back(edit);
        }
    }
    EXPECT_EQ(edits, expected);
}

// Rows as the limits table of the editor's documentation gives them.
TEST(FieldLimits, ChosenRows) {
    const struct {
        int edit;
        std::string_view hint;
        int digits;
        std::optional<int> limit;
        bool allows255;
    } cases[] = {
        {1, "소지금 최대치: 999999", 6, std::nullopt, false},
        {2, "회복의 콩 최대치: 255", 3, 255, false},
        {12, "인수 최대치: 255", 3, 255, false},
        {18, "경험의 열매 최대치: 255", 3, 255, false},
        {19, "레벨 최대치: 50", 3, 50, false},
        {20, "경험치 최대값: 255", 3, 255, false},
        {21, "HP 최대치: 500", 3, 500, false},
        {27, "사기치 최대값: 255", 3, 255, false},
        {28, "무기 레벨 최대치: 9", 1, 9, true},
        {29, "무기 경험치 최대값: 255", 3, 255, false},
        {30, "방어구 레벨 최대치: 9", 1, 9, true},
        {32, "전투 출전 부대 수 최대치: 15", 2, 15, false},
        {34, "무력 최대치: 100", 3, 100, false},
        {38, "운 최대치: 100", 3, 100, false},
        {40, "퇴각횟수 최대치: 255", 3, 255, false},
    };
    for (const auto& c : cases) {
        const FieldLimit* row = FindFieldLimit(c.edit);
        ASSERT_NE(row, nullptr) << c.edit;
        EXPECT_EQ(row->hint, c.hint);
        EXPECT_EQ(row->digits, c.digits) << c.edit;
        EXPECT_EQ(row->limit, c.limit) << c.edit;
        EXPECT_EQ(row->allows255, c.allows255) << c.edit;
    }
    for (int edit : {0, 33, 41}) {
        EXPECT_EQ(FindFieldLimit(edit), nullptr) << edit;
    }
}

class ApplyCheckTest : public ::testing::Test {
protected:
    ApplyCheck check(int edit, const std::string& text, bool selectionMissing = false) {
        std::array<std::string, 39> texts;
        texts.fill("1");
        texts[position(edit)] = text;
        return CheckApplyFields(texts, selectionMissing);
    }

    static std::size_t position(int edit) {
        return static_cast<std::size_t>(FindFieldLimit(edit) - kFieldLimits.data());
    }
};

TEST_F(ApplyCheckTest, BoundaryValues) {
    const struct {
        int edit;
        const char* text;
        ApplyCheck result;
    } cases[] = {
        {19, "50", ApplyCheck::Ok},      {19, "51", ApplyCheck::Exceeds},
        {21, "500", ApplyCheck::Ok},     {21, "501", ApplyCheck::Exceeds},
        {32, "15", ApplyCheck::Ok},      {32, "16", ApplyCheck::Exceeds},
        {34, "100", ApplyCheck::Ok},     {34, "101", ApplyCheck::Exceeds},
        {28, "9", ApplyCheck::Ok},       {28, "10", ApplyCheck::Exceeds},
        {28, "255", ApplyCheck::Ok},     {28, "254", ApplyCheck::Exceeds},
        {30, "255", ApplyCheck::Ok},     {29, "256", ApplyCheck::Exceeds},
        {2, "255", ApplyCheck::Ok},      {18, "256", ApplyCheck::Exceeds},
        {40, "0", ApplyCheck::Ok},       {1, "999999", ApplyCheck::Ok},
        {1, "16777215", ApplyCheck::Ok}, {22, "300", ApplyCheck::Exceeds},
        {19, "00050", ApplyCheck::Ok},   {19, "99999999999999999999", ApplyCheck::Exceeds},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(check(c.edit, c.text), c.result) << "Edit" << c.edit << " " << c.text;
    }
}

TEST_F(ApplyCheckTest, EmptyOrNonNumericTextAndMissingSelectionsCountAsEmpty) {
    for (const char* text : {"", "12a", " 5", "-1", "+3"}) {
        EXPECT_EQ(check(40, text), ApplyCheck::Empty) << text;
    }
    EXPECT_EQ(check(40, "1", true), ApplyCheck::Empty);
}

TEST_F(ApplyCheckTest, EmptyIsReportedBeforeExceeding) {
    std::array<std::string, 39> texts;
    texts.fill("1");
    texts[position(19)] = "51";
    texts[position(40)] = "";
    EXPECT_EQ(CheckApplyFields(texts, false), ApplyCheck::Empty);
    texts[position(40)] = "1";
    EXPECT_EQ(CheckApplyFields(texts, true), ApplyCheck::Empty);
    EXPECT_EQ(CheckApplyFields(texts, false), ApplyCheck::Exceeds);
}

// What the bytes hold, not what the limits allow: the limit question lets through every value that
// fits, and only these are refused.
TEST_F(ApplyCheckTest, UnstorableValuesAreNamedByTheirField) {
    const struct {
        int edit;
        const char* text;
        const char* refused; // the field's name, or nullptr when the value fits
    } cases[] = {
        {1, "16777215", nullptr}, {1, "96777215", "소지금"}, {2, "255", nullptr},
        {2, "300", "회복의 콩"},  {21, "65535", nullptr},    {21, "95535", "HP"},
        {34, "510", nullptr},     {34, "511", "무력"},       {32, "955", "전투 출전 부대 수"},
        {28, "256", "무기 레벨"}, {40, "", nullptr},         {40, "12a", nullptr},
    };
    for (const auto& c : cases) {
        std::array<std::string, 39> texts;
        texts.fill("1");
        texts[position(c.edit)] = c.text;
        const FieldLimit* field = FirstUnstorableField(texts);
        if (c.refused == nullptr) {
            EXPECT_EQ(field, nullptr) << c.edit << " " << c.text;
            continue;
        }
        ASSERT_NE(field, nullptr) << c.edit << " " << c.text;
        EXPECT_EQ(field->edit, c.edit);
        EXPECT_EQ(FieldName(*field), c.refused);
    }
}

} // namespace
} // namespace velk
