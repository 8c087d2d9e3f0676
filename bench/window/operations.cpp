// An open, an officer change, an Apply, finishing the manual and a basic backup in a program
// folder of 10,000 files, each against the same in an empty program folder; and the repeated open
// against the floor of its work, reading the files it reads.
#include "answeringdialogs.h"
#include "benchclock.h"
#include "benchfolder.h"
#include "mainwindow.h"
#include "manualpage.h"
#include "namedcontrols.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Figures {
    double open, officerChange, apply, finishManual, basicBackup;
};

Figures measure(const fs::path& folder) {
    constexpr int kRuns = 41;
    // The last run stored the manual a moment ago, and an open reads a manual changed within the
    // last tenth of a second again (its stamp cannot yet tell another write from none): the opens
    // are measured on files as settled as a game's are when a slot is opened.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    fs::current_path(folder);
    velk::bench::AnsweringDialogs dialogs;
    velk::ui::MainWindow form(dialogs);
    // Found before the clocks run: the lookups are no part of what is measured.
    QAction* slot1 = velk::named::menuItem(form, QStringLiteral("N11"));
    QComboBox* roster = velk::named::combo(form, 1);
    QLineEdit* moneyField = velk::named::edit(form, 1);
    QAction* basicBackup = velk::named::menuItem(form, QStringLiteral("N2"));
    Figures figures{};
    figures.open = velk::bench::medianSeconds([slot1] { slot1->trigger(); }, kRuns);
    int officer = 0;
    figures.officerChange = velk::bench::medianSeconds(
        [roster, &officer] { roster->setCurrentIndex(officer = (officer + 1) % 200); }, kRuns);
    int money = 0;
    figures.apply = velk::bench::medianSeconds(
        [&form, moneyField, &money] {
            moneyField->setText(QString::number(++money));
            form.setEditsPending(true);
            form.apply();
        },
        kRuns);
    velk::ui::ManualPage& manual = form.manualPage();
    figures.finishManual = velk::bench::medianSeconds(
        [&manual] { manual.startEditing(); }, [&manual] { manual.endEditing(true); }, kRuns);
    const fs::path backup = folder / "SV00D.VBK";
    dialogs.savedFile = QString::fromStdString(backup.string());
    figures.basicBackup = velk::bench::medianSeconds(
        [&backup] { fs::remove(backup); }, [basicBackup] { basicBackup->trigger(); }, kRuns);
    return figures;
}

// What an open cannot do without: read each file it reads once, with read(2).
void readFloor(const fs::path& folder) {
    for (const fs::path& file : {folder / "saves" / "SV00D.E5S", folder / "saves" / "SVCMN.E5S",
                                 folder / "VELK.MNU", folder / "VELKDIR.INI"}) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[1 << 15];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
        ::close(fd);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const fs::path empty = velk::bench::ProgramFolder("velk-bench-empty-", {});
    const fs::path crowded =
        velk::bench::ProgramFolder("velk-bench-crowded-", {.programFolder = 10000});
    measure(empty); // warm up
    const Figures base = measure(empty);
    const Figures crowd = measure(crowded);
    const double floor = velk::bench::medianSeconds([&empty] { readFloor(empty); }, 41);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(empty);
    fs::remove_all(crowded);
    bool within = velk::bench::report("open a slot, 10,000 files", crowd.open, base.open, 1.2);
    within = velk::bench::report("officer change, 10,000 files", crowd.officerChange,
                                 base.officerChange, 1.2) &&
             within;
    within = velk::bench::report("apply, 10,000 files", crowd.apply, base.apply, 1.2) && within;
    within = velk::bench::report("finish the manual, 10,000 files", crowd.finishManual,
                                 base.finishManual, 1.2) &&
             within;
    within = velk::bench::report("basic backup, 10,000 files", crowd.basicBackup, base.basicBackup,
                                 1.2) &&
             within;
    within =
        velk::bench::report("open a slot (repeat) vs reading its files", base.open, floor, 8.0) &&
        within;
    return within ? 0 : 1;
}
