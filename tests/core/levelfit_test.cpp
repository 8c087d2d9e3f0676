/*
 * Checks ComputeLevelFitStats, which turns a class, a level, five abilities and an officer index
 * into seven stats, against worked examples, edge cases and int extremes. It also checks where
 * AbilityBand cuts and how ClassGrowthTable is laid out. The expected numbers fit a row start plus
 * one growth step for each level above 1. For an ability stat that is half the ability plus (level
 * − 1) times the rate its band selects in that column. Officer indices 0 to 25 add 15 HP, 10 MP
 * and 4 to every other stat, while 26 and −1 add nothing.
 */
#include "levelfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace velk {

// Found by argument-dependent lookup from inside GoogleTest, so they live in the stats' own
// namespace, kept to this file.
static bool operator==(const LevelFitStats& a, const LevelFitStats& b) {
    return a.hp == b.hp && a.mp == b.mp && a.attack == b.attack && a.defence == b.defence &&
           a.spirit == b.spirit && a.quickness == b.quickness && a.morale == b.morale;
}

// GoogleTest prints a mismatched LevelFitStats with this instead of dumping its bytes, so a
// failing EXPECT_EQ shows every stat by name.
static void PrintTo(const LevelFitStats& s, std::ostream* os) {
    *os << "{hp " << s.hp << ", mp " << s.mp << ", attack " << s.attack << ", defence " << s.defence
        << ", spirit " << s.spirit << ", quickness " << s.quickness << ", morale " << s.morale
        << "}";
}

namespace {

// One parameter row: what names the case in failure output, and the eight ints go to
// ComputeLevelFitStats in the order declared here, so reordering them changes the meaning of every
// case.
struct LevelFitCase {
    const char* what;
    int classIndex, level, force, command, intelligence, agility, luck, officerIndex;
    LevelFitStats expected;
};

class LevelFitExamples : public testing::TestWithParam<LevelFitCase> {};

TEST_P(LevelFitExamples, GivesTheStatsOfTheExample) {
    const LevelFitCase& c = GetParam();
    EXPECT_EQ(ComputeLevelFitStats(c.classIndex, c.level, c.force, c.command, c.intelligence,
                                   c.agility, c.luck, c.officerIndex),
              c.expected)
        << c.what;
}

// Tracing the first case (class 24, level 11, no bonus): force 49 is band 0, so attack is 49/2 =
// 24 plus 10 × 1 = 34. Defence 50 is band 1, so 25 + 10 × 2 = 45. Luck 90 is band 3, so morale is
// 45 + 10 × 3 = 75. HP 130 is 90 (the level-1 case's 105 less its 15 bonus) plus 10 × 4. Emperor
// morale is 47 + 19 × 4 = 123.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LevelFitExamples,
    testing::Values(
        // 책사 with abilities on both sides of every band edge.
        LevelFitCase{"strategist, later officer",
                     24,
                     11,
                     49,
                     50,
                     69,
                     70,
                     90,
                     100,
                     {130, 60, 34, 45, 64, 55, 75}},
        LevelFitCase{"strategist, last officer with bonus",
                     24,
                     11,
                     49,
                     50,
                     69,
                     70,
                     90,
                     25,
                     {145, 70, 38, 49, 68, 59, 79}},
        LevelFitCase{"strategist, first officer without bonus",
                     24,
                     11,
                     49,
                     50,
                     69,
                     70,
                     90,
                     26,
                     {130, 60, 34, 45, 64, 55, 75}},
        LevelFitCase{"light infantry at the level limit",
                     3,
                     50,
                     100,
                     100,
                     100,
                     100,
                     100,
                     0,
                     {419, 69, 201, 250, 201, 201, 201}},
        LevelFitCase{"emperor, once-only morale growth",
                     51,
                     20,
                     80,
                     80,
                     80,
                     80,
                     95,
                     30,
                     {137, 24, 78, 78, 78, 78, 123}},
        LevelFitCase{
            "no class selected", -1, 11, 49, 50, 69, 70, 90, 26, {150, 40, 44, 45, 54, 65, 75}},
        LevelFitCase{
            "level 0 goes below zero", 0, 0, 0, 1, 2, 3, 4, 30, {95, 29, -2, -2, -1, -1, 0}}));

// At level 1 only the start and bonus remain: attack 28 is 49/2 = 24 plus 4. Classes 53, −1 and −7
// all give class 0's result, so an out-of-range class falls back to the first row. Level 60 is not
// clamped: force 200 is band 3, giving 100 + 59 × 3 = 277. Integer division drops toward zero, so
// −3 halves to −1 and −5 to −2.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, LevelFitExamples,
    testing::Values(
        LevelFitCase{"level 1 is the row's start plus half the ability",
                     24,
                     1,
                     49,
                     50,
                     69,
                     70,
                     90,
                     25,
                     {105, 50, 28, 29, 38, 39, 49}},
        LevelFitCase{"class past the list uses the first row",
                     53,
                     11,
                     49,
                     50,
                     69,
                     70,
                     90,
                     26,
                     {150, 40, 44, 45, 54, 65, 75}},
        LevelFitCase{"negative class uses the first row",
                     -7,
                     11,
                     49,
                     50,
                     69,
                     70,
                     90,
                     26,
                     {150, 40, 44, 45, 54, 65, 75}},
        LevelFitCase{"nothing is clamped above the limits",
                     0,
                     60,
                     200,
                     101,
                     150,
                     255,
                     90,
                     100,
                     {395, 89, 277, 227, 252, 304, 222}},
        LevelFitCase{"half of a negative ability drops toward zero",
                     0,
                     1,
                     -3,
                     -1,
                     -5,
                     0,
                     1,
                     30,
                     {100, 30, -1, 0, -2, 0, 0}},
        LevelFitCase{"no roster selection earns no bonus",
                     0,
                     1,
                     0,
                     0,
                     0,
                     0,
                     0,
                     -1,
                     {100, 30, 0, 0, 0, 0, 0}},
        LevelFitCase{
            "first officer earns the bonus", 0, 1, 0, 0, 0, 0, 0, 0, {115, 40, 4, 4, 4, 4, 4}}));

// Every int is accepted and no result wraps: HP passes the int range at level 500000000
// already, and the extremes of int as inputs stay exact.
INSTANTIATE_TEST_SUITE_P(
    AtTheLimitsOfInt, LevelFitExamples,
    testing::Values(LevelFitCase{"light infantry, level 500000000",
                                 3,
                                 500000000,
                                 100,
                                 100,
                                 100,
                                 100,
                                 100,
                                 0,
                                 {3000000119, 500000019, 1500000051, 2000000050, 1500000051,
                                  1500000051, 1500000051}},
                    LevelFitCase{"light infantry, every input the largest int",
                                 3,
                                 2147483647,
                                 2147483647,
                                 2147483647,
                                 2147483647,
                                 2147483647,
                                 2147483647,
                                 0,
                                 {12884902001, 2147483666, 7516192765, 9663676411, 7516192765,
                                  7516192765, 7516192765}},
                    LevelFitCase{"every input the smallest int",
                                 0,
                                 -2147483647 - 1,
                                 -2147483647 - 1,
                                 -2147483647 - 1,
                                 -2147483647 - 1,
                                 -2147483647 - 1,
                                 -2147483647 - 1,
                                 26,
                                 {-10737418145, -2147483619, -5368709122, -5368709122, -5368709122,
                                  -5368709122, -5368709122}}));

// Level 2 shows each row's start and per-level growth; the classes sit on row boundaries so
// that a row looked up one class off is seen.
struct RowCase {
    // HP and MP at level 2 with all abilities 0 and officer 100 (no bonus), so each is the row's
    // start plus one growth step. For class 3 that is 110 + 6 and 10 + 1, which also gives the
    // level-50 HP of 110 + 49 × 6 + 15 = 419.
    int classIndex, hp, mp;
};

class LevelFitRowLookup : public testing::TestWithParam<RowCase> {};

TEST_P(LevelFitRowLookup, UsesTheRowOfTheClass) {
    const RowCase& c = GetParam();
    const LevelFitStats stats = ComputeLevelFitStats(c.classIndex, 2, 0, 0, 0, 0, 0, 100);
    EXPECT_EQ(stats.hp, c.hp) << "class " << c.classIndex;
    EXPECT_EQ(stats.mp, c.mp) << "class " << c.classIndex;
}

INSTANTIATE_TEST_SUITE_P(
    RowBoundaries, LevelFitRowLookup,
    testing::Values(RowCase{0, 105, 31}, RowCase{2, 105, 31}, RowCase{3, 116, 11},
                    RowCase{8, 94, 11}, RowCase{26, 94, 42}, RowCase{27, 83, 52},
                    RowCase{35, 105, 50}, RowCase{36, 93, 36}, RowCase{39, 116, 6},
                    RowCase{44, 94, 32}, RowCase{45, 83, 63}, RowCase{46, 83, 62},
                    RowCase{47, 83, 6}, RowCase{48, 83, 6}, RowCase{49, 94, 21},
                    RowCase{50, 116, 21}, RowCase{52, 83, 6}));

// Band 0 covers everything below 50, including negatives. Band 1 is 50 to 69, band 2 is 70 to 89,
// and band 3 is 90 upward, so 255 stays in band 3.
TEST(AbilityBand, ChangesAtExactly50And70And90) {
    const std::pair<int, int> cases[] = {{-20, 0}, {0, 0},  {49, 0}, {50, 1},  {69, 1},
                                         {70, 2},  {89, 2}, {90, 3}, {100, 3}, {255, 3}};
    for (const auto& [ability, band] : cases) {
        EXPECT_EQ(AbilityBand(ability), band) << "ability " << ability;
    }
}

// Where in the table a rate sits: the row's first class and the stat's column.
enum Column { Attack, Defence, Spirit, Quickness, Morale };
using Shape = std::array<int, 4>;

// Counts, for each class, the rows whose firstClass..lastClass range holds it. A gap leaves a
// class out of the map and an overlap gives a count of 2, so 53 keys from 0 to 52, each counted
// once, mean the rows cover the classes exactly.
TEST(ClassGrowthTable, CoversEveryClassExactlyOnce) {
    std::map<int, int> rowsHolding;
    for (const ClassGrowth& row : ClassGrowthTable) {
        ASSERT_LE(row.firstClass, row.lastClass);
        for (int c = row.firstClass; c <= row.lastClass; ++c) {
            ++rowsHolding[c];
        }
    }
    // ASSERT rather than EXPECT, since begin() and rbegin() below would be invalid on an empty
    // map.
    ASSERT_EQ(rowsHolding.size(), 53u);
    EXPECT_EQ(rowsHolding.begin()->first, 0);
    EXPECT_EQ(rowsHolding.rbegin()->first, 52);
    for (const auto& [c, count] : rowsHolding) {
        EXPECT_EQ(count, 1) << "class " << c;
    }
}

// Each column of a row holds four rates, one per band, as the examples bear out: emperor morale
// with luck 95 grows by 4, the last entry of {2, 2, 3, 4}. Only these seven shapes may appear
// anywhere.
TEST(ClassGrowthTable, UsesOnlyTheSevenGrowthShapes) {
    const std::set<Shape> shapes{{2, 2, 3, 3}, {1, 2, 2, 3}, {2, 3, 3, 4}, {1, 1, 2, 2},
                                 {2, 2, 2, 3}, {1, 1, 3, 3}, {2, 2, 3, 4}};
    for (const ClassGrowth& row : ClassGrowthTable) {
        for (const Shape& rates : row.rates) {
            EXPECT_TRUE(shapes.contains(rates)) << "row of class " << row.firstClass;
        }
    }
}

// The last three shapes are the once-only ones. Only shapes named in expected are collected, so
// the maps match only if each sits exactly at the listed (first class, column) places and nowhere
// else.
TEST(ClassGrowthTable, PlacesTheOnceOnlyShapesWhereTheyBelong) {
    const std::map<Shape, std::set<std::pair<int, int>>> expected{
        {{2, 2, 2, 3}, {{9, Morale}}},
        {{1, 1, 3, 3}, {{49, Spirit}, {49, Morale}}},
        {{2, 2, 3, 4}, {{51, Morale}}},
    };
    std::map<Shape, std::set<std::pair<int, int>>> found;
    for (const ClassGrowth& row : ClassGrowthTable) {
        // Column values index rates directly, so the enum's order must follow the rates array,
        // Attack first and Morale last.
        for (int column = Attack; column <= Morale; ++column) {
            const Shape& rates = row.rates[static_cast<std::size_t>(column)];
            if (expected.contains(rates)) {
                found[rates].insert({row.firstClass, column});
            }
        }
    }
    EXPECT_EQ(found, expected);
}

} // namespace
} // namespace velk
