// The editor: one main window, started in the program folder, centred on the screen. A file
// named on the command line is opened once the window is up, as if chosen in the open dialog.
#include "appstyle.h"
#include "filewriter.h"
#include "givenfile.h"
#include "qtdialogs.h"
#include "toolkit.h"
#include "velkU.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cstdlib>

int main(int argc, char* argv[]) {
    velk::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    velk::ui::PrepareToolkit(app);
    velk::ui::UseMeasuredStyle(app);
    // The application's own title; not the display name, which Linux desktops would append to
    // every window caption.
    QApplication::setApplicationName(QStringLiteral("보르담 에디터 2.00"));
    velk::ui::QtDialogs dialogs;
    velk::ui::TForm1 form(dialogs);
    if (form.programFolder().empty()) {
        return EXIT_FAILURE; // started in a folder that no longer exists; the window has said so
    }
    dialogs.setOwner(&form);
    form.adjustSize();
    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->availableGeometry()));
    form.show();
    if (const auto file =
            velk::ui::FileFromArguments(QApplication::arguments(), QDir::currentPath())) {
        QTimer::singleShot(0, &form, [&form, path = *file] { form.OpenGivenFile(path); });
    }
    return QApplication::exec();
}
