// The manual in the window: the loads that show the stage's section (officer change, reload,
// cancel) with a 10,000-line stage section against the same with the demo manual; LoadManual
// from the window against the bare LoadManual; drawing a 10,000-line section against the plain
// Qt way of showing the same styled lines; and, with a 20 MB manual, entering the editing mode
// against QPlainTextEdit::setPlainText of its text.
#include "benchclock.h"
#include "cp949.h"
#include "fixture.h"
#include "mainwindow.h"
#include "manual.h"
#include "manualpage.h"
#include "namedcontrols.h"
#include "openwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <cstdio>
#include <string>

namespace {

using velk::test::TempFolder;

constexpr int kStage = 3;            // section 5
constexpr int kOtherSection = 20;    // a section of a few lines
constexpr int kSectionLines = 10000; // the stage's section in the large manuals
constexpr std::size_t kLargeManual = std::size_t{20} << 20;
constexpr int kRuns = 15;

std::string readFile(const std::filesystem::path& file) {
    const velk::test::Bytes bytes = velk::test::ReadBytes(file);
    return {bytes.begin(), bytes.end()};
}

// `count` lines of Korean and ASCII text with style lines between them, like a walkthrough.
std::string sectionBody(int count) {
    const std::string korean = velk::Utf8ToCp949("적 대장이 앞으로 나오면 모든 부대로 둘러쌉니다.");
    std::string body;
    for (int line = 0; line < count; ++line) {
        body += line % 8 == 0 ? "G\r\n" : line % 8 == 4 ? "N\r\n" : "";
        body += (line % 3 == 0 ? "Turn " + std::to_string(line) : korean) + "\r\n";
    }
    return body;
}

// Every section a few lines long but the stage's, of kSectionLines; the last section grows until
// the text is `bytes` long.
std::string largeManual(std::size_t bytes) {
    std::string text;
    for (int n = 0; n < velk::kManualSectionCount; ++n) {
        char marker[4];
        std::snprintf(marker, sizeof marker, "%02d", n);
        const bool stage = n == kStage + 2;
        std::string body = sectionBody(stage ? kSectionLines : 12);
        if (n == velk::kManualSectionCount - 1 && text.size() + body.size() < bytes) {
            const std::string line = "R\r\nTurn 0 -- 적 대장을 둘러쌉니다.\r\n";
            while (text.size() + body.size() + line.size() < bytes) {
                body += line;
            }
        }
        text += "S" + std::string(marker) + "\r\n" + body + "E" + marker + "\r\n";
    }
    return text;
}

struct LoadFigures {
    double officerChange, reload, cancel;
};

LoadFigures loads(const std::string& storedManual) {
    velk::bench::OpenWindow open(storedManual, kStage);
    velk::ui::MainWindow& form = open.form();
    // Found before the clocks run: the lookups are no part of what is measured.
    QComboBox* roster = velk::named::combo(form, 1);
    QToolButton* reload = velk::named::toolButton(form, 2);
    QPushButton* cancel = velk::named::button(form, 2);
    int officer = 0;
    LoadFigures figures{};
    figures.officerChange = velk::bench::medianSeconds(
        [&] { roster->setCurrentIndex(officer++ % 2 == 0 ? 1 : 2); }, 3 * kRuns);
    figures.reload = velk::bench::medianSeconds([&] { reload->click(); }, 3 * kRuns);
    figures.cancel = velk::bench::medianSeconds([&] { form.setEditsPending(true); },
                                                [&] { cancel->click(); }, 3 * kRuns);
    return figures;
}

bool benchLoads(const std::string& demo) {
    const LoadFigures small = loads(demo);
    const std::string large = largeManual(0);
    const LoadFigures big = loads(std::string(large.rbegin(), large.rend()));
    bool within = velk::bench::report("officer change, 10,000-line section vs demo",
                                      big.officerChange, small.officerChange, 1.2);
    within &=
        velk::bench::report("reload, 10,000-line section vs demo", big.reload, small.reload, 1.2);
    within &=
        velk::bench::report("cancel, 10,000-line section vs demo", big.cancel, small.cancel, 1.2);
    return within;
}

bool benchLoadManual(const std::string& storedManual, const char* name, int runs) {
    velk::bench::OpenWindow open(storedManual, kStage);
    const double fromWindow =
        velk::bench::medianSeconds([&] { open.form().manualPage().loadManual(); }, runs);
    const double bare = velk::bench::medianSeconds([&] { velk::LoadManual(open.manual()); }, runs);
    return velk::bench::report(std::string("LoadManual from the window, ") + name, fromWindow, bare,
                               1.3);
}

// The plain Qt way: the styled lines laid into a document away from the view, which then takes
// it, shown from its top.
void plainDraw(QTextEdit* view, const std::vector<std::pair<QString, QTextCharFormat>>& lines) {
    auto* document = new QTextDocument(view);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(view->document()->defaultFont());
    QTextCursor cursor(document);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            cursor.insertBlock(QTextBlockFormat(), lines[i].second);
        }
        cursor.insertText(lines[i].first, lines[i].second);
    }
    QTextDocument* old = view->document();
    view->setDocument(document);
    if (old->parent() == view) {
        delete old;
    }
    view->moveCursor(QTextCursor::Start);
}

std::vector<std::pair<QString, QTextCharFormat>> styledLines(const velk::ManualDocument& document,
                                                             int section) {
    const velk::ManualSectionBody body = document.FindManualSection(section);
    std::optional<velk::ManualStyle> style;
    std::vector<std::pair<QString, QTextCharFormat>> lines;
    for (const velk::StyledLine& line :
         velk::RenderManualLines(document, body.first, body.last, style)) {
        QTextCharFormat format;
        if (line.style) {
            const velk::ManualStyleLook look = velk::LookOf(*line.style);
            format.setForeground(QColor(look.red, look.green, look.blue));
            format.setFontPointSize(look.points);
            format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
        }
        lines.emplace_back(QString::fromStdString(velk::Cp949ToUtf8(line.text)), format);
    }
    return lines;
}

// Both draw the section and paint the view once, which lays out what it shows.
bool benchDrawing(const std::string& storedManual) {
    velk::bench::OpenWindow open(storedManual, kStage);
    velk::ui::MainWindow& form = open.form();
    QListWidget* list = velk::named::sectionList(form);
    auto* view = velk::named::control<QTextEdit>(form, QStringLiteral("RichEdit2"));
    const double drawn = velk::bench::medianSeconds([&] { list->setCurrentRow(kOtherSection); },
                                                    [&] {
                                                        list->setCurrentRow(kStage + 2);
                                                        view->viewport()->repaint();
                                                    },
                                                    kRuns);
    const auto lines = styledLines(velk::LoadManual(open.manual()), kStage + 2);
    const double plain = velk::bench::medianSeconds([&] { list->setCurrentRow(kOtherSection); },
                                                    [&] {
                                                        plainDraw(view, lines);
                                                        view->viewport()->repaint();
                                                    },
                                                    kRuns);
    return velk::bench::report("draw a 10,000-line section vs plain Qt", drawn, plain, 1.2);
}

bool benchEditing(const std::string& storedManual) {
    velk::bench::OpenWindow open(storedManual, kStage);
    velk::ui::MainWindow& form = open.form();
    velk::ui::ManualPage& page = form.manualPage();
    auto* box = velk::named::control<QPlainTextEdit>(form, QStringLiteral("RichEdit1"));
    constexpr int kEditRuns = 5;
    const double enter = velk::bench::medianSeconds([&] { page.endEditing(false); },
                                                    [&] { page.startEditing(); }, kEditRuns);
    page.endEditing(false);
    const QString text = QString::fromStdString(
        velk::Cp949ToUtf8(std::string(storedManual.rbegin(), storedManual.rend())));
    box->show();
    const double plain = velk::bench::medianSeconds([&] { box->clear(); },
                                                    [&] { box->setPlainText(text); }, kEditRuns);
    box->clear();
    box->hide();
    return velk::bench::report("enter editing, 20 MB vs setPlainText", enter, plain, 1.5);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const std::string demo = readFile(DEMO_MANUAL);
    const std::string large = largeManual(kLargeManual);
    const std::string storedLarge(large.rbegin(), large.rend());
    bool within = benchLoads(demo);
    within &= benchLoadManual(demo, "demo manual", 20 * kRuns + 1);
    within &= benchLoadManual(storedLarge, "20 MB", kRuns);
    within &= benchDrawing(storedLarge);
    within &= benchEditing(storedLarge);
    return within ? 0 : 1;
}
