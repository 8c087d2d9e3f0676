// The first Apply after an open in a save folder of 10,000 files with 1,000 files in 자동백업,
// against the same with both folders empty, in time and in instructions (callgrind). Typing with
// the change list open and the watch's processor time are measured in typing_watch.cpp.
#include "answeringdialogs.h"
#include "benchclock.h"
#include "benchfolder.h"
#include "mainwindow.h"
#include "namedcontrols.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using velk::bench::AnsweringDialogs;
using velk::ui::MainWindow;

constexpr int kRuns = 11;
constexpr int kHpField = 21;

// A window started in the folder, which stays the current folder while it lives, and opened on
// slot 1 there.
struct OpenedWindow {
    explicit OpenedWindow(const fs::path& folder) : entered(enter(folder)) {
        velk::named::menuItem(form, QStringLiteral("N11"))->trigger();
    }
    static bool enter(const fs::path& folder) {
        fs::current_path(folder);
        return true;
    }
    bool entered; // before the window, which takes the current folder as its program folder
    AnsweringDialogs dialogs;
    MainWindow form{dialogs};
};

// The first Apply of a freshly opened window, each run in a window of its own.
double firstApply(const fs::path& folder) {
    std::unique_ptr<OpenedWindow> window;
    int hp = 100;
    return velk::bench::medianSeconds(
        [&] {
            window.reset();
            window = std::make_unique<OpenedWindow>(folder);
            velk::named::edit(window->form, kHpField)->setText(QString::number(++hp));
            window->form.setEditsPending(true);
        },
        [&] { window->form.apply(); }, kRuns);
}

// The instructions of the first Apply in a probe process, as callgrind counts them inside the
// Apply alone; 0 without valgrind.
double applyInstructions(const char* folders) {
    if (std::string(VALGRIND).empty()) {
        return 0;
    }
    const std::string command = std::string(VALGRIND) +
                                " --tool=callgrind --callgrind-out-file=/dev/null"
                                " '--toggle-collect=*countedApply*' " +
                                APPLY_PROBE + " " + folders + " 2>&1";
    FILE* output = ::popen(command.c_str(), "r");
    double collected = 0;
    char line[512];
    while (output != nullptr && std::fgets(line, sizeof line, output) != nullptr) {
        if (const char* found = std::strstr(line, "Collected : ")) {
            collected = std::strtod(found + std::strlen("Collected : "), nullptr);
        }
    }
    if (output == nullptr || ::pclose(output) != 0 || collected == 0) {
        std::fprintf(stderr, "callgrind of window_apply_probe %s failed\n", folders);
        std::exit(2);
    }
    return collected;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path empty = velk::bench::ProgramFolder("velk-bench-editing-empty-", {});
    const fs::path full = velk::bench::ProgramFolder("velk-bench-editing-full-",
                                                     {.saveFolder = 10000, .safetyCopies = 1000});
    firstApply(empty); // warm up
    const double applyEmpty = firstApply(empty);
    const double applyFull = firstApply(full);

    fs::current_path(fs::temp_directory_path());
    fs::remove_all(empty);
    fs::remove_all(full);
    using velk::bench::report;
    bool within =
        report("first Apply, 10,000 saves + 1,000 자동백업 files", applyFull, applyEmpty, 1.2);
    if (const double none = applyInstructions("empty"); none > 0) {
        within &= report("first Apply instructions, full vs empty folders (M)",
                         applyInstructions("full") / 1e6, none / 1e6, 1.2, "M");
    } else {
        std::printf("first Apply instructions: valgrind not found, not counted\n");
    }
    return within ? 0 : 1;
}
