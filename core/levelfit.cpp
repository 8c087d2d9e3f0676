#include "levelfit.h"

#include <initializer_list>

namespace velk {

namespace {

// Growth per level above 1 for ability bands 0-1-2-3, named by their four rates.
using Shape = std::array<int, 4>;
constexpr Shape k2233{2, 2, 3, 3};
constexpr Shape k1223{1, 2, 2, 3};
constexpr Shape k2334{2, 3, 3, 4};
constexpr Shape k1122{1, 1, 2, 2};
constexpr Shape k2223{2, 2, 2, 3}; // morale of 9-11 only
constexpr Shape k1133{1, 1, 3, 3}; // spirit and morale of 49 only
constexpr Shape k2234{2, 2, 3, 4}; // morale of 51 only

// The roster's first 26 officers, the player's own, grow a little stronger than the rest.
constexpr int kLastBonusOfficer = 25;
constexpr int kBonusHp = 15;
constexpr int kBonusMp = 10;
constexpr int kBonusStat = 4;

bool HasRosterBonus(int officerIndex) {
    return officerIndex >= 0 && officerIndex <= kLastBonusOfficer;
}

const ClassGrowth& GrowthFor(int classIndex) {
    for (const ClassGrowth& row : ClassGrowthTable) {
        if (classIndex >= row.firstClass && classIndex <= row.lastClass) {
            return row;
        }
    }
    // No class selected (-1), or a code the class list does not hold.
    return ClassGrowthTable.front();
}

// Half an ability, the fraction dropped toward zero.
int Half(int ability) {
    return ability / 2;
}

std::int64_t DerivedStat(const Shape& rates, int ability, std::int64_t levelsAbove1) {
    return rates[static_cast<std::size_t>(AbilityBand(ability))] * levelsAbove1 + Half(ability);
}

} // namespace

// Columns: classes, HP at 1, HP per level, MP at 1, MP per level, then the rates for attack
// (force), defence (command), spirit (intelligence), quickness (agility), morale (luck).
const std::array<ClassGrowth, 26> ClassGrowthTable{{
    {0, 2, 100, 5, 30, 1, {k2233, k2233, k2233, k2233, k2233}},   // 군웅 영웅 패왕
    {3, 5, 110, 6, 10, 1, {k1223, k2334, k2233, k1223, k1223}},   // 경보병 중보병 근위병
    {6, 8, 90, 4, 10, 1, {k2233, k1223, k1223, k1223, k2334}},    // 궁병 노병 연노병
    {9, 11, 100, 5, 10, 1, {k2334, k2233, k1223, k1223, k2223}},  // 경기병 중기병 친위대
    {12, 14, 100, 5, 10, 1, {k2334, k1223, k1223, k1223, k2233}}, // 궁기병 노기병 연노기병
    {15, 17, 90, 4, 10, 1, {k2334, k2233, k1223, k1122, k2233}},  // 경포차 중포차 벽력차
    {18, 20, 90, 4, 20, 1, {k2233, k2233, k1122, k2334, k1223}},  // 무도가 권사 권성
    {21, 23, 100, 5, 20, 1, {k2334, k1223, k1122, k1223, k2334}}, // 적병 의적 호걸
    {24, 26, 90, 4, 40, 2, {k1223, k1223, k2334, k1223, k1223}},  // 책사 참모 군사
    {27, 29, 80, 3, 50, 2, {k1122, k1122, k2334, k2233, k2233}},  // 풍수사 방술사 선술사
    {30, 32, 80, 3, 40, 2, {k1122, k1223, k2334, k2233, k1223}},  // 도사 환술사 요술사
    {33, 35, 100, 5, 48, 2, {k2233, k1223, k2334, k1223, k1122}}, // 기마책사 기마참모 기마군사
    {36, 38, 90, 3, 35, 1, {k2233, k1223, k1223, k2334, k1223}},  // 무용수 무희 무녀
    {39, 39, 110, 6, 5, 1, {k2334, k2334, k1122, k1223, k1223}},  // 서량기병
    {40, 40, 90, 4, 5, 1, {k1223, k1223, k1122, k1223, k2233}},   // 황건적
    {41, 41, 90, 4, 20, 1, {k2334, k1223, k1223, k2233, k1223}},  // 해적
    {42, 42, 110, 6, 5, 1, {k2334, k2233, k1122, k1223, k1223}},  // 곰부대
    {43, 43, 90, 4, 5, 1, {k2233, k2233, k1122, k2334, k1122}},   // 맹호대
    {44, 44, 90, 4, 30, 2, {k2233, k1223, k2334, k1223, k1223}},  // 제독
    {45, 45, 80, 3, 60, 3, {k1122, k1223, k2334, k1223, k2233}},  // 주술사
    {46, 46, 80, 3, 60, 2, {k1122, k1122, k2334, k2233, k2334}},  // 선인
    {47, 48, 80, 3, 5, 1, {k1122, k1122, k1223, k1122, k1223}},   // 물자대 식량대
    {49, 49, 90, 4, 20, 1, {k2233, k2233, k1133, k2334, k1133}},  // 나무인형
    {50, 50, 110, 6, 20, 1, {k2334, k2334, k1122, k1223, k1223}}, // 흙인형
    {51, 51, 80, 3, 5, 1, {k1122, k1122, k1122, k1122, k2234}},   // 황제
    {52, 52, 80, 3, 5, 1, {k1122, k1122, k1122, k1122, k1122}},   // 민중
}};

int AbilityBand(int ability) {
    if (ability < 50) {
        return 0;
    }
    if (ability < 70) {
        return 1;
    }
    if (ability < 90) {
        return 2;
    }
    return 3;
}

LevelFitStats ComputeLevelFitStats(int classIndex, int level, int force, int command,
                                   int intelligence, int agility, int luck, int officerIndex) {
    const ClassGrowth& row = GrowthFor(classIndex);
    const std::int64_t u = std::int64_t{level} - 1;
    LevelFitStats stats{
        row.hpPerLevel * u + row.hpAt1,
        row.mpPerLevel * u + row.mpAt1,
        DerivedStat(row.rates[0], force, u),
        DerivedStat(row.rates[1], command, u),
        DerivedStat(row.rates[2], intelligence, u),
        DerivedStat(row.rates[3], agility, u),
        DerivedStat(row.rates[4], luck, u),
    };
    if (HasRosterBonus(officerIndex)) {
        stats.hp += kBonusHp;
        stats.mp += kBonusMp;
        for (std::int64_t* stat :
             {&stats.attack, &stats.defence, &stats.spirit, &stats.quickness, &stats.morale}) {
            *stat += kBonusStat;
        }
    }
    return stats;
}

} // namespace velk
