// The gauge's pace: short work never shows it; long work shows it, then draws it again only when
// its bar moves and the last drawing is at least an interval old.
#include "gaugepace.h"

#include <gtest/gtest.h>

#include <vector>

namespace velk::ui {
namespace {

using Step = GaugePace::Step;
using std::chrono::milliseconds;

// One call to step: its time as milliseconds after start, the count done so far, and the step it
// must return.
struct Tick {
    int atMs;
    std::uintmax_t done;
    Step expected;
};

// A named run of ticks against one total; the ticks go in order through one pace, so each
// expectation depends on the ticks before it.
struct Case {
    const char* name;
    std::uintmax_t total;
    std::vector<Tick> ticks;
};

TEST(GaugePaceTest, ShowsOnlyLongWorkAndDrawsOnlyWhenTheBarMovesAfterAnInterval) {
    // Totals of 0 and 1<<62 exercise an empty copy and counts near the top of uintmax_t; 1<<60 of
    // 1<<62 is a quarter of the bar.
    const std::vector<Case> cases = {
        {"work done before it can be seen",
         1000,
         {{0, 0, Step::Wait},
          {40, 500, Step::Wait},
          {99, 999, Step::Wait},
          {99, 1000, Step::Wait}}},
        {"long work shows at its first step after the wait",
         1000,
         {{0, 0, Step::Wait},
          {100, 100, Step::Show},
          {120, 900, Step::Wait},
          {150, 900, Step::Draw}}},
        {"a bar that has not moved a pixel is not drawn again",
         100000,
         {{0, 0, Step::Wait},
          {200, 1000, Step::Show},
          {400, 1005, Step::Wait},
          {600, 2000, Step::Draw}}},
        {"the end arriving late is shown moving",
         1000,
         {{0, 0, Step::Wait}, {150, 10, Step::Show}, {300, 1000, Step::Draw}}},
        {"the end of quick work never shows it",
         1000,
         {{0, 0, Step::Wait}, {500, 1000, Step::Wait}}},
        {"an empty copy is complete at once", 0, {{0, 0, Step::Wait}, {200, 0, Step::Wait}}},
        {"the largest files do not overflow",
         std::uintmax_t{1} << 62,
         {{0, 0, Step::Wait},
          {100, std::uintmax_t{1} << 60, Step::Show},
          {200, std::uintmax_t{1} << 61, Step::Draw}}},
    };
    // A default time point serves as the origin, since only offsets from it reach step.
    const GaugePace::Clock::time_point start{};
    for (const Case& c : cases) {
        // Each case gets a fresh pace, so no state from a show or a draw carries into the next
        // case.
        GaugePace pace(100, start);
        for (const Tick& tick : c.ticks) {
            // The case name and time in the message tell which tick failed.
            EXPECT_EQ(pace.step(tick.done, c.total, start + milliseconds(tick.atMs)), tick.expected)
                << c.name << " at " << tick.atMs << " ms";
        }
    }
}

} // namespace
} // namespace velk::ui
