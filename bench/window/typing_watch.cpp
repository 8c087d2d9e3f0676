// A digit typed into the money field with the change list "변경 내역" open, against the same with
// it closed; and the editor's processor time while another program rewrites the open save 50
// times a second, against the wall time it ran.
#include "benchclock.h"
#include "openwindow.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void press(QWidget* field, Qt::Key key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(field, &down);
    QCoreApplication::sendEvent(field, &up);
}

// A digit typed after money already edited to 700000, and the events of its turn run; the digit
// is taken away again untimed. Each typed value differs from the file in the same bytes, as
// most digits of a number being typed do. The field is typed into on its own page, shown, as
// a user types into it: the field draws its new text, and so does the change list when open.
double typedDigit(velk::ui::MainWindow& form) {
    QLineEdit* money = velk::named::edit(form, 1);
    QTabWidget* pages = velk::named::pageControl(form);
    for (int page = 0; page < pages->count(); ++page) {
        if (pages->widget(page)->isAncestorOf(money)) {
            pages->setCurrentIndex(page);
        }
    }
    money->setFocus();
    money->selectAll();
    for (const QChar digit : QStringLiteral("700000")) {
        press(money, static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()), digit);
    }
    QCoreApplication::processEvents();
    return velk::bench::medianSeconds(
        [money] {
            press(money, Qt::Key_Backspace, QStringLiteral("\b"));
            QCoreApplication::processEvents();
        },
        [money] {
            press(money, Qt::Key_5, QStringLiteral("5"));
            QCoreApplication::processEvents();
        },
        201);
}

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Another process empties the save and writes its bytes again every 20 ms until it is stopped.
pid_t rewriteEvery20ms(const std::filesystem::path& save) {
    const velk::test::Bytes bytes = velk::test::ReadBytes(save);
    const pid_t child = fork();
    if (child == 0) {
        for (;;) {
            const int fd = ::open(save.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
                ::close(fd);
            }
            ::usleep(20000);
        }
    }
    return child;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    velk::bench::OpenWindow window("", 10);
    velk::ui::MainWindow& form = window.form();

    typedDigit(form); // warm up
    const double closed = typedDigit(form);
    velk::named::menuItem(form, QStringLiteral("D1"))->trigger();
    const double open = typedDigit(form);
    form.findChild<QWidget*>(QStringLiteral("ChangesWindow"))->close();

    const std::filesystem::path save = std::filesystem::current_path() / "saves" / "SV00D.E5S";
    const pid_t writer = rewriteEvery20ms(save);
    const double processorBefore = processorSeconds();
    const auto start = std::chrono::steady_clock::now();
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(3), &loop, &QEventLoop::quit);
    loop.exec();
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const double processor = processorSeconds() - processorBefore;
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    bool within =
        velk::bench::report("a digit typed, change list open vs closed", open, closed, 3.0);
    within = velk::bench::report("processor while the save is rewritten 50 times a second",
                                 processor, wall.count(), 0.01) &&
             within;
    return within ? 0 : 1;
}
