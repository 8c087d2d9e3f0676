// Start-up of the editor to its first painted, idle window: its instructions (counted by
// callgrind) against a plain Qt window of 300 Korean controls and against a plain Qt window with
// the same controls as the editor's, its processor time and peak memory against the latter, each
// started the same way, and for reference against a minimal window with one label; every run is
// a fresh process. The widgets each window holds are printed beside.
#include "benchclock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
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
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0 || chdir(folder.c_str()) != 0) {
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

struct Count {
    double instructions; // 0 without valgrind
    long widgets;
};

// The instructions of one start-up, as callgrind counts them, and the widgets the window held.
Count counted(const char* kind, const std::filesystem::path& folder) {
    if (std::string(VALGRIND).empty()) {
        return {0, 0};
    }
    const std::string command = "cd '" + folder.string() + "' && " + VALGRIND +
                                " --tool=callgrind --callgrind-out-file=/dev/null " + WINDOW_PROBE +
                                " " + kind + " 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    Count count{0, 0};
    char line[512];
    while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
        if (const char* found = std::strstr(line, "Collected : ")) {
            count.instructions = std::strtod(found + std::strlen("Collected : "), nullptr);
        }
        if (std::strncmp(line, "widgets: ", std::strlen("widgets: ")) == 0) {
            count.widgets = std::strtol(line + std::strlen("widgets: "), nullptr, 10);
        }
    }
    if (output == nullptr || ::pclose(output) != 0 || count.instructions == 0 ||
        count.widgets == 0) {
        std::fprintf(stderr, "callgrind of window_probe %s failed\n", kind);
        std::exit(2);
    }
    return count;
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
    const Count editor = counted("editor", folder);
    const Count controls = counted("controls", folder);
    const Count plain = counted("plain", folder);
    const Count label = counted("label", folder);
    std::filesystem::remove_all(folder);

    using velk::bench::report;
    bool within = true;
    if (editor.instructions > 0) {
        within &= report("start-up instructions vs 300 Korean controls (M)",
                         editor.instructions / 1e6, controls.instructions / 1e6, 1.05, "M");
        within &= report("start-up instructions vs plain, same controls (M)",
                         editor.instructions / 1e6, plain.instructions / 1e6, 1.1, "M");
        // The one-label window is no floor for a window of this many controls: for reference.
        std::printf("%-48s %10.1f M   one label  %10.1f M   ratio %5.2f  (reference)\n",
                    "start-up instructions vs one-label window", editor.instructions / 1e6,
                    label.instructions / 1e6, editor.instructions / label.instructions);
        std::printf("%-48s editor %ld  same controls %ld  300 controls %ld  one label %ld\n",
                    "widgets at start-up", editor.widgets, plain.widgets, controls.widgets,
                    label.widgets);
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
