#pragma once
// The level-fit stat calculator: an officer's seven unit stats from level, abilities, unit class
// and place in the roster.
#include <array>
#include <cstdint>

namespace velk {

// Wide enough for any level and abilities an int holds: the results are never clamped, so a
// level of a few hundred million already gives more than an int.
struct LevelFitStats {
    std::int64_t hp, mp, attack, defence, spirit, quickness, morale;
};

// classIndex -1 (no class selected) uses the first row. Nothing is clamped.
LevelFitStats ComputeLevelFitStats(int classIndex, int level, int force, int command,
                                   int intelligence, int agility, int luck, int officerIndex);

// 0: below 50, 1: 50-69, 2: 70-89, 3: 90 and above.
int AbilityBand(int ability);

struct ClassGrowth {
    int firstClass, lastClass; // the classes of the row, by index
    int hpAt1, hpPerLevel, mpAt1, mpPerLevel;
    // per-level rates by ability band, for attack, defence, spirit, quickness, morale
    std::array<std::array<int, 4>, 5> rates;
};
extern const std::array<ClassGrowth, 26> ClassGrowthTable;

} // namespace velk
