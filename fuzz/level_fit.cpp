// The level-fit calculator on any numbers the window's fields can convert to: no overflow or
// other undefined behaviour, and no stat falls when the level rises by one.
#include "fuzzfile.h"
#include "levelfit.h"

#include <climits>
#include <cstring>

using namespace velk;

namespace {

int take(const std::uint8_t*& data, std::size_t& size) {
    int value = 0;
    const std::size_t n = std::min(size, sizeof value);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

bool noneFalls(const LevelFitStats& low, const LevelFitStats& high) {
    return high.hp >= low.hp && high.mp >= low.mp && high.attack >= low.attack &&
           high.defence >= low.defence && high.spirit >= low.spirit &&
           high.quickness >= low.quickness && high.morale >= low.morale;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int classIndex = take(data, size);
    const int level = take(data, size);
    int abilities[5];
    for (int& ability : abilities) {
        ability = take(data, size);
    }
    const int officerIndex = take(data, size);
    const auto compute = [&](int atLevel) {
        return ComputeLevelFitStats(classIndex, atLevel, abilities[0], abilities[1], abilities[2],
                                    abilities[3], abilities[4], officerIndex);
    };
    const LevelFitStats stats = compute(level);
    if (level < INT_MAX) {
        FUZZ_CHECK(noneFalls(stats, compute(level + 1)));
    }
    return 0;
}
