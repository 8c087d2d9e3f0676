/*
 * Builds a plain Qt main window whose controls follow the editor's layout tables, using none of
 * the editor's other code. PlainWindow makes a fixed-size client area and two status lines. It
 * then passes the frame rows and each page's rows through addControls. For each row, addControls
 * makes the stock widget with widgetOf and records it by object name, so a later row can name it
 * as its parent. Menus and a tool bar come last; none of their actions is connected to anything.
 */
#include "plainwindow.h"

#include "layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace velk::bench {

namespace {

using ui::layout::Kind;
using ui::layout::Row;

QString text(const char* s) {
    return QString::fromUtf8(s);
}

// The faces this machine has for the window's two, named directly.
QFont face(const char* family, int pixelSize) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    return font;
}

// Gulim12 and Gulim13 map to NanumGothic at 12 and 13 pixels. Sans11 and Inherit both fall through
// to DejaVu Sans at 11 pixels, which is also the face PlainWindow sets on the whole window.
QFont fontOf(ui::layout::Font font) {
    switch (font) {
    case ui::layout::Font::Gulim12:
        return face("NanumGothic", 12);
    case ui::layout::Font::Gulim13:
        return face("NanumGothic", 13);
    case ui::layout::Font::Sans11:
    case ui::layout::Font::Inherit:
        break;
    }
    return face("DejaVu Sans", 11);
}

// A picture of its size in one colour, where the editor draws its own.
QPixmap picture(const QColor& colour) {
    // Always 16 by 16 whatever the colour; the tool bar's icon size matches it, and a Bar label
    // stretches it to its own geometry.
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return pixmap;
}

// A face is set where the control does not have it already from its parent, and before a
// list's entries, as the editor does.
void setFontOf(QWidget* w, ui::layout::Font font) {
    // The comparison keeps a control that already has the face, for example through the window's
    // Sans11, from getting its own explicit font. Inherit rows are never touched. Because of the
    // comparison, a second call for the same control does nothing.
    if (font != ui::layout::Font::Inherit && w->font() != fontOf(font)) {
        w->setFont(fontOf(font));
    }
}

QStringList itemsOf(const Row& row) {
    QStringList items;
    for (std::string_view item : row.items) {
        // A string_view need not end in a zero, so its size is passed rather than relying on a
        // terminator.
        items << QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
    }
    return items;
}

// The stock Qt widget of each kind, set up as plainly as it goes.
QWidget* widgetOf(const Row& row, QWidget* parent) {
    // Page is the one kind made without a parent, because addControls hands it to its tab widget
    // with addTab. A kind that no case handles falls through to a bare QWidget.
    switch (row.kind) {
    case Kind::Tabs: {
        auto* tabs = new QTabWidget(parent);
        // The tab captions get the 13-pixel face whatever the row's own font says.
        tabs->tabBar()->setFont(fontOf(ui::layout::Font::Gulim13));
        return tabs;
    }
    case Kind::Page:
        return new QWidget;
    case Kind::Frame:
    case Kind::Group:
        return new QGroupBox(text(row.caption), parent);
    case Kind::Bevel:
    case Kind::Panel: {
        auto* frame = new QFrame(parent);
        // Bevel draws a sunken panel; Panel draws no frame at all.
        frame->setFrameStyle(row.kind == Kind::Bevel ? QFrame::Panel | QFrame::Sunken
                                                     : QFrame::NoFrame);
        return frame;
    }
    case Kind::Label:
        return new QLabel(text(row.caption), parent);
    case Kind::NumberField:
    case Kind::TextField:
    case Kind::NameField:
    case Kind::FolderField:
        return new QLineEdit(parent);
    case Kind::DropDown:
    case Kind::HistoryList: {
        auto* list = new QComboBox(parent);
        // Only HistoryList accepts typed text; DropDown offers its items alone.
        list->setEditable(row.kind == Kind::HistoryList);
        // Set before the items are added, matching the order the editor uses.
        setFontOf(list, row.font);
        list->addItems(itemsOf(row));
        return list;
    }
    case Kind::CheckBox:
        return new QCheckBox(text(row.caption), parent);
    case Kind::RadioButton:
    case Kind::PairedRadio:
        return new QRadioButton(text(row.caption), parent);
    case Kind::Button:
        return new QPushButton(text(row.caption), parent);
    case Kind::GlyphButton:
        return new QPushButton(
            QIcon(picture(row.art == ui::layout::Art::RedBird ? Qt::red : Qt::blue)), QString(),
            parent);
    case Kind::Bar: {
        auto* bar = new QLabel(parent);
        bar->setPixmap(picture(row.art == ui::layout::Art::RedBar ? Qt::red : Qt::blue));
        bar->setScaledContents(true);
        return bar;
    }
    case Kind::SectionList: {
        auto* list = new QListWidget(parent);
        list->addItems(itemsOf(row));
        return list;
    }
    case Kind::ManualView: {
        auto* view = new QTextEdit(parent);
        view->setReadOnly(true);
        return view;
    }
    case Kind::ManualEdit: {
        auto* box = new QPlainTextEdit(parent);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        return box;
    }
    case Kind::Gauge:
        return new QProgressBar(parent);
    }
    return new QWidget(parent);
}

void addControls(QWidget* client, std::span<const Row> rows, QHash<QString, QWidget*>& named) {
    for (const Row& row : rows) {
        // A row with an empty parent goes on the client. Otherwise its parent must already be in
        // named, so rows have to list a parent before its children. For a Page, that parent must
        // be a Tabs row, because the cast below is used unchecked.
        QWidget* parent = *row.parent == '\0' ? client : named.value(text(row.parent));
        QWidget* w = widgetOf(row, parent);
        w->setObjectName(text(row.name));
        w->setStatusTip(text(row.hint));
        if (row.kind == Kind::Page) {
            auto* tabs = qobject_cast<QTabWidget*>(parent);
            // addTab takes over the page; the returned index is what colours that one tab's
            // caption red.
            const int index = tabs->addTab(w, QIcon(picture(Qt::darkYellow)), text(row.caption));
            tabs->tabBar()->setTabTextColor(index, Qt::red);
        } else {
            // Coordinates are relative to the parent. A label given zero width is sized to its
            // caption instead.
            w->setGeometry(row.place);
            if (row.kind == Kind::Label && row.place.width() == 0) {
                w->adjustSize();
            }
        }
        setFontOf(w, row.font);
        // Disabled rows start disabled. Hidden rows are only hidden and stay enabled.
        w->setEnabled(row.start != ui::layout::Start::Disabled);
        if (row.start == ui::layout::Start::Hidden) {
            w->hide();
        }
        // QHash::insert replaces an existing entry, so with duplicate names the last row wins as
        // parent. All pages share this one hash, so a page row can name a frame row.
        named.insert(w->objectName(), w);
    }
}

// Panels sit side by side from x 0, each offset being the running sum of the widths before it. The
// first line's panels start at 0, 105, 240, 375 and 545, and each spans the line's full height.
QFrame* statusLine(QWidget* client, const QRect& place, std::initializer_list<int> widths) {
    auto* line = new QFrame(client);
    line->setGeometry(place);
    int left = 0;
    for (int width : widths) {
        auto* panel = new QLabel(line);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setGeometry(left, 0, width, place.height());
        left += width;
    }
    return line;
}

QAction* item(QMenu* menu, const char* caption, const char* hint, const char* shortcut = nullptr) {
    QAction* action = menu->addAction(text(caption));
    action->setStatusTip(text(hint));
    if (shortcut != nullptr) {
        action->setShortcut(QKeySequence(text(shortcut)));
    }
    return action;
}

void addMenus(QMainWindow* window) {
    QMenu* file = window->menuBar()->addMenu(QStringLiteral("파일(&F)"));
    item(file, "열기(&O)", "세이브 파일이나 백업 파일을 불러옵니다 (Ctrl+O)", "Ctrl+O");
    QMenu* backup = file->addMenu(QStringLiteral("세이브파일 백업(&B)"));
    item(backup, "기본 백업(&S)", "SV0?D.E5S 파일의 사본만을 생성합니다 (Ctrl+S)", "Ctrl+S");
    item(backup, "전체 백업(&F)", "세가지 세이브 파일을 모두 복사합니다 (Ctrl+F)", "Ctrl+F");
    file->addSeparator();
    item(file, "종료(&X)", "프로그램을 종료합니다 (Ctrl+X)", "Ctrl+X");
    QMenu* help = window->menuBar()->addMenu(QStringLiteral("도움말(&H)"));
    item(help, "사용법(&E)", "도움말 파일을 불러옵니다 (F1)", "F1");
    item(help, "보르담 에디터는...(&A)", "에디터의 정보를 봅니다 (Alt+H+A)");

    auto* popup = new QMenu(window);
    item(popup, "장수 찾기(&S)", "장수 검색창을 엽니다 (F3)", "F3");
    item(popup, "이전 장수(&P)", "이전 장수의 데이터를 봅니다 (Ctrl+P)", "Ctrl+P");
    item(popup, "다음 장수(&N)", "다음 장수의 데이터를 봅니다 (Ctrl+N)", "Ctrl+N");
    popup->addSeparator();
    item(popup, "매뉴얼 파일 수정(&E)", "매뉴얼 파일을 수정합니다 (F2)", "F2");
    item(popup, "매뉴얼을 TXT 파일로 저장(&T)", "현재의 매뉴얼을 TXT 파일로 저장합니다 (Ctrl+T)",
         "Ctrl+T");
    item(popup, "매뉴얼을 RTF 파일로 저장(&R)", "현재의 매뉴얼을 RTF 파일로 저장합니다 (Ctrl+R)",
         "Ctrl+R");
    item(popup, "이전 전투 매뉴얼(&L)", "이전 전투의 매뉴얼을 불러옵니다 (F10)", "F10");
    item(popup, "다음 전투 매뉴얼(&O)", "다음 전투의 매뉴얼을 불러옵니다 (F11)", "F11");
    // The popup itself is never shown. Its actions are added to the window so the window holds
    // them and their shortcuts, as it does the menu bar's.
    window->addActions(popup->actions());
}

QToolButton* toolButton(QToolBar* bar, const char* hint, QMenu* menu = nullptr) {
    auto* button = new QToolButton(bar);
    button->setAutoRaise(true);
    button->setIcon(QIcon(picture(Qt::darkCyan)));
    button->setToolTip(text(hint));
    button->setStatusTip(text(hint));
    if (menu != nullptr) {
        button->setMenu(menu);
        // With MenuButtonPopup, an arrow beside the button opens the menu, while the button itself
        // stays a separate click.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    bar->addWidget(button);
    return button;
}

void addToolBar(QMainWindow* window, QWidget* client) {
    auto* bar = new QToolBar(client);
    // The bar is placed by fixed geometry inside the client rather than added to the main window's
    // tool bar area, so the client keeps its fixed size.
    bar->setGeometry(9, 0, 376, 22);
    bar->setIconSize({16, 16});
    auto* slotMenu = new QMenu(window);
    // Ten entries, slots 1 to 10, each carrying its number in both caption and hint.
    for (int slot = 1; slot <= 10; ++slot) {
        slotMenu->addAction(QStringLiteral("&%1번 세이브 파일").arg(slot))
            ->setStatusTip(QStringLiteral("%1번 세이브 파일을 불러옵니다").arg(slot));
    }
    auto* backups = new QMenu(window);
    backups->addAction(QStringLiteral("기본 백업(&S)"));
    backups->addAction(QStringLiteral("전체 백업(&F)"));
    toolButton(bar, "세이브 파일이나 백업 파일을 불러옵니다 (Ctrl+O)", slotMenu);
    bar->addSeparator();
    toolButton(bar, "세이브 파일의 사본을 생성합니다", backups);
    bar->addSeparator();
    toolButton(bar, "변경사항을 저장하지 않고 파일을 다시 불러옵니다");
    toolButton(bar, "변경사항을 반영합니다 (Alt+A)");
    bar->addSeparator();
    toolButton(bar, "이전 장수의 데이터를 봅니다 (Ctrl+P)");
    toolButton(bar, "다음 장수의 데이터를 봅니다 (Ctrl+N)");
    bar->addSeparator();
    toolButton(bar, "매뉴얼 파일을 수정합니다 (F2)");
    toolButton(bar, "현재의 매뉴얼을 TXT 파일로 저장합니다 (Ctrl+T)");
    toolButton(bar, "현재의 매뉴얼을 RTF 파일로 저장합니다 (Ctrl+R)");
    toolButton(bar, "이전 전투의 매뉴얼을 불러옵니다 (F10)");
    toolButton(bar, "다음 전투의 매뉴얼을 불러옵니다 (F11)");
    bar->addSeparator();
    toolButton(bar, "도움말 파일을 불러옵니다 (F1)");
    bar->addSeparator();
    toolButton(bar, "프로그램을 종료합니다 (Ctrl+X)");
}

} // namespace

// The caller owns the window. The client, controls and menus are all parented to it and go with
// it.
std::unique_ptr<QWidget> PlainWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("보르담 세이브 파일 에디터 2.00 by Tarno"));
    // CustomizeWindowHint with these hints leaves out a maximize button.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setFont(fontOf(ui::layout::Font::Sans11));
    auto* client = new QWidget(window.get());
    // At 554 by 483, the two 19-pixel status lines at y 445 and 464 fill the bottom 38 pixels
    // exactly (445 + 19 = 464, 464 + 19 = 483).
    client->setFixedSize(554, 483);
    window->setCentralWidget(client);
    statusLine(client, {0, 445, 554, 19}, {105, 135, 135, 170, 50});
    statusLine(client, {0, 464, 554, 19}, {375, 170, 165});
    QHash<QString, QWidget*> named;
    // Frame rows are added before any page, so page rows can name frame controls as parents.
    addControls(client, ui::layout::FrameRows(), named);
    for (std::span<const Row> page : ui::layout::PageRows()) {
        addControls(client, page, named);
    }
    addMenus(window.get());
    addToolBar(window.get(), client);
    return window;
}

} // namespace velk::bench
