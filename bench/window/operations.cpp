// An open, an officer change, an Apply, finishing the manual and a basic backup in a program
// folder of 10,000 files, each against the same in an empty program folder; and the open against
// the floor of its work, reading the files it reads.
#include "answeringdialogs.h"
#include "benchclock.h"
#include "mainwindow.h"
#include "manualpage.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSaveSize = 21724;
constexpr std::size_t kOfficerTable = 5340;
constexpr std::size_t kRecordSize = 32;
constexpr int kOfficers = 219;

void writeFile(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// A save whose every record carries equipment from its lists, so that Apply writes it.
std::vector<char> saveBytes() {
    std::vector<char> bytes(kSaveSize, 0);
    for (int i = 0; i < kOfficers; ++i) {
        const std::size_t record = kOfficerTable + kRecordSize * static_cast<std::size_t>(i);
        bytes[record + 23] = 38; // armour
        bytes[record + 26] = 53; // accessory
    }
    return bytes;
}

// A program folder with its settings naming the save folder, and `crowd` other files.
fs::path programFolder(const std::string& name, int crowd) {
    const fs::path folder = fs::temp_directory_path() / (name + std::to_string(getpid()));
    const fs::path saves = folder / "saves";
    fs::create_directories(saves);
    writeFile(saves / "SV00D.E5S", saveBytes());
    writeFile(saves / "SVCMN.E5S", std::vector<char>(128, 1));
    const std::string settings = folder.string() + "\r\n" + saves.string() + "\r\n";
    writeFile(folder / "VELKDIR.INI", {settings.begin(), settings.end()});
    writeFile(folder / "VELK.MNU", {});
    for (int i = 0; i < crowd; ++i) {
        writeFile(folder / ("FILE" + std::to_string(i) + ".DAT"), {});
    }
    return folder;
}

struct Figures {
    double open, officerChange, apply, finishManual, basicBackup;
};

Figures measure(const fs::path& folder) {
    constexpr int kRuns = 41;
    fs::current_path(folder);
    velk::bench::AnsweringDialogs dialogs;
    velk::ui::MainWindow form(dialogs);
    QAction* slot1 = form.menuItem(QStringLiteral("N11"));
    Figures figures{};
    figures.open = velk::bench::medianSeconds([slot1] { slot1->trigger(); }, kRuns);
    int officer = 0;
    figures.officerChange = velk::bench::medianSeconds(
        [&form, &officer] { form.combo(1)->setCurrentIndex(officer = (officer + 1) % 200); },
        kRuns);
    int money = 0;
    figures.apply = velk::bench::medianSeconds(
        [&form, &money] {
            form.edit(1)->setText(QString::number(++money));
            form.setEditsPending(true);
            form.apply();
        },
        kRuns);
    velk::ui::ManualPage& manual = form.manualPage();
    figures.finishManual = velk::bench::medianSeconds(
        [&manual] { manual.E2Click(); }, [&manual] { manual.Button3Click(true); }, kRuns);
    const fs::path backup = folder / "SV00D.VBK";
    dialogs.savedFile = QString::fromStdString(backup.string());
    figures.basicBackup = velk::bench::medianSeconds(
        [&backup] { fs::remove(backup); },
        [&form] { form.menuItem(QStringLiteral("N2"))->trigger(); }, kRuns);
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
    const fs::path empty = programFolder("velk-bench-empty-", 0);
    const fs::path crowded = programFolder("velk-bench-crowded-", 10000);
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
        velk::bench::report("open a slot vs reading its files", base.open, floor, 15.0) && within;
    return within ? 0 : 1;
}
