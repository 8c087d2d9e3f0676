// Start-up of the editor to its first painted, idle window: its instructions (counted by
// callgrind), processor time and peak memory, each against a plain Qt window with the same
// controls started the same way, and for reference against a minimal window with one label;
// every run is a fresh process.
#include "benchclock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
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

// The instructions of one start-up, as callgrind counts them; 0 without valgrind.
double instructions(const char* kind, const std::filesystem::path& folder) {
    if (std::string(VALGRIND).empty()) {
        return 0;
    }
    const std::string command = "cd '" + folder.string() + "' && " + VALGRIND +
                                " --tool=callgrind --callgrind-out-file=/dev/null " + WINDOW_PROBE +
                                " " + kind + " 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    double collected = 0;
    char line[512];
    while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
        const char* found = std::strstr(line, "Collected : ");
        if (found != nullptr) {
            collected = std::strtod(found + std::strlen("Collected : "), nullptr);
        }
    }
    if (output == nullptr || ::pclose(output) != 0 || collected == 0) {
        std::fprintf(stderr, "callgrind of window_probe %s failed\n", kind);
        std::exit(2);
    }
    return collected;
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
    for (const char* kind : {"editor", "plain", "label"}) {
        runProbe(kind, folder); // warm the caches for all
    }
    // Interleaved, so that a busy moment of the machine falls on all three alike.
    std::vector<double> editorTimes, plainTimes, labelTimes;
    std::vector<long> editorPeaks, plainPeaks, labelPeaks;
    for (int i = 0; i < kRuns; ++i) {
        for (auto [kind, times, peaks] : {std::tuple{"editor", &editorTimes, &editorPeaks},
                                          std::tuple{"plain", &plainTimes, &plainPeaks},
                                          std::tuple{"label", &labelTimes, &labelPeaks}}) {
            const Run run = runProbe(kind, folder);
            times->push_back(run.seconds);
            peaks->push_back(run.peakKilobytes);
        }
    }
    const double editorInstructions = instructions("editor", folder);
    const double plainInstructions = instructions("plain", folder);
    std::filesystem::remove_all(folder);

    using velk::bench::report;
    bool within = true;
    if (plainInstructions > 0) {
        within &= report("start-up instructions vs plain Qt window (M)", editorInstructions / 1e6,
                         plainInstructions / 1e6, 1.1, "M");
    } else {
        std::printf("start-up instructions: valgrind not found, not counted\n");
    }
    within &=
        report("start-up cpu vs plain Qt window", median(editorTimes), median(plainTimes), 1.1);
    within &=
        report("start-up peak memory vs plain Qt window", static_cast<double>(median(editorPeaks)),
               static_cast<double>(median(plainPeaks)), 1.1, "KiB");
    // The one-label window is no floor for a window of this many controls: shown for reference.
    std::printf("%-48s %10.3f ms  one label  %10.3f ms  ratio %5.2f  (reference)\n",
                "start-up cpu vs one-label window", median(editorTimes) * 1000,
                median(labelTimes) * 1000, median(editorTimes) / median(labelTimes));
    std::printf("%-48s %10.0f KiB one label  %10.0f KiB ratio %5.2f  (reference)\n",
                "start-up peak memory vs one-label window",
                static_cast<double>(median(editorPeaks)), static_cast<double>(median(labelPeaks)),
                static_cast<double>(median(editorPeaks)) / static_cast<double>(median(labelPeaks)));
    return within ? 0 : 1;
}
