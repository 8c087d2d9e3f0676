// The officer search dialog shown over a main window on a real display, for the window manager
// test (ontop_test.sh): prints the X window of each, then runs until it is ended.
#include "officersearchdialog.h"
#include "toolkit.h"

#include <QApplication>
#include <QComboBox>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    velk::ui::PrepareToolkit(app);
    QWidget main;
    main.resize(554, 483);
    main.setWindowTitle(QStringLiteral("main"));
    QComboBox roster(&main);
    QComboBox swapTargets(&main);
    velk::ui::OfficerSearchDialog search(&main, {&roster, &swapTargets, {}, {}, {}});
    main.show();
    search.reveal();
    std::printf("main 0x%llx\nsearch 0x%llx\n", static_cast<unsigned long long>(main.winId()),
                static_cast<unsigned long long>(search.winId()));
    std::fflush(stdout);
    return QApplication::exec();
}
