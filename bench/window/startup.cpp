// Start-up of the editor to its first painted, idle window, and its peak memory, each against a
// minimal Qt window with one label started the same way; every run is a fresh process.
#include "benchclock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double seconds; // processor time, user and system: steady on a busy machine
    long peakKilobytes;
};

double secondsOf(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs the probe once in `folder` (the editor's program folder) and measures it from outside.
Run runProbe(const char* kind, const std::filesystem::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execl(WINDOW_PROBE, WINDOW_PROBE, kind, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "window_probe %s failed\n", kind);
        std::exit(2);
    }
    return {secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime), usage.ru_maxrss};
}

template <class T> T median(std::vector<T> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    constexpr int kRuns = 15;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velk-bench-startup-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    runProbe("editor", folder); // warm the caches for both
    runProbe("label", folder);
    std::vector<double> editorTimes, labelTimes;
    std::vector<long> editorPeaks, labelPeaks;
    for (int i = 0; i < kRuns; ++i) {
        const Run editor = runProbe("editor", folder);
        const Run label = runProbe("label", folder);
        editorTimes.push_back(editor.seconds);
        labelTimes.push_back(label.seconds);
        editorPeaks.push_back(editor.peakKilobytes);
        labelPeaks.push_back(label.peakKilobytes);
    }
    std::filesystem::remove_all(folder);
    bool within = velk::bench::report("start-up to the first painted idle window (cpu)",
                                      median(editorTimes), median(labelTimes), 1.3);
    within = velk::bench::report("peak memory", static_cast<double>(median(editorPeaks)),
                                 static_cast<double>(median(labelPeaks)), 1.3, "KiB") &&
             within;
    return within ? 0 : 1;
}
