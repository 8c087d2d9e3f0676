// One start-up: "editor" shows the main window, "plain" a plain Qt window with the same controls,
// "controls" a plain Qt window of 300 Korean controls, "label" a minimal window with one label,
// each with the same flags and with Qt prepared as the editor prepares it (the editor by its own
// code, the others by Qt's calls alone). The process ends as soon as the window has been painted
// and the event loop is idle, printing how many widgets it held.
#include "answeringdialogs.h"
#include "plainwindow.h"
#include "toolkit.h"
#include "mainwindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Quits once the event loop has nothing more to do after the first paint.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Ends here rather than through quit(): quit() closes the windows first, and the
            // editor's close (writing its settings file) is teardown, not start-up.
            QTimer::singleShot(0, qApp, [] {
                std::printf("widgets: %lld\n",
                            static_cast<long long>(QApplication::allWidgets().size()));
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool painted_ = false;
};

// What the editor's start does to Qt, in Qt's own calls: its Korean texts, and no settings.
void prepareQt(QApplication& app) {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

std::unique_ptr<QWidget> labelWindow() {
    auto frame = std::make_unique<QWidget>();
    frame->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    frame->resize(554, 483);
    new QLabel(QStringLiteral("보르담 에디터 2.00"), frame.get());
    return frame;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const char* kind = argc > 1 ? argv[1] : "label";
    velk::bench::AnsweringDialogs dialogs;
    std::unique_ptr<QWidget> window;
    if (std::strcmp(kind, "editor") == 0) {
        velk::ui::PrepareToolkit(app);
        window = std::make_unique<velk::ui::MainWindow>(dialogs);
    } else {
        prepareQt(app);
        window = std::strcmp(kind, "plain") == 0      ? velk::bench::PlainWindow()
                 : std::strcmp(kind, "controls") == 0 ? velk::bench::ControlsWindow()
                                                      : labelWindow();
    }
    FirstPaint firstPaint;
    window->installEventFilter(&firstPaint);
    window->show();
    return QApplication::exec();
}
