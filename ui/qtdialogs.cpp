#include "qtdialogs.h"

#include "fsutil.h"
#include "showhelp.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <algorithm>
#include <utility>
#include <vector>

namespace velk::ui {

namespace {

using Answer = Dialogs::Answer;

struct Standard {
    const char* caption;
    QMessageBox::ButtonRole role;
    Answer answer;
};

const Standard kYes{"예", QMessageBox::YesRole, Answer::Yes};
const Standard kNo{"아니요", QMessageBox::NoRole, Answer::No};
const Standard kCancel{"취소", QMessageBox::RejectRole, Answer::Cancel};
const Standard kOk{"확인", QMessageBox::AcceptRole, Answer::Ok};

// The last choice is what closing the box without a choice answers.
std::vector<Standard> choicesFor(Dialogs::Buttons buttons) {
    switch (buttons) {
    case Dialogs::Buttons::Ok:
        return {kOk};
    case Dialogs::Buttons::YesNo:
    case Dialogs::Buttons::YesNoDefaultNo:
        return {kYes, kNo};
    case Dialogs::Buttons::YesNoCancel:
        return {kYes, kNo, kCancel};
    case Dialogs::Buttons::YesCancel:
        break;
    }
    return {kYes, kCancel};
}

std::pair<QMessageBox::Icon, QString> lookOf(Dialogs::Kind kind) {
    switch (kind) {
    case Dialogs::Kind::Information:
        return {QMessageBox::Information, QStringLiteral("정보")};
    case Dialogs::Kind::Warning:
        return {QMessageBox::Warning, QStringLiteral("경고")};
    case Dialogs::Kind::Confirmation:
        return {QMessageBox::Question, QStringLiteral("확인")};
    case Dialogs::Kind::Error:
        break;
    }
    return {QMessageBox::Critical, QStringLiteral("오류")};
}

// Game files carry upper-case names on one disk and lower-case ones on another.
QString anyLetterCase(const QString& pattern) {
    QString out;
    for (QChar c : pattern) {
        if (c.toUpper() != c.toLower()) {
            out += QLatin1Char('[') + c.toUpper() + c.toLower() + QLatin1Char(']');
        } else {
            out += c;
        }
    }
    return out;
}

// "*.*" names every file, also those without a dot.
QString dialogPattern(const QString& pattern) {
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : anyLetterCase(pattern);
}

// Qt sizes the detail view's size, type and date columns for English texts, and Korean ones are
// cut ("21....KiB"): each column gets the width of the widest text it shows, and the dialog
// opens wide enough for the name column beside them.
QSize wholeColumnsSize(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) {
        return dialog.sizeHint();
    }
    const QLocale locale;
    const QFontMetrics metrics(view->font());
    constexpr int kCellPadding = 24; // both ends of a cell and the header's sort arrow
    // The widest texts of the size, type and date columns, in Korean and, without Qt's Korean
    // texts, in English.
    const QStringList widest[] = {
        {locale.formattedDataSize(Q_INT64_C(999) * 1024 * 1024 * 1024 * 1024)},
        {QStringLiteral("E5S 파일"), QStringLiteral("알 수 없음"), QStringLiteral("E5S File"),
         QStringLiteral("File Folder")},
        // a date with a two-digit day, month and hour, in the afternoon
        {locale.toString(QDateTime(QDate(2026, 12, 28), QTime(22, 58, 58)), QLocale::ShortFormat)},
    };
    int width = 0;
    for (int column = 1; column <= 3; ++column) {
        int needed =
            metrics.horizontalAdvance(view->model()->headerData(column, Qt::Horizontal).toString());
        for (const QString& text : widest[column - 1]) {
            needed = std::max(needed, metrics.horizontalAdvance(text));
        }
        needed += kCellPadding;
        view->header()->resizeSection(column, needed);
        width += needed;
    }
    constexpr int kNameWidth = 260; // a save's name and a backup's, whole
    constexpr int kSideBarWidth = 150;
    constexpr int kFrameAndMargins = 60;
    const QSize hint = dialog.sizeHint();
    return {std::max(hint.width(), kSideBarWidth + kNameWidth + width + kFrameAndMargins),
            std::max(hint.height(), 440)};
}

std::optional<QString> runFileDialog(QWidget* owner, const Dialogs::FileRequest& request,
                                     QFileDialog::AcceptMode mode, std::optional<QSize>& size) {
    QFileDialog dialog(owner, request.title);
    // Qt's own dialog: it has no read-only box and keeps no list of recent documents.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = FileDialogFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 0 && request.filterIndex < filters.size()) {
        dialog.selectNameFilter(filters.at(request.filterIndex));
    }
    const QString folder = request.initialFolder.isEmpty() && request.startInWorkingFolder
                               ? QDir::currentPath()
                               : request.initialFolder;
    if (!folder.isEmpty()) {
        dialog.setDirectory(folder);
    }
    // A file name with a folder starts the dialog in that folder.
    if (!request.fileName.isEmpty()) {
        const QFileInfo name(request.fileName);
        if (name.isAbsolute()) {
            dialog.setDirectory(name.absolutePath());
        }
        dialog.selectFile(name.fileName());
    }
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Its own question compares names exactly; saveFile asks in any letter case instead.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A size the user gave a dialog holds for the next one of the run; it is stored nowhere.
    dialog.resize(size ? *size : wholeColumnsSize(dialog));
    const int answer = dialog.exec();
    size = dialog.size();
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front();
}

} // namespace

QStringList FileDialogFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            patterns << dialogPattern(pattern.trimmed());
        }
        filters << parts.at(i) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filters;
}

// Openers still running when the editor ends are let go of quietly; what they started stays.
QtDialogs::~QtDialogs() {
    for (QProcess* opener : openers_->findChildren<QProcess*>()) {
        opener->disconnect();
        opener->kill();
        opener->waitForFinished(1000);
    }
}

Dialogs::Answer QtDialogs::message(Kind kind, const QString& text, Buttons buttons) {
    const std::vector<Standard> choices = choicesFor(buttons);
    std::vector<Choice> shown;
    for (const Standard& choice : choices) {
        shown.push_back({QString::fromUtf8(choice.caption), choice.role});
    }
    const int startsOn =
        buttons == Buttons::YesNoDefaultNo ? static_cast<int>(shown.size()) - 1 : 0;
    return choices[static_cast<std::size_t>(ask(kind, text, shown, startsOn))].answer;
}

int QtDialogs::choose(Kind kind, const QString& text, const QStringList& answers) {
    std::vector<Choice> choices;
    for (const QString& answer : answers) {
        choices.push_back({answer, QMessageBox::ActionRole});
    }
    return ask(kind, text, choices, 0);
}

int QtDialogs::ask(Kind kind, const QString& text, const std::vector<Choice>& choices,
                   int startsOn) {
    const auto [icon, title] = lookOf(kind);
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    QMessageBox box(icon, title, shown, QMessageBox::NoButton, owner_);
    std::vector<QAbstractButton*> buttons;
    for (const Choice& choice : choices) {
        buttons.push_back(
            box.addButton(choice.caption, static_cast<QMessageBox::ButtonRole>(choice.role)));
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons[static_cast<std::size_t>(startsOn)]));
    box.setEscapeButton(buttons.back());
    box.exec();
    const auto chosen = std::ranges::find(buttons, box.clickedButton());
    return chosen == buttons.end() ? static_cast<int>(buttons.size()) - 1
                                   : static_cast<int>(chosen - buttons.begin());
}

std::optional<QString> QtDialogs::openFile(const FileRequest& request) {
    return runFileDialog(owner_, request, QFileDialog::AcceptOpen, fileDialogSize_);
}

// A file of the chosen name in any letter case is the one a save replaces; No to the question
// shows the dialog again at the chosen name.
std::optional<QString> QtDialogs::saveFile(const FileRequest& request) {
    FileRequest ask = request;
    for (;;) {
        const std::optional<QString> chosen =
            runFileDialog(owner_, ask, QFileDialog::AcceptSave, fileDialogSize_);
        if (!chosen || !request.askBeforeReplacing) {
            return chosen;
        }
        const QFileInfo name(*chosen);
        const std::optional<std::filesystem::path> existing =
            findFileNoCase(name.absolutePath().toStdString(), name.fileName().toStdString());
        if (!existing || message(Kind::Confirmation,
                                 QStringLiteral("%1이(가) 이미 있습니다.\n\r바꾸시겠습니까?")
                                     .arg(QString::fromStdString(existing->filename().string())),
                                 Buttons::YesNo) == Answer::Yes) {
            return chosen;
        }
        ask.fileName = *chosen;
    }
}

// The desktop's own opener, watched to its end: Qt's helper only says whether it could be started,
// so a desktop without a program for the file's kind would say nothing at all. It runs beside the
// editor (it may wait for the program it starts), and its verdict is told when it comes.
void QtDialogs::openDocument(const QString& path) {
    auto* opener = new QProcess(openers_.get());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({path});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener,
                     [this, opener, path](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status == QProcess::NormalExit && code == 0) {
                             return;
                         }
                         reportNotOpened(path, status == QProcess::NormalExit ? code : -1);
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [this, opener, path](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             opener->deleteLater();
                             reportNotOpened(path, kOpenerMissing);
                         }
                     });
    opener->start();
}

// xdg-open's exit codes: 2 the file is not there, 3 no program for it, 4 the program failed.
void QtDialogs::reportNotOpened(const QString& path, int code) {
    QString why;
    switch (code) {
    case kOpenerMissing:
        why = QStringLiteral("파일을 여는 데스크톱 프로그램(xdg-open)이 설치되어 있지 않습니다");
        break;
    case 2:
        why = QStringLiteral("파일이 없거나 읽을 수 없습니다");
        break;
    case 3:
        why = QStringLiteral("데스크톱에 이 종류의 파일을 여는 프로그램이 없습니다");
        break;
    default:
        why = QStringLiteral("파일을 여는 프로그램이 실패했습니다");
        break;
    }
    message(Kind::Error,
            QStringLiteral("다음 파일을 열지 못했습니다\n\r%1\n\r%2")
                .arg(QDir::toNativeSeparators(path), why),
            Buttons::Ok);
}

void QtDialogs::showHelp(const QString& path) {
    ShowHelpFile(*this, owner_, path);
}

} // namespace velk::ui
