// One start-up: "editor" shows the main window, "plain" a plain Qt window with the same controls,
// "label" a minimal window with one label, each with the same flags and with Qt prepared as the
// editor prepares it; the process ends as soon as the window has been painted and the event loop
// is idle.
#include "answeringdialogs.h"
#include "plainwindow.h"
#include "toolkit.h"
#include "mainwindow.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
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
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velk::ui::PrepareToolkit(app); // as the editor starts, for every window alike
    const char* kind = argc > 1 ? argv[1] : "label";
    velk::bench::AnsweringDialogs dialogs;
    std::unique_ptr<QWidget> window;
    if (std::strcmp(kind, "editor") == 0) {
        window = std::make_unique<velk::ui::MainWindow>(dialogs);
    } else if (std::strcmp(kind, "plain") == 0) {
        window = velk::bench::PlainWindow();
    } else {
        auto* frame = new QWidget;
        frame->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint);
        frame->resize(554, 483);
        new QLabel(QStringLiteral("보르담 에디터 2.00"), frame);
        window.reset(frame);
    }
    FirstPaint firstPaint;
    window->installEventFilter(&firstPaint);
    window->show();
    return QApplication::exec();
}
