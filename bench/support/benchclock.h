#pragma once
// Timing for the benchmarks: the median of repeated runs, and one printed line per figure with
// its baseline, the ratio and the target the ratio must stay within.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace velk::bench {

// The median wall time of `runs` calls of `work`, in seconds, each after an untimed call of
// `prepare` (which clears what the last run left); the median keeps one slow run (a page fault,
// another process) from deciding the figure.
inline double medianSeconds(const std::function<void()>& prepare, const std::function<void()>& work,
                            int runs) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        times.push_back(took.count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[static_cast<std::size_t>(runs / 2)];
}

inline double medianSeconds(const std::function<void()>& work, int runs) {
    return medianSeconds([] {}, work, runs);
}

// Prints "name: figure  baseline  ratio (target)" and returns whether the ratio is within it.
inline bool report(const std::string& name, double figure, double baseline, double target,
                   const char* unit = "ms") {
    const double scale = std::string(unit) == "ms" ? 1000.0 : 1.0;
    const double ratio = baseline > 0 ? figure / baseline : 0.0;
    const bool within = ratio <= target;
    std::printf("%-48s %10.3f %s  baseline %10.3f %s  ratio %5.2f  (target <= %.2f)%s\n",
                name.c_str(), figure * scale, unit, baseline * scale, unit, ratio, target,
                within ? "" : "  OVER");
    std::fflush(stdout);
    return within;
}

} // namespace velk::bench
