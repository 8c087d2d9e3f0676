// The first Apply after an open in a save folder of 10,000 files with 1,000 files in 자동백업,
// against the same with both folders empty, in time and in instructions (callgrind); a digit typed
// into a field with the change list "변경 내역" open, against the same with it closed; and the
// editor's processor time while another program rewrites the save fifty times a second, as a share
// of the time that passes.
#include "answeringdialogs.h"
#include "benchclock.h"
#include "benchfolder.h"
#include "velkU.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using velk::bench::AnsweringDialogs;
using velk::ui::TForm1;

constexpr int kRuns = 11;
constexpr int kHpField = 21;

// A window started in the folder, which stays the current folder while it lives, and opened on
// slot 1 there.
struct OpenedWindow {
    explicit OpenedWindow(const fs::path& folder) : entered(enter(folder)) {
        form.menuItem(QStringLiteral("N11"))->trigger();
    }
    static bool enter(const fs::path& folder) {
        fs::current_path(folder);
        return true;
    }
    bool entered; // before the window, which takes the current folder as its program folder
    AnsweringDialogs dialogs;
    TForm1 form{dialogs};
};

// The first Apply of a freshly opened window, each run in a window of its own.
double firstApply(const fs::path& folder) {
    std::unique_ptr<OpenedWindow> window;
    int hp = 100;
    return velk::bench::medianSeconds(
        [&] {
            window.reset();
            window = std::make_unique<OpenedWindow>(folder);
            window->form.edit(kHpField)->setText(QString::number(++hp));
            window->form.SetApplyPending(true);
        },
        [&] { window->form.Button1Click(); }, kRuns);
}

// One digit typed into the HP field, until the event loop has nothing more to do.
double typedDigit(TForm1& form) {
    QLineEdit* field = form.edit(kHpField);
    return velk::bench::medianSeconds(
        [field] {
            field->setText(QStringLiteral("10"));
            QApplication::processEvents();
        },
        [field] {
            QTest::keyClick(field, Qt::Key_5);
            QApplication::processEvents();
        },
        5 * kRuns);
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The editor's share of a processor while another process writes the save's own bytes over it
// fifty times a second for a few seconds.
double shareWhileRewritten(const fs::path& folder) {
    OpenedWindow window(folder);
    const fs::path save = folder / "saves" / "SV00D.E5S";
    const std::string bytes = velk::bench::SaveBytes();
    constexpr int kWrites = 150;
    const pid_t writer = fork();
    if (writer == 0) {
        for (int i = 0; i < kWrites; ++i) {
            velk::bench::WriteFile(save, bytes);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        _exit(0);
    }
    const double before = processorSeconds();
    QElapsedTimer wall;
    wall.start();
    int status = 0;
    while (waitpid(writer, &status, WNOHANG) == 0) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return (processorSeconds() - before) / (static_cast<double>(wall.elapsed()) / 1000.0);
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

    double typedClosed = 0;
    double typedOpen = 0;
    {
        OpenedWindow window(empty);
        typedClosed = typedDigit(window.form);
        window.form.menuItem(QStringLiteral("D1"))->trigger();
        typedOpen = typedDigit(window.form);
    }
    const double share = shareWhileRewritten(empty);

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
    within &= report("a digit typed, \"변경 내역\" open vs closed", typedOpen, typedClosed, 3.0);
    // The baseline of a share of a processor is the whole processor: the ratio is the share.
    within &= report("editor cpu while the save is rewritten 50/s", share, 1.0, 0.01, "share");
    return within ? 0 : 1;
}
