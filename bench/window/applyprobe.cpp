// One first Apply, for counting its instructions from outside: "empty" in empty save and safety
// copy folders, "full" with 10,000 files in the save folder and 1,000 in 자동백업. Only
// countedApply runs the Apply; the counter collects inside it alone.
#include "answeringdialogs.h"
#include "benchfolder.h"
#include "mainwindow.h"
#include "namedcontrols.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <cstring>
#include <filesystem>

namespace {

[[gnu::noinline]] void countedApply(velk::ui::MainWindow& form) {
    form.apply();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool full = argc > 1 && std::strcmp(argv[1], "full") == 0;
    const std::filesystem::path folder = velk::bench::ProgramFolder(
        "velk-bench-apply-", full ? velk::bench::Crowd{.saveFolder = 10000, .safetyCopies = 1000}
                                  : velk::bench::Crowd{});
    std::filesystem::current_path(folder);
    {
        velk::bench::AnsweringDialogs dialogs;
        velk::ui::MainWindow form(dialogs);
        velk::named::menuItem(form, QStringLiteral("N11"))->trigger();
        velk::named::edit(form, 21)->setText(QStringLiteral("123"));
        form.setEditsPending(true);
        countedApply(form);
    }
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(folder);
    return 0;
}
