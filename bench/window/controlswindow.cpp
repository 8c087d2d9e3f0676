/*
 * Builds a plain Qt main window shaped like the editor's: a Korean title, File and Help menus, a
 * toolbar of two actions, a status message, and a fixed-size tab widget of two pages. Each page
 * holds fifty rows, and every row is a label, a line edit and a combo box with Korean text. The
 * caller owns the returned window, which is not yet shown.
 */
#include "plainwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

namespace velk::bench {

namespace {

constexpr int kRowsPerPage = 50;
constexpr int kPages = 2;

const char* const kEntries[] = {"관우", "장비", "조운", "마초", "황충", "제갈량", "방통", "법정"};

constexpr int kRowHeight = 22;
constexpr int kColumns = 2;

// One row of a page: a label, a field and a list, each with Korean text, placed where it stands
// as the editor places its controls.
void addRow(QWidget* page, int row) {
    // Two rows share a line, 270 pixels apart. Row 7 gives left = 1*270+4 = 274 and top = (3 %
    // 25)*22+4 = 70. Row 57, on the second page, gives (28 % 25)*22+4 = 70 as well, so each page's
    // rows start again from the top.
    const int left = (row % kColumns) * 270 + 4;
    const int top = (row / kColumns % (kRowsPerPage / kColumns)) * kRowHeight + 4;
    auto* label = new QLabel(QStringLiteral("장수 %1의 능력치").arg(row + 1), page);
    label->setGeometry(left, top, 100, 20);
    auto* field = new QLineEdit(page);
    field->setText(QStringLiteral("%1 레벨").arg(row * 3));
    field->setGeometry(left + 104, top, 60, 20);
    auto* list = new QComboBox(page);
    // Every combo box gets the same eight entries.
    for (const char* entry : kEntries) {
        list->addItem(QString::fromUtf8(entry));
    }
    list->setGeometry(left + 168, top, 90, 20);
}

} // namespace

std::unique_ptr<QWidget> ControlsWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("보르담 세이브 파일 에디터"));
    QMenu* file = window->menuBar()->addMenu(QStringLiteral("파일(&F)"));
    file->addAction(QStringLiteral("열기(&O)"));
    file->addAction(QStringLiteral("종료(&X)"));
    window->menuBar()->addMenu(QStringLiteral("도움말(&H)"))->addAction(QStringLiteral("사용법"));
    QToolBar* bar = window->addToolBar(QStringLiteral("도구"));
    bar->addAction(QStringLiteral("열기"));
    bar->addAction(QStringLiteral("적용"));
    window->statusBar()->showMessage(QStringLiteral("세이브 파일을 불러오십시오"));
    auto* tabs = new QTabWidget;
    for (int page = 0; page < kPages; ++page) {
        auto* sheet = new QWidget;
        for (int row = 0; row < kRowsPerPage; ++row) {
            addRow(sheet, page * kRowsPerPage + row);
        }
        tabs->addTab(sheet,
                     page == 0 ? QStringLiteral("소지도구/상황") : QStringLiteral("장수 데이터"));
    }
    // The fixed size keeps the pages from resizing whatever the rows' extent.
    tabs->setFixedSize(554, 580);
    window->setCentralWidget(tabs);
    // The unique_ptr<QMainWindow> converts to unique_ptr<QWidget>. The menus, toolbar, tabs and
    // rows are children of the window, so they are deleted with it.
    return window;
}

} // namespace velk::bench
