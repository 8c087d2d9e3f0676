// The editor: one main window, started in the program folder, centred on the screen. A file
// named on the command line is opened once the window is up, as if chosen in the open dialog;
// `--export-csv` writes a save as CSV without a window.
#include "appstyle.h"
#include "csvexport.h"
#include "filewriter.h"
#include "givenfile.h"
#include "mainwindow.h"
#include "qtdialogs.h"
#include "toolkit.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char* argv[]) {
    velk::IgnoreFileSizeSignal();
    if (const auto exported = velk::RunCsvExportCommand(argc, argv)) {
        return *exported;
    }
    QApplication app(argc, argv);
    velk::ui::PrepareToolkit(app);
    velk::ui::UseMeasuredStyle(app);
    // The application's own title; not the display name, which Linux desktops would append to
    // every window caption.
    QApplication::setApplicationName(QStringLiteral("보르담 에디터 2.00"));
    velk::ui::QtDialogs dialogs;
    velk::ui::MainWindow form(dialogs);
    if (form.programFolder().empty()) {
        return EXIT_FAILURE; // started in a folder that no longer exists; the window has said so
    }
    dialogs.setOwner(&form);
    form.adjustSize();
    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->availableGeometry()));
    form.show();
    // The arguments as their bytes: a name that is not UTF-8 stays the file's own. QApplication
    // has taken its own options out of them.
    std::error_code noFolder;
    if (const auto file = velk::ui::FileFromArguments(std::vector<std::string>(argv, argv + argc),
                                                      std::filesystem::current_path(noFolder))) {
        QTimer::singleShot(0, &form, [&form, path = *file] { form.openGivenFile(path); });
    }
    return QApplication::exec();
}
