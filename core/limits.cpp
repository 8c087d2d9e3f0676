/*
 * Checks the decimal texts of the editor's numbered fields against two bounds: what the save's
 * bytes can hold, and the game's limit stated in each field's hint. kFieldLimits gives, per
 * control number, the hint, the limit and whether 255 is let through. On first use, factsOf builds
 * a table of each field's byte capacity, taken from the officer or general field code, and its
 * name cut from the hint. CheckField, FieldCapacity and FieldName(int) all read that table.
 */
#include "fieldlimits.h"

#include "decimal.h"
#include "generalfields.h"
#include "officer.h"

#include <algorithm>
#include <vector>

namespace velk {

// One row per checked control, Edit1-Edit40 without Edit33. Money has no limit, so only its bytes
// bound it, and the two equipment levels accept 255 besides 0-9.
const std::array<FieldLimit, 39> kFieldLimits = {{
    {1, "소지금 최대치: 999999", 6, std::nullopt, false},
    {2, "회복의 콩 최대치: 255", 3, 255, false},
    {3, "회복의 쌀 최대치: 255", 3, 255, false},
    {4, "회복의 복숭아 최대치: 255", 3, 255, false},
    {5, "신비로운 물 최대치: 255", 3, 255, false},
    {6, "신비로운 술 최대치: 255", 3, 255, false},
    {7, "해독약 최대치: 255", 3, 255, false},
    {8, "각성약 최대치: 255", 3, 255, false},
    {9, "도포약 최대치: 255", 3, 255, false},
    {10, "양치약 최대치: 255", 3, 255, false},
    {11, "만능약 최대치: 255", 3, 255, false},
    {12, "인수 최대치: 255", 3, 255, false},
    {13, "무력의 열매 최대치: 255", 3, 255, false},
    {14, "지력의 열매 최대치: 255", 3, 255, false},
    {15, "통솔력의 열매 최대치: 255", 3, 255, false},
    {16, "민첩성의 열매 최대치: 255", 3, 255, false},
    {17, "운의 열매 최대치: 255", 3, 255, false},
    {18, "경험의 열매 최대치: 255", 3, 255, false},
    {19, "레벨 최대치: 50", 3, 50, false},
    {20, "경험치 최대값: 255", 3, 255, false},
    {21, "HP 최대치: 500", 3, 500, false},
    {22, "MP 최대치: 255", 3, 255, false},
    {23, "공격력 최대치: 255", 3, 255, false},
    {24, "방어력 최대치: 255", 3, 255, false},
    {25, "정신력 최대치: 255", 3, 255, false},
    {26, "순발력 최대치: 255", 3, 255, false},
    {27, "사기치 최대값: 255", 3, 255, false},
    {28, "무기 레벨 최대치: 9", 1, 9, true},
    {29, "무기 경험치 최대값: 255", 3, 255, false},
    {30, "방어구 레벨 최대치: 9", 1, 9, true},
    {31, "방어구 경험치 최대값: 255", 3, 255, false},
    {32, "전투 출전 부대 수 최대치: 15", 2, 15, false},
    {34, "무력 최대치: 100", 3, 100, false},
    {35, "통솔력 최대치: 100", 3, 100, false},
    {36, "지력 최대치: 100", 3, 100, false},
    {37, "민첩성 최대치: 100", 3, 100, false},
    {38, "운 최대치: 100", 3, 100, false},
    {39, "출진횟수 최대치: 255", 3, 255, false},
    {40, "퇴각횟수 최대치: 255", 3, 255, false},
}};

namespace {

// The value of a plain decimal text, saturated so that a long pasted number still compares as
// larger than any limit.
long long decimalValue(std::string_view digits) {
    // Held at 2^40 so that value * 10 + 9 cannot overflow a long long. The capacities and limits
    // here are far below it, so a 20-digit text still counts as too large.
    constexpr long long kCeiling = 1LL << 40;
    long long value = 0;
    for (char c : digits) {
        value = std::min(kCeiling, value * 10 + (c - '0'));
    }
    return value;
}

bool exceeds(const FieldLimit& field, const std::string& text) {
    if (!field.limit) {
        return false;
    }
    const long long value = decimalValue(text);
    // With allows255 the single value 255 passes even above the limit: weapon level 9 passes,
    // 10-254 exceed and 255 passes.
    return value > *field.limit && !(field.allows255 && value == 255);
}

// The largest number the bytes of EditN hold.
long long findCapacity(int edit) {
    for (int v = 0; v < kOfficerValueCount; ++v) {
        const auto value = static_cast<OfficerValue>(v);
        if (OfficerValueEdit(value) == edit) {
            return OfficerValueCapacity(value);
        }
    }
    // Edits that show no officer value (money, items, units allowed) take their capacity from the
    // general fields.
    return GeneralFieldCapacity(edit);
}

// What each field's control number names, found once: the fields are checked and named on every
// edit while the change list is shown.
struct FieldFacts {
    long long capacity = 0;
    std::string_view name;
};

const FieldFacts& factsOf(int edit) {
    static const auto facts = [] {
        // Indexed directly by control number, up to the largest one in kFieldLimits. Numbers
        // without a row (0 and 33) keep capacity 0 and an empty name.
        std::vector<FieldFacts> all(
            static_cast<std::size_t>(std::ranges::max(kFieldLimits, {}, &FieldLimit::edit).edit) +
            1);
        for (const FieldLimit& field : kFieldLimits) {
            all[static_cast<std::size_t>(field.edit)] = {findCapacity(field.edit),
                                                         FieldName(field)};
        }
        return all;
    }();
    return facts.at(static_cast<std::size_t>(edit));
}

} // namespace

// Order decides the result: a non-decimal text is Empty first, then a byte overflow is Unstorable,
// and only a storable value meets the limit. E.g. level 300 is Unstorable (one byte holds 255),
// while 60 Exceeds the limit of 50.
FieldCheck CheckField(const FieldLimit& field, const std::string& text) {
    if (!IsPlainDecimal(text)) {
        return FieldCheck::Empty;
    }
    if (decimalValue(text) > factsOf(field.edit).capacity) {
        return FieldCheck::Unstorable;
    }
    return exceeds(field, text) ? FieldCheck::Exceeds : FieldCheck::Ok;
}

long long FieldCapacity(const FieldLimit& field) {
    return factsOf(field.edit).capacity;
}

std::string_view FieldName(const FieldLimit& field) {
    // E.g. "레벨" from "레벨 최대치: 50"; a hint lacking " 최대" comes back whole, since find gives npos.
    return field.hint.substr(0, field.hint.find(" 최대"));
}

std::string_view FieldName(int edit) {
    return factsOf(edit).name;
}

const FieldLimit* FindFieldLimit(int edit) {
    const auto it = std::ranges::find(kFieldLimits, edit, &FieldLimit::edit);
    return it == kFieldLimits.end() ? nullptr : &*it;
}

} // namespace velk
