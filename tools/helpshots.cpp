// Pictures of the editor's window for the help file. Opens a demo save in a window whose
// questions nobody answers (each box takes its default: OK, or No), shows the editing pages and
// puts their pictures into the guide where it asks for them, `<img src="shot:NAME">`, as data
// URLs, so that the guide stays a single file. A picture that cannot be made leaves its place out.
// With --png the same pictures are written as NAME.png into a folder instead (the README's).
#include "appstyle.h"
#include "dialogs.h"
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

using velk::ui::Dialogs;

class UnattendedDialogs : public Dialogs {
public:
    explicit UnattendedDialogs(QString save) : save_(std::move(save)) {}
    Answer message(Kind, const QString&, Buttons buttons) override {
        return buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    }
    int choose(Kind, const QString&, const QStringList& answers) override {
        return static_cast<int>(answers.size()) - 1;
    }
    std::optional<QString> openFile(const FileRequest&) override { return save_; }
    std::optional<QString> saveFile(const FileRequest&) override { return std::nullopt; }
    void openDocument(const QString&) override {}
    void showHelp(const QString&) override {}

private:
    QString save_;
};

struct Shot {
    const char* name;
    int page;    // of PageControl1
    int officer; // shown on the officer page
};
constexpr Shot kShots[] = {
    {"items", 0, 0},
    {"officer", 1, 3},
};

QString dataUrl(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The save's folder copied into a fresh program folder as "SAVE", so that the pictures show a
// short save folder and the window's settings file lands in none of the build's folders.
bool copyFolder(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) {
        return false;
    }
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name)) {
            return false;
        }
    }
    return true;
}

QMap<QString, QImage> pictures(const QString& save) {
    QMap<QString, QImage> images;
    QTemporaryDir programFolder;
    const QFileInfo source(save);
    const QString previous = QDir::currentPath();
    if (!programFolder.isValid() ||
        !copyFolder(source.absolutePath(), programFolder.filePath(QStringLiteral("SAVE"))) ||
        !QDir::setCurrent(programFolder.path())) {
        return images;
    }
    {
        UnattendedDialogs dialogs(QStringLiteral("SAVE/") + source.fileName());
        velk::ui::MainWindow form(dialogs);
        form.show();
        // The controls by their object names, as a user's tools find them; no other window is
        // open yet, so each name is the main window's own.
        form.findChild<QAction*>(QStringLiteral("O1"))->trigger();
        auto* roster = form.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
        auto* pages = form.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        for (const Shot& shot : kShots) {
            roster->setCurrentIndex(shot.officer); // as the user picks it in the roster
            pages->setCurrentIndex(shot.page);
            QApplication::processEvents();
            images.insert(QString::fromLatin1(shot.name), form.grab().toImage());
        }
    }
    QDir::setCurrent(previous);
    return images;
}

QString withPictures(QString guide, const QMap<QString, QImage>& images) {
    static const QRegularExpression place(QStringLiteral("<img src=\"shot:(\\w+)\"([^>]*)>"));
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : place.globalMatch(guide)) {
        out += guide.mid(from, m.capturedStart() - from);
        if (const auto image = images.find(m.captured(1)); image != images.end()) {
            out += QStringLiteral("<img src=\"") + dataUrl(*image) + QLatin1Char('"') +
                   m.captured(2) + QLatin1Char('>');
        }
        from = m.capturedEnd();
    }
    return out + guide.mid(from);
}

int writePngs(const QString& folder, const QString& save) {
    const QMap<QString, QImage> images = pictures(save);
    if (images.size() != static_cast<qsizetype>(std::size(kShots))) {
        std::fprintf(stderr, "velk_helpshots: cannot take the pictures of %s\n", qPrintable(save));
        return 1;
    }
    for (auto image = images.begin(); image != images.end(); ++image) {
        const QString path = QDir(folder).filePath(image.key() + QStringLiteral(".png"));
        if (!image->save(path, "PNG")) {
            std::fprintf(stderr, "velk_helpshots: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velk::ui::UseMeasuredStyle(app);
    if (argc == 4 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--png")) {
        return writePngs(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: velk_helpshots GUIDE.html SAVE OUTPUT\n"
                             "       velk_helpshots --png FOLDER SAVE\n");
        return 2;
    }
    QFile guide(QString::fromLocal8Bit(argv[1]));
    QFile output(QString::fromLocal8Bit(argv[3]));
    if (!guide.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velk_helpshots: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(guide.readAll());
    const QString result = withPictures(text, pictures(QString::fromLocal8Bit(argv[2])));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(result.toUtf8()) < 0 || !output.flush()) {
        std::fprintf(stderr, "velk_helpshots: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
