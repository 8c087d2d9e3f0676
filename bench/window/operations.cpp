// An open, an officer change and an Apply in a program folder of 10,000 files, each against the
// same in an empty program folder.
#include "answeringdialogs.h"
#include "benchclock.h"
#include "velkU.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
    double open, officerChange, apply;
};

Figures measure(const fs::path& folder) {
    constexpr int kRuns = 41;
    fs::current_path(folder);
    velk::bench::AnsweringDialogs dialogs;
    velk::ui::TForm1 form(dialogs);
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
            form.SetApplyPending(true);
            form.Button1Click();
        },
        kRuns);
    return figures;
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
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(empty);
    fs::remove_all(crowded);
    bool within = velk::bench::report("open a slot, 10,000 files", crowd.open, base.open, 1.2);
    within = velk::bench::report("officer change, 10,000 files", crowd.officerChange,
                                 base.officerChange, 1.2) &&
             within;
    within = velk::bench::report("apply, 10,000 files", crowd.apply, base.apply, 1.2) && within;
    return within ? 0 : 1;
}
