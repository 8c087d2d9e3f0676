// Two saves compared field by field: exactly the fields whose bytes differ, in the player's terms,
// 일반 first and then officer by officer.
#include "fixture.h"
#include "savecompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>
#include <string>

namespace velk {
namespace {

using test::Bytes;
using test::SaveBuilder;

// Officer records start at 5340 and are 32 bytes each, so officer index 5's record begins at 5500;
// the cases below address its bytes from there.
constexpr std::size_t kRecord5 = 5340 + 5 * 32;

// The expected lines in these tests follow from this save: 1,234 money is 0x04D2, so writing 0x10
// into byte 50 gives 0x0410 = 1,040, and writing 1 into byte 52 adds 65,536 to give 66,770.
Bytes plainSave() {
    SaveBuilder save;
    for (int i = 0; i < 219; ++i) {
        save.plainOfficer(i);
    }
    return save.money(1234).stage(12).bytes();
}

// Turns each difference into its display text in the comparison's own order, so a test can compare
// the whole output as one list.
std::vector<std::string> linesOf(const SaveComparison& comparison) {
    std::vector<std::string> lines;
    for (const FieldDifference& d : comparison.differences) {
        lines.push_back(DifferenceLine(d));
    }
    return lines;
}

// Equal sizes give an empty size note as well as no differences.
TEST(SaveCompare, IdenticalSavesHaveNoDifference) {
    const Bytes save = plainSave();
    const SaveComparison comparison = CompareSaves(save, save);
    EXPECT_TRUE(comparison.differences.empty());
    EXPECT_EQ(SizeNote(comparison, "SV00D.E5S", "SV01D.E5S"), "");
}

struct OneField {
    std::size_t offset;
    std::uint8_t value;
    std::string line;
};

// Each case changes one byte and expects exactly one line; for example, HP is two bytes at 14 and
// 15, so a 1 in the high byte turns 120 into 120 + 256 = 376.
TEST(SaveCompare, OneFieldOfEachKind) {
    const OneField cases[] = {
        {50, 0x10, "소지금: 1,234 → 1,040"},
        {52, 0x01, "소지금: 1,234 → 66,770"},
        {690, 9, "신비로운 물: 189 → 9"},
        {65, 15, "전투 출전 부대 수: 66 → 15"},
        {86, 70, "사실/가상 모드: 87 → 70"},
        {3, 15, "스테이지: 12 (제 1 장 패왕 탄생) → 15 (제 2 장 하북을 둘러싸고)"},
        {kRecord5 + 4, 99, "조인 공격력: 40 → 99"},
        {kRecord5 + 15, 1, "조인 HP: 120 → 376"},
        {kRecord5 + 10, 50, "조인 통솔력: 60 → 100"},
        {kRecord5 + 17, 0, "조인 부대속성: 경보병 → 군웅"},
        {kRecord5 + 20, 19, "조인 무기: 단검 → 구리보검"},
        {kRecord5 + 23, 255, "조인 방어구: 가죽갑옷 → 없음"},
        {kRecord5 + 26, 62, "조인 보조도구: 가죽방패 → 적토마"},
        {kRecord5 + 3, 255, "조인 생존/등용: 생존/등용 → 사망/미등용"},
        {kRecord5 + 31, 0, "조인 퇴각횟수: 9 → 0"},
        {1, 44, "조조 레벨: 10 → 10"}, // the level kept beside the header differs alone
    };
    const Bytes save = plainSave();
    for (const OneField& c : cases) {
        SCOPED_TRACE(c.line);
        Bytes other = save;
        other[c.offset] = c.value;
        EXPECT_EQ(linesOf(CompareSaves(save, other)), std::vector<std::string>{c.line});
    }
    // The face byte (record + 0) and the character byte (record + 2) are separate fields, listed
    // face first.
    Bytes swapped = save;
    swapped[kRecord5] = 200;
    swapped[kRecord5 + 2] = 201;
    const SaveComparison swap = CompareSaves(save, swapped);
    ASSERT_EQ(swap.differences.size(), 2u);
    EXPECT_EQ(swap.differences[0].field.name, "얼굴");
    EXPECT_EQ(swap.differences[1].field.name, "캐릭터");
}

// Twenty seeds each change 37 distinct fields, sorted by index so that the expected list follows
// the order in which DecodeSave lists the fields.
TEST(SaveCompare, ThirtySevenRandomFieldsAreExactlyTheOnesListed) {
    const Bytes save = plainSave();
    const std::vector<DecodedField> fields = DecodeSave(save);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::vector<std::size_t> chosen(fields.size());
        std::iota(chosen.begin(), chosen.end(), 0);
        std::shuffle(chosen.begin(), chosen.end(), random);
        chosen.resize(37);
        std::ranges::sort(chosen);
        Bytes other = save;
        std::vector<std::pair<int, std::string>> expected;
        for (std::size_t i : chosen) {
            const DecodedField& f = fields[i];
            // A field spanning several bytes counts as changed whichever of its bytes differs.
            const std::size_t at = f.offsets[random() % f.offsets.size()];
            // Adding 1 to 255 never wraps back to the old value, so the byte always differs.
            other[at] = static_cast<std::uint8_t>(other[at] + 1 + random() % 255);
            expected.push_back({f.officer, f.name});
        }
        std::vector<std::pair<int, std::string>> listed;
        for (const FieldDifference& d : CompareSaves(save, other).differences) {
            listed.push_back({d.field.officer, d.field.name});
        }
        EXPECT_EQ(listed, expected); // in the order of the fields, 일반 first
    }
}

// The officer 218 change sits at 5340 + 218 × 32 + 4 = 12,320, past the 10,000 bytes kept, so it
// must not be listed.
TEST(SaveCompare, AFileOfTheWrongSizeIsComparedOnlyWhereBothHaveBytes) {
    const Bytes save = plainSave();
    Bytes shorter = save;
    shorter[kRecord5 + 4] = 99; // within both files
    shorter[5340 + 218 * 32 + 4] = 99;
    shorter.resize(10000);
    const SaveComparison comparison = CompareSaves(save, shorter);
    EXPECT_EQ(linesOf(comparison), std::vector<std::string>{"조인 공격력: 40 → 99"});
    EXPECT_EQ(SizeNote(comparison, "SV00D.E5S", "copy.bin"),
              "copy.bin의 크기가 10,000바이트입니다 (세이브 파일은 21,724바이트)\n\r"
              "두 파일에 모두 있는 앞의 10,000바이트만 비교했습니다");
    // The extra bytes of 7 lie beyond 21,724, so only the first 21,724 bytes are compared and
    // nothing differs.
    Bytes longer = save;
    longer.resize(30000, 7);
    const SaveComparison beyond = CompareSaves(longer, save);
    EXPECT_TRUE(beyond.differences.empty());
    EXPECT_EQ(SizeNote(beyond, "big.bin", "SV00D.E5S"),
              "big.bin의 크기가 30,000바이트입니다 (세이브 파일은 21,724바이트)\n\r"
              "두 파일에 모두 있는 앞의 21,724바이트만 비교했습니다");
}

} // namespace
} // namespace velk
