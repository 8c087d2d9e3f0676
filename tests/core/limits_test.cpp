/*
 * Checks kFieldLimits, the input limits of the editor's controls, and CheckField, which sorts a
 * control's text into Empty, Ok, Exceeds or Unstorable. FindFieldLimit looks a row up by edit
 * number and CheckField takes that row, and FieldName gives the name reported when a value cannot
 * be stored. A value its bytes cannot hold is Unstorable even when it is also over the limit (edit
 * 32, "955"). A value that fits but is over the limit is Exceeds.
 */
#include "fieldlimits.h"

#include <gtest/gtest.h>

#include <array>

namespace velk {
namespace {

// Rows must run in edit order from 1 to 40 with one gap, edit 33, which has no row.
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
    // Edit 1's hint names a maximum, yet the row has no limit, and edits 28 and 30 accept 255
    // besides their limit of 9.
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
    // 0 and 41 lie outside the table and 33 is its gap, so each lookup must give nullptr.
    for (int edit : {0, 33, 41}) {
        EXPECT_EQ(FindFieldLimit(edit), nullptr) << edit;
    }
}

// Dereferences FindFieldLimit unchecked, so only edits that have a row may be passed here.
FieldCheck Check(int edit, const std::string& text) {
    return CheckField(*FindFieldLimit(edit), text);
}

// Limits are inclusive: 50 passes edit 19 and 51 exceeds it. Edit 28 takes 255 exactly, so 254
// still exceeds its limit of 9. "00050" reads as 50, and a twenty-digit value is Unstorable rather
// than overflowing.
TEST(FieldCheckTest, BoundaryValues) {
    const struct {
        int edit;
        const char* text;
        FieldCheck result;
    } cases[] = {
        {19, "50", FieldCheck::Ok},         {19, "51", FieldCheck::Exceeds},
        {21, "500", FieldCheck::Ok},        {21, "501", FieldCheck::Exceeds},
        {32, "15", FieldCheck::Ok},         {32, "16", FieldCheck::Exceeds},
        {34, "100", FieldCheck::Ok},        {34, "101", FieldCheck::Exceeds},
        {28, "9", FieldCheck::Ok},          {28, "10", FieldCheck::Exceeds},
        {28, "255", FieldCheck::Ok},        {28, "254", FieldCheck::Exceeds},
        {30, "255", FieldCheck::Ok},        {29, "256", FieldCheck::Unstorable},
        {2, "255", FieldCheck::Ok},         {18, "256", FieldCheck::Unstorable},
        {40, "0", FieldCheck::Ok},          {1, "999999", FieldCheck::Ok},
        {1, "16777215", FieldCheck::Ok},    {22, "300", FieldCheck::Unstorable},
        {19, "00050", FieldCheck::Ok},      {19, "99999999999999999999", FieldCheck::Unstorable},
        {21, "65535", FieldCheck::Exceeds}, {34, "510", FieldCheck::Exceeds},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Check(c.edit, c.text), c.result) << "Edit" << c.edit << " " << c.text;
    }
}

// Only plain digit strings count as numbers; a sign, a leading space or a letter makes the text
// Empty, the same as no text.
TEST(FieldCheckTest, EmptyOrNonNumericTextCountsAsEmpty) {
    for (const char* text : {"", "12a", " 5", "-1", "+3"}) {
        EXPECT_EQ(Check(40, text), FieldCheck::Empty) << text;
    }
}

// What the bytes hold, not what the limits allow: the limit question lets through every value that
// fits, and only these are refused, under their field's name.
TEST(FieldCheckTest, UnstorableValuesAreNamedByTheirField) {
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
    // A nullptr case may be Ok, Exceeds or Empty; only Unstorable is checked here, and for it
    // FieldName must give the expected name.
    for (const auto& c : cases) {
        const bool unstorable = Check(c.edit, c.text) == FieldCheck::Unstorable;
        EXPECT_EQ(unstorable, c.refused != nullptr) << c.edit << " " << c.text;
        if (c.refused != nullptr) {
            EXPECT_EQ(FieldName(c.edit), c.refused);
        }
    }
}

} // namespace
} // namespace velk
