// The editor: one main window, started in the program folder, centred on the screen.
#include "fileaccess.h"
#include "qtdialogs.h"
#include "velkU.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

int main(int argc, char* argv[]) {
    velk::IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    // The application's own title; not the display name, which Linux desktops would append to
    // every window caption.
    QApplication::setApplicationName(QStringLiteral("보르담 에디터 2.00"));
    velk::ui::QtDialogs dialogs;
    velk::ui::TForm1 form(dialogs);
    dialogs.setOwner(&form);
    form.adjustSize();
    form.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(),
                                         form.screen()->availableGeometry()));
    form.show();
    return QApplication::exec();
}
