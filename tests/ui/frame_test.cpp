// The window's frame as the user meets it before any save is loaded: its size, what is available,
// the status lines, hints and idle texts, menus and tool bar, the controls' captions and hints,
// and closing.
#include "windowtest.h"

#include "barimage.h"
#include "fonts.h"
#include "statusline.h"
#include "statuslineprobe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <functional>
#include <sstream>

namespace velk::test {

namespace {

// Checks the main editor window as it stands before any save file is loaded, one case per aspect,
// nearly all on the WindowTest fixture's form() or shownForm() and its scripted dialogs. The
// helpers at the top find menu items and controls by object name through the named:: lookups and
// read back each kind's enabled state, caption or hint, so a single table of names can mix
// actions, buttons, labels, group boxes and tab pages. Dialog answers are queued with
// dialogs.expectMessage before the step that raises them. Status-tip events drive the main status
// panel and the hint lead. The closing cases write files into programFolder() and check what the
// exit path rewrites or deletes.
const QString kIdleBeforeLoad = QStringLiteral("'파일->열기' 로 세이브파일을 불러오세요");
const QString kQuitQuestion = QStringLiteral("종료하시겠습니까?");
const QString kSaveAndQuitQuestion = QStringLiteral("변경사항을 저장한 후 프로그램을 끝냅니까?");

// Menu items are searched first and controls only as a fallback, so a name held by both kinds
// resolves to the menu item. When neither holds it, the result is whatever named::control gives
// back.
QObject* byName(const MainWindow& form, const char* name) {
    if (QObject* item = named::menuItem(form, q(name))) {
        return item;
    }
    return named::control(form, q(name));
}

// An action reports its own enabled flag. Anything else is cast straight to QWidget, so the name
// must belong to an action or to a widget.
bool isEnabled(const MainWindow& form, const char* name) {
    QObject* object = byName(form, name);
    if (auto* item = qobject_cast<QAction*>(object)) {
        return item->isEnabled();
    }
    return qobject_cast<QWidget*>(object)->isEnabled();
}

// The checks run from the most specific kind to the least. QAbstractButton covers push, tool,
// check and radio buttons. Anything left is treated as a tab page: indexOf yields -1 for a widget
// that is not a page, which gives an empty caption. That is why Edit33 or ComboBox1 read back ""
// in the caption table.
QString captionOf(const MainWindow& form, QObject* object) {
    if (auto* item = qobject_cast<QAction*>(object)) {
        return item->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(object)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(object)) {
        return label->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(object)) {
        return box->title();
    }
    const int page = named::pageControl(form)->indexOf(qobject_cast<QWidget*>(object));
    return page >= 0 ? named::pageControl(form)->tabText(page) : QString();
}

// A submenu is filed as its item in the menu that holds it; the name is the menu's.
QString nameOf(QObject* object) {
    const auto* item = qobject_cast<QAction*>(object);
    // A plain action, or any widget, reports its own object name.
    return item != nullptr && item->menu() != nullptr ? item->menu()->objectName()
                                                      : object->objectName();
}

// Reads the status tip, which is what the status panel shows, not the tool tip.
QString hintOf(QObject* object) {
    if (auto* item = qobject_cast<QAction*>(object)) {
        return item->statusTip();
    }
    return qobject_cast<QWidget*>(object)->statusTip();
}

// Binary mode keeps "\r\n" exactly as stored, so the settings file can be compared byte for byte.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line reads it. Binary mode keeps the CRLF endings written by the cases literal
// on every platform.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Sends the tip straight to the window, as a hovered item would. sendEvent delivers it at once, so
// checks on the next line already see the window's response. An empty hint exercises the case
// where the panel must keep its text.
void revealHint(MainWindow& form, const QString& hint) {
    QStatusTipEvent tip(hint);
    QCoreApplication::sendEvent(&form, &tip);
}

// Adds nothing to WindowTest. It only gives these cases a common fixture name.
class FrameTest : public WindowTest {};

// ---- the frame at start ----

TEST_F(FrameTest, IsAFixedWindowWithItsCaptionAndClientSize) {
    MainWindow& form = shownForm();
    EXPECT_EQ(form.objectName(), QStringLiteral("TForm1")); // as tests and tools find it
    EXPECT_EQ(form.windowTitle(), q("보르담 세이브 파일 에디터 2.00 by Tarno"));
    // 554 by 483 is the client area that the two status lines end at: StatusBar2 spans y 445 to
    // 464 and StatusBar1 spans y 464 to 483, each 19 high.
    EXPECT_EQ(form.centralWidget()->size(), QSize(554, 483));
    // Equal minimum and maximum sizes are what keep the user from resizing the window. The next
    // checks make sure the menu bar does not overlap the client area and that only minimize is
    // offered.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_LE(form.menuBar()->geometry().bottom(), form.centralWidget()->geometry().top());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The first list must be enabled and the second disabled before a load: the open and slot
// commands, help, about, exit and the two top menus against every backup, apply, navigation,
// search and manual command and every editing control.
TEST_F(FrameTest, BeforeALoadOnlyOpenSlotsHelpAboutAndExitAreAvailable) {
    const MainWindow& form = this->form();
    for (const char* name :
         {"O1", "ToolButton1", "N11", "N21", "N31", "N41", "N51", "N61", "N71", "N81", "N91",
          "N101", "E1", "ToolButton5", "A1", "X1", "ToolButton6", "F1", "H1"}) {
        EXPECT_TRUE(isEnabled(form, name)) << name;
    }
    for (const char* name :
         {"B1",           "N2",           "N3",           "S1",           "N10",
          "ToolButton3",  "Button5",      "Button12",     "ToolButton2",  "Button1",
          "ToolButton4",  "Button2",      "N4",           "N5",           "ToolButton7",
          "ToolButton8",  "F2",           "Button8",      "Button9",      "E2",
          "ToolButton21", "XTT1",         "N7",           "N9",           "N8",
          "ToolButton9",  "ToolButton10", "ToolButton12", "ToolButton19", "TabSheet1",
          "TabSheet2",    "TabSheet5",    "GroupBox1",    "GroupBox2",    "Edit1",
          "Edit32",       "ComboBox1",    "CheckBox2",    "CheckBox3",    "CheckBox4",
          "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5",
          "RadioButton6", "RadioButton7", "BitBtn1",      "BitBtn2",      "Button4",
          "Button6",      "Button7",      "ListBox1",     "RichEdit2"}) {
        EXPECT_FALSE(isEnabled(form, name)) << name;
    }
    // These are checked as hidden, not disabled, at start. GroupBox9 is the one the manual-edit
    // closing case shows to switch modes.
    for (const char* name : {"GroupBox8", "RichEdit1", "GroupBox9"}) {
        EXPECT_TRUE(named::control(form, q(name))->isHidden()) << name;
    }
    // With no edits pending, closing asks the plain quit question rather than the save-and-quit
    // one.
    EXPECT_FALSE(form.editsPending());
}

TEST_F(FrameTest, StatusLinesHaveFixedPanelsAndTheOpeningPrompt) {
    struct PanelRow {
        int line;
        int panel;
        int width;
        Qt::Alignment alignment;
    };
    const PanelRow panels[] = {
        {1, 0, 375, Qt::AlignLeft}, {1, 1, 170, Qt::AlignRight}, {1, 2, 165, Qt::AlignRight},
        {2, 0, 105, Qt::AlignLeft}, {2, 1, 135, Qt::AlignLeft},  {2, 2, 135, Qt::AlignLeft},
        {2, 3, 170, Qt::AlignLeft}, {2, 4, 50, Qt::AlignLeft},
    };
    const MainWindow& form = this->form();
    EXPECT_EQ(named::statusBar(form, 1)->panelCount(), 3);
    EXPECT_EQ(named::statusBar(form, 2)->panelCount(), 5);
    for (const PanelRow& row : panels) {
        const ui::StatusLine* line = named::statusBar(form, row.line);
        EXPECT_EQ(PanelWidth(*line, row.panel), row.width) << row.line << "/" << row.panel;
        EXPECT_EQ(PanelAlignment(*line, row.panel), row.alignment) << row.line << "/" << row.panel;
    }
    EXPECT_EQ(named::statusBar(form, 1)->panelText(0), kIdleBeforeLoad);
    for (int panel = 0; panel < 5; ++panel) {
        EXPECT_TRUE(named::statusBar(form, 2)->panelText(panel).isEmpty());
    }
}

TEST_F(FrameTest, ControlsStandWhereTheLayoutPutsThem) {
    struct Place {
        const char* name;
        QRect rect;
    };
    // geometry() is relative to each control's parent, so the group boxes' inner items are placed
    // in their box's coordinates. Bevel1 and Bevel2 both sit at 8,16 inside their own frames.
    const Place places[] = {
        {"ToolBar1", {9, 0, 376, 22}},       {"Edit41", {312, 30, 233, 13}},
        {"PageControl1", {8, 24, 537, 417}}, {"StatusBar2", {0, 445, 554, 19}},
        {"StatusBar1", {0, 464, 554, 19}},   {"GroupBox8", {0, 442, 105, 22}},
        {"Bevel1", {8, 16, 129, 33}},        {"GroupBox6", {152, 245, 369, 68}},
        {"GroupBox7", {280, 16, 241, 180}},  {"Bevel2", {8, 16, 185, 33}},
        {"Button7", {440, 152, 75, 25}},     {"Button4", {440, 184, 75, 25}},
        {"Button6", {440, 216, 75, 25}},     {"GroupBox3", {8, 248, 113, 105}},
        {"GroupBox4", {128, 248, 393, 105}},
    };
    const MainWindow& form = shownForm();
    for (const Place& place : places) {
        EXPECT_EQ(named::control(form, q(place.name))->geometry(), place.rect) << place.name;
    }
    // Only the size of the two page frames is checked, not their position.
    for (const char* frame : {"GroupBox1", "GroupBox2"}) {
        EXPECT_EQ(named::control(form, q(frame))->size(), QSize(529, 361)) << frame;
    }
    const QWidget* left = named::control(form, q("Image1"));
    const QWidget* right = named::control(form, q("Image2"));
    // Both bars share Image1's row. Image2 starts at 184 = 28 + 156, exactly where Image1 ends, so
    // the two bars meet with no gap.
    EXPECT_EQ(left->geometry(), QRect(28, left->y(), 156, 13));
    EXPECT_EQ(right->geometry(), QRect(184, left->y(), 156, 13));
    for (const char* name : {"BitBtn1", "BitBtn2"}) {
        EXPECT_EQ(named::control(form, q(name))->size(), QSize(20, 20)) << name;
    }
}

// The folder field at x 312 once covered the right end of the "매뉴얼" tab.
TEST_F(FrameTest, TabsEndBeforeTheFolderField) {
    MainWindow& form = shownForm();
    const QTabBar* tabs = named::pageControl(form)->tabBar();
    // The last tab's top-right corner is mapped from tab-bar to client coordinates so it can be
    // compared with the folder field's x of 312.
    const QRect last = tabs->tabRect(tabs->count() - 1);
    const int right = tabs->mapTo(form.centralWidget(), last.topRight()).x();
    EXPECT_LT(right, named::edit(form, 41)->x());
    EXPECT_EQ(named::edit(form, 41)->x(), 312);
    for (int page = 0; page < tabs->count(); ++page) {
        const QRect tab = tabs->tabRect(page);
        // Caption advance plus icon width ignores the style's padding, so this is only a lower
        // bound on what each tab needs.
        const int needed =
            tabs->fontMetrics().horizontalAdvance(tabs->tabText(page)) + tabs->iconSize().width();
        EXPECT_GE(tab.width(), needed) << "tab " << page << " holds its picture and caption";
    }
}

TEST_F(FrameTest, BottomRowLiesOverEveryPage) {
    MainWindow& form = shownForm();
    QWidget* client = form.centralWidget();
    // Pages are switched one by one because each page's widgets may cover different areas. The
    // bottom row must stay within y 410 to 435. childAt at each control's centre must return the
    // control itself, so no page widget lies on top of it.
    for (int page = 0; page < named::pageControl(form)->count(); ++page) {
        named::pageControl(form)->setCurrentIndex(page);
        for (const char* name : {"Edit33", "Button5", "Button12", "Button2", "Button1"}) {
            const QWidget* w = named::control(form, q(name));
            EXPECT_GE(w->y(), 410) << name;
            EXPECT_LE(w->y() + w->height(), 435) << name;
            EXPECT_EQ(client->childAt(w->geometry().center()), w) << name << " on page " << page;
        }
    }
}

// The face each documented family list comes to on this machine: its first installed family.
QString firstInstalled(const QStringList& documented) {
    // The match ignores letter case, but the documented spelling is returned, not the installed
    // one. An empty string means none of the families is installed.
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : documented) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            return family;
        }
    }
    return {};
}

// Case two shows that "nanumgothic" still matches and comes back as "NanumGothic". Case three
// shows that the order follows the documented list, not the installed one: "Gulim", "굴림" installed
// gives "굴림", "Gulim". The last two cases match nothing and get the whole list.
TEST(FaceLists, AskOnlyForTheFamiliesThatAreInstalled) {
    const QStringList documented{q("굴림"), q("Gulim"), q("NanumGothic"), q("Noto Sans CJK KR")};
    struct Case {
        QStringList installed;
        QStringList asked;
    };
    const Case cases[] = {
        {{q("DejaVu Sans"), q("NanumGothic")}, {q("NanumGothic")}},
        {{q("nanumgothic"), q("Noto Sans CJK KR")}, {q("NanumGothic"), q("Noto Sans CJK KR")}},
        {{q("Gulim"), q("굴림"), q("NanumGothic")}, {q("굴림"), q("Gulim"), q("NanumGothic")}},
        // none of them: the whole list, and the toolkit's fallback chooses
        {{q("DejaVu Sans")}, documented},
        {{}, documented},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::InstalledFamilies(documented, c.installed), c.asked)
            << c.installed.join(',').toStdString();
    }
}

TEST_F(FrameTest, FontsAndColoursFollowTheDesign) {
    // The expected faces are worked out on this machine, so the check holds wherever a Korean face
    // is installed, not only where "굴림" exists.
    const QString gulim =
        firstInstalled({q("굴림"), q("Gulim"), q("NanumGothic"), q("Noto Sans CJK KR")});
    const QString sansSerif = firstInstalled({q("MS Sans Serif"), q("DejaVu Sans"), q("Sans")});
    ASSERT_FALSE(gulim.isEmpty()) << "scripts/setup installs fonts-nanum";
    ASSERT_FALSE(sansSerif.isEmpty());
    struct FontRow {
        const char* name;
        // A reference to the two locals above, which outlive the table.
        const QString& face;
        int pixels;
    };
    const FontRow fonts[] = {
        {"Edit2", gulim, 13},       {"Edit1", gulim, 13},     {"ComboBox3", gulim, 13},
        {"Label2", gulim, 13},      {"GroupBox6", gulim, 13}, {"Edit32", sansSerif, 11},
        {"Edit41", gulim, 12},      {"RichEdit2", gulim, 13}, {"RichEdit1", gulim, 13},
        {"Button1", sansSerif, 11},
    };
    const MainWindow& form = this->form();
    for (const FontRow& row : fonts) {
        const QFont font = named::control(form, q(row.name))->font();
        // QFontInfo reports the family that was actually resolved, not the one that was requested,
        // so a face-list fallback is checked by its result.
        EXPECT_EQ(QFontInfo(font).family(), row.face) << row.name;
        // pixelSize is -1 for a font whose size was set in points, so this also checks that each
        // size was given in pixels.
        EXPECT_EQ(font.pixelSize(), row.pixels) << row.name;
    }

    const QTabBar* tabs = named::pageControl(form)->tabBar();
    EXPECT_EQ(tabs->font().pixelSize(), 13);
    for (int page = 0; page < tabs->count(); ++page) {
        // Every tab must have a red caption and a picture, on every page, not just the first.
        EXPECT_EQ(tabs->tabTextColor(page), QColor(Qt::red)) << page;
        EXPECT_FALSE(tabs->tabIcon(page).isNull()) << page;
    }
    // Navy and black while enabled; disabled, as here before a load, the style greys them.
    const QColor navy(0, 0, 128);
    for (const char* name : {"Label2", "Label23", "GroupBox6", "CheckBox2"}) {
        const QPalette palette = named::control(form, q(name))->palette();
        EXPECT_EQ(palette.color(QPalette::Active, QPalette::WindowText), navy) << name;
        // Only the Disabled group must differ from navy. Its exact colour is left to the style.
        EXPECT_NE(palette.color(QPalette::Disabled, QPalette::WindowText), navy) << name;
    }
    EXPECT_EQ(named::edit(form, 2)->palette().color(QPalette::Active, QPalette::Text),
              QColor(Qt::black));
}

// ---- hints and idle texts ----

TEST_F(FrameTest, HighlightedSlotItemsPutTheirHintAndLeadInTheMainPanel) {
    // Each row pairs a slot item with the panel text its hover gives and the single character that
    // becomes the hint lead.
    struct SlotHint {
        const char* item;
        const char* panel;
        char16_t lead;
    };
    const SlotHint hints[] = {
        {"N101", "10번 세이브 파일을 불러옵니다", u'1'},
        {"N31", "3번 세이브 파일을 불러옵니다", u'3'},
        {"N11", "1번 세이브 파일을 불러옵니다", u'1'},
    };
    MainWindow& form = this->form();
    for (const SlotHint& hint : hints) {
        // hover() raises the action's status tip without opening any menu.
        named::menuItem(form, q(hint.item))->hover();
        EXPECT_EQ(named::statusBar(form, 1)->panelText(0), q(hint.panel)) << hint.item;
        // The lead is one character. For N101, whose hint begins "10", the lead is '1', the same
        // as for N11.
        EXPECT_EQ(form.hintLead(), QChar(hint.lead)) << hint.item;
    }
}

TEST_F(FrameTest, ControlHintsTravelUpToTheMainPanelAndEmptyOnesKeepIt) {
    MainWindow& form = this->form();
    // The event goes to Edit1, not to the window. Qt passes an unhandled status tip up through the
    // parents, so the window sees it only by propagation.
    QStatusTipEvent tip(named::edit(form, 1)->statusTip());
    QCoreApplication::sendEvent(named::edit(form, 1), &tip);
    EXPECT_EQ(named::statusBar(form, 1)->panelText(0), q("소지금 최대치: 999999"));
    EXPECT_EQ(form.hintLead(), QChar(u'소'));

    revealHint(form, q("3번 세이브 파일을 불러옵니다"));
    // An empty tip after a real one must leave both the panel text and the lead as the real tip
    // set them.
    revealHint(form, QString());
    EXPECT_EQ(named::statusBar(form, 1)->panelText(0), q("3번 세이브 파일을 불러옵니다"));
    EXPECT_EQ(form.hintLead(), QChar(u'3'));
}

TEST_F(FrameTest, PointingAtAControlShowsItsHint) {
    MainWindow& form = shownForm();
    // A real mouse move needs the shown window. Entering Edit33 brings up its status tip by
    // itself.
    QTest::mouseMove(named::edit(form, 33), named::edit(form, 33)->rect().center());
    EXPECT_EQ(named::statusBar(form, 1)->panelText(0), q("현재 에디팅하고 있는 세이브 파일입니다"));
}

TEST_F(FrameTest, BareWindowAndFreeToolBarShowTheIdleTextWithoutTouchingTheLead) {
    MainWindow& form = shownForm();
    auto* toolBar = qobject_cast<QToolBar*>(named::control(form, q("ToolBar1")));
    const QRect lastButton = named::toolButton(form, 6)->geometry();
    // Guards that a point 4 pixels past the last button still lies inside the tool bar. Otherwise
    // the second spot would test a different widget.
    ASSERT_LT(lastButton.right() + 4, toolBar->width());
    const std::pair<QWidget*, QPoint> bare[] = {
        {form.centralWidget(), {470, 10}},
        {toolBar, {lastButton.right() + 4, lastButton.center().y()}},
    };
    for (const auto& [surface, at] : bare) {
        // A slot hint is set before each move, so the lead starts at '1'. A bare surface must
        // bring back the load prompt but leave that lead alone.
        revealHint(form, q("10번 세이브 파일을 불러옵니다"));
        QTest::mouseMove(surface, at);
        EXPECT_EQ(named::statusBar(form, 1)->panelText(0), kIdleBeforeLoad)
            << surface->objectName().toStdString();
        EXPECT_EQ(form.hintLead(), QChar(u'1'));
    }
}

TEST_F(FrameTest, MovingOverAControlWithoutAHintKeepsThePanel) {
    MainWindow& form = shownForm();
    revealHint(form, q("10번 세이브 파일을 불러옵니다"));
    QWidget* statusLine = named::statusBar(form, 2);
    // StatusBar2 has no hint of its own, so pointing at it must not disturb the slot hint already
    // shown.
    QTest::mouseMove(statusLine, statusLine->rect().center());
    EXPECT_EQ(named::statusBar(form, 1)->panelText(0), q("10번 세이브 파일을 불러옵니다"));
}

// ---- clock ----

// "26. 12. 16. 오후 6시 9분 37초 KST" once needed 181 of the panel's 170 pixels: the clock shows
// the short date and a time with seconds, which fit in every locale.
TEST_F(FrameTest, ClockShowsDateAndTimeWithSecondsWithinItsPanel) {
    MainWindow& form = this->form();
    // The clock runs from a one-second timer named Timer1 that is already active before any load.
    const auto* timer = form.findChild<QTimer*>(q("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    const struct {
        const char* locale;
        const char* shape; // what the text looks like
    } cases[] = {
        {"ko_KR", "^\\d\\d\\. \\d{1,2}\\. \\d{1,2}\\. (오전|오후) \\d{1,2}:\\d\\d:\\d\\d$"},
        {"en_US", "^\\d{1,2}/\\d{1,2}/\\d\\d \\d{1,2}:\\d\\d:\\d\\d\\s(AM|PM)$"},
        {"C", "^\\d{1,2} \\w{3} \\d{4} \\d\\d:\\d\\d:\\d\\d$"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(q(c.locale)));
        // showClock is called directly after each locale change, rather than waiting for a tick,
        // so the panel shows that locale's format at once.
        form.showClock();
        const QString shown = named::statusBar(form, 1)->panelText(1);
        EXPECT_TRUE(QRegularExpression(q(c.shape)).match(shown).hasMatch())
            << c.locale << ": " << shown.toStdString();
        // PanelTextFits measures against panel 1's 170 pixels. Every locale's text must match its
        // shape and fit.
        EXPECT_TRUE(PanelTextFits(*named::statusBar(form, 1), 1))
            << c.locale << ": " << shown.toStdString();
    }
    // Restores the default locale so the cases that follow are not formatted in the last locale
    // tried.
    QLocale::setDefault(QLocale::system());
}

// ---- menus, tool bar, commands ----

QStringList entriesOf(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions) {
        // Separators become "-". A submenu's action gives the submenu's own name, which is how the
        // tables below name nested menus such as B1.
        names << (action->isSeparator() ? q("-")
                  : action->menu()      ? action->menu()->objectName()
                                        : action->objectName());
    }
    return names;
}

TEST_F(FrameTest, MenusHoldTheirItemsInOrder) {
    struct MenuRow {
        const char* menu;
        QStringList entries;
    };
    const MenuRow menus[] = {
        {"F1", {"O1", "B1", "-", "D1", "U1", "M1", "T1", "-", "X1"}},
        {"B1", {"N2", "N3", "-", "R1"}},
        {"H1", {"E1", "A1"}},
        {"PopupMenu1", {"F2", "N4", "N5", "-", "E2", "XTT1", "N7", "N9", "N8"}},
        {"PopupMenu2", {"N11", "N21", "N31", "N41", "N51", "N61", "N71", "N81", "N91", "N101"}},
        {"PopupMenu3", {"S1", "N10"}},
    };
    MainWindow& form = this->form();
    EXPECT_EQ(entriesOf(form.menuBar()->actions()), QStringList({"F1", "H1"}));
    for (const MenuRow& row : menus) {
        const auto* menu = form.findChild<QMenu*>(q(row.menu));
        ASSERT_NE(menu, nullptr) << row.menu;
        EXPECT_EQ(entriesOf(menu->actions()), row.entries) << row.menu;
    }
    for (int slot = 1; slot <= 10; ++slot) {
        // Slot n is filed as "N" followed by n*10+1 and carries n as its data. Slot 3 is N31 with
        // data 3, and slot 10 is N101 with data 10.
        EXPECT_EQ(named::menuItem(form, QStringLiteral("N%1").arg(slot * 10 + 1))->data().toInt(),
                  slot);
    }
    // The popup menu's shortcuts work wherever the focus is.
    const QList<QAction*> windowActions = form.actions();
    // What is checked is membership in the window's own action list. This is how these popup-menu
    // commands take their keys while the popup is closed.
    for (const char* name : {"F2", "N4", "N5", "E2", "XTT1", "N7", "N9", "N8"}) {
        EXPECT_TRUE(windowActions.contains(named::menuItem(form, q(name)))) << name;
    }
}

TEST_F(FrameTest, ToolBarHoldsItsButtonsInOrderWithDropDowns) {
    MainWindow& form = shownForm();
    auto* toolBar = qobject_cast<QToolBar*>(named::control(form, q("ToolBar1")));
    QStringList order;
    for (QAction* action : toolBar->actions()) {
        // widgetForAction gives the button standing for each action. Separators are written "-" so
        // the order can be compared with the gaps included.
        order << (action->isSeparator() ? q("-") : toolBar->widgetForAction(action)->objectName());
    }
    EXPECT_EQ(order, QStringList({"ToolButton1", "-", "ToolButton3", "-", "ToolButton2",
                                  "ToolButton4", "-", "ToolButton7", "ToolButton8", "-",
                                  "ToolButton21", "ToolButton9", "ToolButton10", "ToolButton12",
                                  "ToolButton19", "-", "ToolButton5", "-", "ToolButton6"}));
    for (const QString& name : order) {
        if (name != q("-")) {
            const QToolButton* button = named::control<QToolButton>(form, name);
            EXPECT_TRUE(button->isVisible()) << name.toStdString();
            EXPECT_LE(button->geometry().right(), toolBar->width()) << name.toStdString();
            // Each tool button's tool tip and status tip must be the same text, so pointing and
            // hovering say the same thing.
            EXPECT_EQ(button->toolTip(), button->statusTip()) << name.toStdString();
        }
    }
    // Tool buttons 1 and 3 drop down the slot menu and the backup menu. MenuButtonPopup keeps the
    // main part clickable on its own.
    const std::pair<int, const char*> dropDowns[] = {{1, "PopupMenu2"}, {3, "PopupMenu3"}};
    for (const auto& [n, menu] : dropDowns) {
        EXPECT_EQ(named::toolButton(form, n)->popupMode(), QToolButton::MenuButtonPopup);
        EXPECT_EQ(named::toolButton(form, n)->menu()->objectName(), q(menu));
    }
}

TEST_F(FrameTest, CommandsCarryTheirShortcuts) {
    const std::pair<const char*, const char*> shortcuts[] = {
        {"O1", "Ctrl+O"}, {"N2", "Ctrl+S"}, {"N3", "Ctrl+F"}, {"X1", "Ctrl+X"},   {"N4", "Ctrl+P"},
        {"N5", "Ctrl+N"}, {"F2", "F3"},     {"E2", "F2"},     {"XTT1", "Ctrl+T"}, {"N7", "Ctrl+R"},
        {"N9", "F10"},    {"N8", "F11"},    {"E1", "F1"},
    };
    const MainWindow& form = this->form();
    for (const auto& [item, keys] : shortcuts) {
        // Both sides are built from portable key text, so the comparison does not depend on the
        // platform's native key names.
        EXPECT_EQ(named::menuItem(form, q(item))->shortcut(), QKeySequence(q(keys))) << item;
    }
    // The second item of a command shows no shortcut of its own, so that the keys are not
    // ambiguous.
    for (const char* item : {"S1", "N10"}) {
        EXPECT_TRUE(named::menuItem(form, q(item))->shortcut().isEmpty()) << item;
    }
}

TEST_F(FrameTest, ShortcutKeysRunTheirCommandsFromAnyControl) {
    MainWindow& form = shownForm();
    form.activateWindow();
    // The window must be active before the keys are sent, or the keys would never reach the
    // focused field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    named::edit(form, 33)->setFocus();
    // F1 finds no help file in the program folder, so the error is queued first. Ctrl+X then asks
    // the quit question, and Cancel leaves the window shown.
    dialogs.expectMessage(Kind::Error, q("도움말 파일 VELKHELP.HLP 을 찾을 수 없습니다"),
                          Buttons::Ok, Answer::Ok);
    QTest::keyClick(named::edit(form, 33), Qt::Key_F1);
    dialogs.expectMessage(Kind::Confirmation, kQuitQuestion, Buttons::YesCancel, Answer::Cancel);
    QTest::keyClick(named::edit(form, 33), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FrameTest, EveryControlCarriesItsCaptionAndHint) {
    struct Text {
        const char* name;
        const char* caption;
        const char* hint;
    };
    const Text texts[] = {
        {"F1", "파일(&F)", "파일을 불러오거나 에디터를 종료합니다 (Alt+F)"},
        {"H1", "도움말(&H)", "도움말 파일을 불러오거나 에디터 정보를 봅니다 (Alt+H)"},
        {"O1", "열기(&O)", "세이브 파일이나 백업 파일을 불러옵니다 (Ctrl+O)"},
        {"N101", "1&0번 세이브 파일", "10번 세이브 파일을 불러옵니다"},
        {"N91", "&9번 세이브 파일", "9번 세이브 파일을 불러옵니다"},
        {"B1", "세이브파일 백업(&B)", "세이브 파일의 사본을 생성합니다"},
        {"N2", "기본 백업(&S)", "SV0?D.E5S 파일의 사본만을 생성합니다 (Ctrl+S)"},
        {"S1", "기본 백업(&S)", "SV0?D.E5S 파일의 사본만을 생성합니다 (Ctrl+S)"},
        {"ToolButton3", "", "세이브 파일의 사본을 생성합니다"},
        {"Button5", "기본백업", "SV0?D.E5S 파일의 사본만을 생성합니다 (Ctrl+S)"},
        {"N3", "전체 백업(&F)", "세가지 세이브 파일을 모두 복사합니다 (Ctrl+F)"},
        {"N10", "전체 백업(&F)", "세가지 세이브 파일을 모두 복사합니다 (Ctrl+F)"},
        {"Button12", "전체백업", "세가지 세이브 파일을 모두 복사합니다 (Ctrl+F)"},
        {"X1", "종료(&X)", "프로그램을 종료합니다 (Ctrl+X)"},
        {"ToolButton6", "", "프로그램을 종료합니다 (Ctrl+X)"},
        {"ToolButton2", "", "변경사항을 저장하지 않고 파일을 다시 불러옵니다"},
        {"ToolButton4", "", "변경사항을 반영합니다 (Alt+A)"},
        {"Button1", "적용(&A)", "변경사항을 반영합니다 (Alt+A)"},
        {"Button2", "취소(&C)", "수정을 취소합니다 (Alt+C)"},
        {"N4", "이전 장수(&P)", "이전 장수의 데이터를 봅니다 (Ctrl+P)"},
        {"ToolButton7", "", "이전 장수의 데이터를 봅니다 (Ctrl+P)"},
        {"N5", "다음 장수(&N)", "다음 장수의 데이터를 봅니다 (Ctrl+N)"},
        {"ToolButton8", "", "다음 장수의 데이터를 봅니다 (Ctrl+N)"},
        {"F2", "장수 찾기(&S)", "장수 검색창을 엽니다 (F3)"},
        {"Button8", "&S", "장수 검색창을 장수 데이터 검색 모드로 엽니다 (Alt+S)"},
        {"Button9", "&E", "장수 검색창을 교환할 장수 검색 모드로 엽니다 (Alt+E)"},
        {"E2", "매뉴얼 파일 수정(&E)", "매뉴얼 파일을 수정합니다 (F2)"},
        {"ToolButton21", "", "매뉴얼 파일을 수정합니다 (F2)"},
        {"XTT1", "매뉴얼을 TXT 파일로 저장(&T)", "현재의 매뉴얼을 TXT 파일로 저장합니다 (Ctrl+T)"},
        {"ToolButton9", "", "현재의 매뉴얼을 TXT 파일로 저장합니다 (Ctrl+T)"},
        {"N7", "매뉴얼을 RTF 파일로 저장(&R)", "현재의 매뉴얼을 RTF 파일로 저장합니다 (Ctrl+R)"},
        {"ToolButton10", "", "현재의 매뉴얼을 RTF 파일로 저장합니다 (Ctrl+R)"},
        {"N9", "이전 전투 매뉴얼(&L)", "이전 전투의 매뉴얼을 불러옵니다 (F10)"},
        {"ToolButton12", "", "이전 전투의 매뉴얼을 불러옵니다 (F10)"},
        {"N8", "다음 전투 매뉴얼(&O)", "다음 전투의 매뉴얼을 불러옵니다 (F11)"},
        {"ToolButton19", "", "다음 전투의 매뉴얼을 불러옵니다 (F11)"},
        {"E1", "사용법(&E)", "도움말 파일을 불러옵니다 (F1)"},
        {"ToolButton5", "", "도움말 파일을 불러옵니다 (F1)"},
        {"A1", "보르담 에디터는...(&A)", "에디터의 정보를 봅니다 (Alt+H+A)"},
        {"ToolButton1", "", "세이브 파일이나 백업 파일을 불러옵니다 (Ctrl+O)"},
        {"PageControl1", "", "에디팅의 종류를 고르거나 매뉴얼을 봅니다"},
        {"TabSheet1", "소지도구/상황", "다른 파일을 불러오기 전에 반드시 '적용' 을 눌러주세요"},
        {"TabSheet2", "장수 데이터", "다른 파일을 불러오기 전에 반드시 '적용' 을 눌러주세요"},
        {"TabSheet5", "매뉴얼", "다른 파일을 불러오기 전에 반드시 '적용' 을 눌러주세요"},
        {"Edit33", "", "현재 에디팅하고 있는 세이브 파일입니다"},
        {"GroupBox1", "", "소지금, 아이템 창고, 현재 상황 등을 에디팅합니다"},
        {"Label1", "소지금", "현재 소지금을 설정합니다"},
        {"Label2", "회복의 콩", "HP 30 회복"},
        {"Label4", "회복의 복숭아", "HP 완전 회복"},
        {"Label37", "각성약", "혼란 회복"},
        {"Label8", "도포약", "부동 회복"},
        {"Label11", "인수", "클래스 상승"},
        {"Label12", "무력의 열매", "무력 + 2"},
        {"Label17", "경험의 열매", "레벨 상승"},
        {"GroupBox6", "사실/가상 모드 컨트롤", "사실/가상 모드를 조절합니다"},
        {"Image1", "", "클릭 또는 드래깅하여 사실/가상 모드를 조절합니다"},
        {"Image2", "", "클릭 또는 드래깅하여 사실/가상 모드를 조절합니다"},
        {"Label43", "50", "사실/가상 모드를 수치로 나타낸 것입니다"},
        {"BitBtn1", "", "빨간 막대가 길면 사실 모드 입니다"},
        {"BitBtn2", "", "파란 막대가 길면 가상 모드 입니다"},
        {"Label19", "가상", "막대의 중심이 이쪽으로 치우치면 가상 모드 입니다"},
        {"Label20", "사실", "막대의 중심이 이쪽으로 치우치면 사실 모드 입니다"},
        {"Label21", "전투 출전 부대 수", "전투에 출전할 부대 수를 조절합니다"},
        {"GroupBox7", "보물도감/엔딩", "보물도감 멫 엔딩을 설정합니다"},
        {"Label18", "엔딩", ""},
        {"Label48", "보물도감", ""},
        {"CheckBox2", "엔딩 모드 1 봄", "조조가 황제가 되는 엔딩입니다"},
        {"CheckBox3", "엔딩 모드 2 봄", "조비가 황제가 되는 엔딩입니다"},
        {"CheckBox4", "엔딩 모드 3 봄", "가상 모드의 엔딩입니다"},
        {"RadioButton6", "보물도감 초기화", "보물도감을 초기화 합니다"},
        {"RadioButton7", "보물도감 완성", "보물도감을 완성시킵니다"},
        {"GroupBox2", "", "장수의 능력치와 아이템 장착여부를 설정합니다"},
        {"Label22", "장수", "데이터를 볼 장수를 선택합니다"},
        {"ComboBox1", "", "데이터를 볼 장수를 선택합니다"},
        {"Label47", "다른 장수 데이터를 수정하기 전에 '적용' 을 눌러주세요", ""},
        {"Label23", "레벨/경험", "레벨과 경험치를 설정합니다"},
        {"Label24", "HP", "체력을 설정합니다"},
        {"Label25", "MP", "책략치를 설정합니다"},
        {"Label26", "공격력", "공격력을 설정합니다"},
        {"Label28", "방어력", "방어력을 설정합니다"},
        {"Label27", "정신력", "정신력을 설정합니다"},
        {"Label29", "순발력", "순발력을 설정합니다"},
        {"Label30", "사기", "사기치를 설정합니다"},
        {"Label38", "무력", "무력을 설정합니다"},
        {"Label39", "통솔", "통솔력을 설정합니다"},
        {"Label40", "지력", "지력을 설정합니다"},
        {"Label41", "민첩", "민첩성을 설정합니다"},
        {"Label42", "운", "운을 설정합니다"},
        {"Label31", "무기/레벨/경험", "무기의 종류와 레벨을 설정합니다"},
        {"ComboBox3", "", "무기 종류를 고릅니다"},
        {"Label32", "방어구/레벨/경험", "방어구의 종류와 레벨을 설정합니다"},
        {"ComboBox4", "", "방어구 종류를 고릅니다"},
        {"Label33", "보조도구", "보조도구의 종류를 설정합니다"},
        {"ComboBox5", "", "보조도구의 종류를 고릅니다"},
        {"Label36", "부대속성", "부대속성을 설정합니다"},
        {"ComboBox2", "", "부대속성을 고릅니다"},
        {"Label34", "출진횟수", "출진횟수를 설정합니다"},
        {"Label35", "퇴각횟수", "퇴각횟수를 설정합니다"},
        {"Button7", "레벨에맞게", "부대 능력치를 장수의 레벨, 능력, 속성에 맞게 조절합니다"},
        {"Button4", "무적", "부대와 장수의 능력치를 최대로 설정합니다"},
        {"Button6", "허접", "부대와 장수의 능력치를 매우 낮게 설정합니다"},
        {"GroupBox3", "생존/등용 여부", "전투준비 화면에서 장수의 출진가능 여부를 설정합니다"},
        {"RadioButton1", "생존/등용", "해당 장수를 출진 가능하게 합니다"},
        {"RadioButton2", "사망/미등용", "해당 장수를 출진 불가능하게 합니다"},
        {"GroupBox4", "얼굴/캐릭터 바꾸기", "에디팅하고 있는 장수의 캐릭터나 얼굴을 바꿉니다"},
        {"ComboBox6", "", "얼굴이나 캐릭터를 교환할 대상 장수를 선택합니다"},
        {"RadioButton3", "얼굴 + 캐릭터 바꾸기", "얼굴과 캐릭터를 모두 교환합니다"},
        {"RadioButton4", "얼굴만 바꾸기", "얼굴만 교환합니다"},
        {"RadioButton5", "캐릭터만 바꾸기", "캐릭터만 교환합니다"},
        {"Label44", "이름1/이름2: 얼굴과 캐릭이 다른 경우", ""},
        {"Label45", "이름#: 캐릭이 없는 경우 - 이 경우에는", ""},
        {"Label46", "          얼굴만 바꾸기를 선택해야 함", ""},
        {"RichEdit1", "", "매뉴얼 파일 수정 모드 입니다"},
        {"GroupBox9", "", "매뉴얼 수정 모드의 선택 사항 입니다"},
        {"Label49", "문자열 검색", "문자열을 찾습니다"},
        {"Edit42", "", "찾을 문자열을 입력하세요"},
        {"Button11", "검색", "현재 위치로부터 문자열을 찾습니다"},
        {"Button10", "수정 취소(&Q)", "매뉴얼 파일 수정을 취소합니다 (Alt+Q)"},
        {"Button3", "수정 완료(&Z)", "매뉴얼 파일의 변경사항을 저장합니다 (Alt+Z)"},
    };
    const MainWindow& form = this->form();
    for (const Text& text : texts) {
        QObject* object = byName(form, text.name);
        ASSERT_NE(object, nullptr) << text.name;
        // byName prefers menu items, so this confirms the object found really carries the asked
        // name. For B1 that is the submenu behind its item.
        EXPECT_EQ(nameOf(object), q(text.name));
        // Captions keep their "&" mnemonic markers literally. Icon-only tool buttons and
        // unlabelled fields must read back "".
        EXPECT_EQ(captionOf(form, object), q(text.caption)) << text.name;
        EXPECT_EQ(hintOf(object), q(text.hint)) << text.name;
    }
}

// Hints and digit counts as the field limits of the editor's documentation give them.
TEST_F(FrameTest, NumberFieldsCarryTheirHintsAndDigitCounts) {
    const struct {
        int edit;
        const char* hint;
        int digits;
    } rows[] = {
        {1, "소지금 최대치: 999999", 6},
        {2, "회복의 콩 최대치: 255", 3},
        {18, "경험의 열매 최대치: 255", 3},
        {19, "레벨 최대치: 50", 3},
        {21, "HP 최대치: 500", 3},
        {27, "사기치 최대값: 255", 3},
        {28, "무기 레벨 최대치: 9", 1},
        {30, "방어구 레벨 최대치: 9", 1},
        {32, "전투 출전 부대 수 최대치: 15", 2},
        {38, "운 최대치: 100", 3},
        {40, "퇴각횟수 최대치: 255", 3},
    };
    const MainWindow& form = this->form();
    for (const auto& row : rows) {
        const QLineEdit* field = named::edit(form, row.edit);
        ASSERT_NE(field, nullptr) << row.edit;
        EXPECT_EQ(field->statusTip(), q(row.hint)) << row.edit;
        EXPECT_EQ(field->maxLength(), row.digits) << row.edit;
    }
    // Every numbered field from 1 to 40 except 33 shares the same height. Only Edit1, the money
    // field, is wider at 65.
    for (int n = 1; n <= 40; ++n) {
        if (n == 33) {
            continue; // the current file's name
        }
        const QLineEdit* field = named::edit(form, n);
        ASSERT_NE(field, nullptr) << n;
        EXPECT_EQ(field->height(), 21) << n;
        EXPECT_EQ(field->width(), n == 1 ? 65 : 33) << n;
        // Input methods are off on these fields, so only direct key presses reach them.
        EXPECT_FALSE(field->testAttribute(Qt::WA_InputMethodEnabled)) << n;
    }
}

TEST_F(FrameTest, LabelsStandRightAlignedAgainstTheirColumns) {
    struct Column {
        const char* field;
        std::vector<int> labels;
    };
    // Each column names the control whose left edge its labels line up against, followed by the
    // numbers of those labels.
    const Column columns[] = {
        {"Edit2", {2, 3, 4, 5, 6, 7, 37, 8, 9, 10, 11}}, {"Edit13", {12, 13, 14, 15, 16, 17}},
        {"Edit19", {23, 24, 25, 26, 27, 28, 29, 30}},    {"Edit34", {42}},
        {"ComboBox3", {31, 32, 33, 34, 35, 36}},
    };
    const MainWindow& form = this->form();
    for (const Column& column : columns) {
        const int left = named::control(form, q(column.field))->x();
        for (int n : column.labels) {
            const QLabel* label = named::label(form, n);
            // Each label is exactly as wide as its text needs. Its right edge then sits 5 pixels
            // left of the column: with a column at x 100 and a label 40 wide, the label stands at
            // 55.
            EXPECT_EQ(label->width(), label->sizeHint().width()) << n;
            EXPECT_EQ(label->x() + label->width() + 5, left) << n;
            // The label must not be pushed off the left of its parent.
            EXPECT_GE(label->x(), 0) << n;
        }
    }
}

// The labels that the alignment leaves where the layout puts them fit their texts once their page
// is shown, on the page shown at start and on the others.
TEST_F(FrameTest, LabelsFitTheirTextsOnEveryPage) {
    MainWindow& form = shownForm();
    const std::pair<int, std::vector<int>> pages[] = {
        {0, {1, 18, 48, 19, 20, 21}},
        {1, {22, 47, 38, 39, 40, 41, 44, 45, 46}},
    };
    for (const auto& [page, labels] : pages) {
        // Switching pages first matters because a label's size hint is checked against its width
        // only once the label is actually visible.
        named::pageControl(form)->setCurrentIndex(page);
        for (int n : labels) {
            const QLabel* label = named::label(form, n);
            ASSERT_TRUE(label->isVisible()) << n;
            EXPECT_GT(label->width(), 0) << n;
            EXPECT_EQ(label->width(), label->sizeHint().width()) << n;
        }
    }
}

// Lengths and ends of the lists as the officer record's code lists give them.
TEST_F(FrameTest, DropDownListsHoldTheirCodeListsWithoutASelection) {
    // Each row gives a list's expected length and the texts of its first and last items. Lists 1
    // and 6 mark their special entries with characters kept as given.
    const struct {
        int n;
        int count;
        const char* first;
        const char* last;
    } lists[] = {
        {1, 219, "조조", "보병9"},   {2, 53, "군웅", "민중"},
        {3, 39, "단검", "없음"},     {4, 16, "가죽갑옷", "없음"},
        {5, 35, "가죽방패", "없음"}, {6, 221, "웃는조조", "나이든조창#"},
    };
    MainWindow& form = this->form();
    for (const auto& [n, count, first, last] : lists) {
        QComboBox* list = named::combo(form, n);
        EXPECT_FALSE(list->isEditable()) << n;
        EXPECT_EQ(list->count(), count) << n;
        EXPECT_EQ(list->itemText(0), q(first)) << n;
        EXPECT_EQ(list->itemText(list->count() - 1), q(last)) << n;
        // -1 means no item is chosen until a save fills the lists.
        EXPECT_EQ(list->currentIndex(), -1) << n;
        // 13-pixel rows, unless the face standing in for "굴림" needs taller lines.
        list->showPopup();
        const int row = list->view()->sizeHintForRow(0);
        // A list under the field in every style, not a menu laid over it.
        EXPECT_GE(list->view()->window()->y(), list->mapToGlobal(list->rect().bottomLeft()).y())
            << n;
        list->hidePopup();
        // Together these three checks pin the row height to max(13, font height). With a 15-pixel
        // font the rows are 15 high, and with an 11-pixel font they stay at 13.
        EXPECT_GE(row, 13) << n;
        EXPECT_GE(row, list->view()->fontMetrics().height()) << n;
        EXPECT_LE(row, std::max(13, list->view()->fontMetrics().height())) << n;
    }
}

TEST_F(FrameTest, TypingIntoADropDownOpensItWithoutChoosing) {
    MainWindow& form = shownForm();
    // The page and its frame are disabled before a load, so they are enabled by hand to let the
    // key reach the list.
    named::control(form, q("TabSheet2"))->setEnabled(true);
    named::control(form, q("GroupBox2"))->setEnabled(true);
    named::pageControl(form)->setCurrentIndex(1);
    QComboBox* roster = named::combo(form, 1);
    roster->setFocus();
    // A letter key must open the list without moving the selection away from -1.
    QTest::keyClick(roster, Qt::Key_B);
    EXPECT_TRUE(roster->view()->isVisible());
    EXPECT_EQ(roster->currentIndex(), -1);
    roster->hidePopup();
}

TEST_F(FrameTest, CatalogueOptionsExcludeEachOtherButMayBothBeOff) {
    MainWindow& form = shownForm();
    // Everything from the page down to the two options is disabled before a load, so each level is
    // enabled here.
    for (const char* name : {"TabSheet1", "GroupBox1", "RadioButton6", "RadioButton7"}) {
        named::control(form, q(name))->setEnabled(true);
    }
    QRadioButton* clear = named::radio(form, 6);
    QRadioButton* complete = named::radio(form, 7);
    const auto click = [](QRadioButton* option) {
        // Clicking 8 pixels from the left, at mid-height, puts the click on the indicator end of
        // the option.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    };
    click(clear);
    EXPECT_TRUE(clear->isChecked());
    EXPECT_FALSE(complete->isChecked());
    click(complete);
    EXPECT_FALSE(clear->isChecked());
    EXPECT_TRUE(complete->isChecked());
    // Clicking the option that is already checked leaves it checked. Only setChecked(false) from
    // code clears it, which leaves both options off.
    click(complete);
    EXPECT_TRUE(complete->isChecked());
    complete->setChecked(false);
    EXPECT_FALSE(clear->isChecked());
    EXPECT_FALSE(complete->isChecked());
}

TEST_F(FrameTest, OtherOptionGroupsStayExclusive) {
    MainWindow& form = this->form();
    // Options 1 and 2 form one exclusive group, and 3 to 5 another. Checking the later option must
    // clear the earlier one in the same group.
    named::radio(form, 1)->setChecked(true);
    named::radio(form, 2)->setChecked(true);
    EXPECT_FALSE(named::radio(form, 1)->isChecked());
    named::radio(form, 3)->setChecked(true);
    named::radio(form, 5)->setChecked(true);
    EXPECT_FALSE(named::radio(form, 3)->isChecked());
}

TEST_F(FrameTest, CurrentFileFieldShowsItsNameInCapitals) {
    MainWindow& form = this->form();
    // The name is written in lower case through setText and reads back in capitals, so the
    // conversion happens for text set from code, not only for typed text.
    named::edit(form, 33)->setText(q("sv03d.e5s"));
    EXPECT_EQ(named::edit(form, 33)->text(), q("SV03D.E5S"));
    EXPECT_TRUE(named::edit(form, 33)->isReadOnly());
    EXPECT_TRUE(named::edit(form, 41)->isReadOnly());
}

TEST_F(FrameTest, ManualPageHoldsTheSectionsAndTheHiddenEditor) {
    const MainWindow& form = this->form();
    const QListWidget* sections = named::sectionList(form);
    // 61 sections, indexed 0 to 60. Items 44 and 55 share a title, so duplicate titles are
    // allowed.
    ASSERT_EQ(sections->count(), 61);
    const std::pair<int, const char*> titles[] = {
        {0, "시작에 앞서"},  {2, "영천 전투"},    {20, "관도 전투"},
        {44, "백제성 전투"}, {55, "백제성 전투"}, {60, "엔딩"},
    };
    for (const auto& [n, title] : titles) {
        EXPECT_EQ(sections->item(n)->text(), q(title)) << n;
    }
    EXPECT_EQ(sections->currentRow(), -1);
    EXPECT_EQ(sections->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(named::control<QTextEdit>(form, q("RichEdit2"))->isReadOnly());
    EXPECT_EQ(named::control<QPlainTextEdit>(form, q("RichEdit1"))->lineWrapMode(),
              QPlainTextEdit::NoWrap);
}

TEST_F(FrameTest, CursorsMarkWhatCanBeClicked) {
    const MainWindow& form = this->form();
    // The two cursors are told apart by their hot spots: (7,0) marks the pointing cursor on
    // clickable controls and (0,0) the plain arrow.
    const QPoint arrowTip(0, 0);
    const QPoint fingerTip(7, 0);
    for (const char* name : {"Button1", "ToolButton1", "ComboBox1", "CheckBox2", "RadioButton6",
                             "ListBox1", "Image1", "BitBtn1"}) {
        EXPECT_EQ(named::control(form, q(name))->cursor().hotSpot(), fingerTip) << name;
    }
    for (const char* name : {"Label1", "GroupBox1", "StatusBar1", "TabSheet1"}) {
        EXPECT_EQ(named::control(form, q(name))->cursor().hotSpot(), arrowTip) << name;
    }
    // QTextEdit takes its mouse input on the viewport, so that is where its cursor is read.
    EXPECT_EQ(named::control<QTextEdit>(form, q("RichEdit2"))->viewport()->cursor().hotSpot(),
              arrowTip);
    EXPECT_EQ(named::edit(form, 1)->cursor().shape(), Qt::IBeamCursor);
}

// The window shows its pictures from one table of pixels: each control shows a picture of its
// own, none blank and none another's.
TEST_F(FrameTest, EveryPictureIsItsOwn) {
    const MainWindow& form = this->form();
    QList<std::pair<QString, QImage>> pictures;
    for (const char* name :
         {"ToolButton1", "ToolButton3", "ToolButton2", "ToolButton4", "ToolButton7", "ToolButton8",
          "ToolButton21", "ToolButton9", "ToolButton10", "ToolButton12", "ToolButton19",
          "ToolButton5", "ToolButton6"}) {
        // Every picture is taken at 16 pixels except the program icon at 32, so images of equal
        // size can be compared fairly.
        pictures.append(
            {q(name), named::control<QToolButton>(form, q(name))->icon().pixmap(16).toImage()});
    }
    for (const char* name : {"F2", "A1"}) {
        pictures.append({q(name), named::menuItem(form, q(name))->icon().pixmap(16).toImage()});
    }
    const QTabBar* tabs = named::pageControl(form)->tabBar();
    for (int page = 0; page < tabs->count(); ++page) {
        pictures.append({tabs->tabText(page), tabs->tabIcon(page).pixmap(16).toImage()});
    }
    for (const char* name : {"BitBtn1", "BitBtn2"}) {
        pictures.append(
            {q(name), named::control<QPushButton>(form, q(name))->icon().pixmap(16).toImage()});
    }
    for (const char* name : {"Image1", "Image2"}) {
        pictures.append(
            {q(name), named::control<ui::BarImage>(form, q(name))->picture().toImage()});
    }
    // The two custom cursors are taken from controls known to use them, Label1 and Button1.
    pictures.append(
        {q("NewCursor"), named::control(form, q("Label1"))->cursor().pixmap().toImage()});
    pictures.append(
        {q("NewCursor2"), named::control(form, q("Button1"))->cursor().pixmap().toImage()});
    pictures.append({q("program icon"), form.windowIcon().pixmap(32).toImage()});

    for (qsizetype i = 0; i < pictures.size(); ++i) {
        const auto& [name, image] = pictures[i];
        bool drawn = false;
        // A picture counts as drawn once any one pixel has non-zero alpha. The scan stops at the
        // first such pixel.
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x) {
                drawn = qAlpha(image.pixel(x, y)) > 0;
            }
        }
        EXPECT_TRUE(drawn) << name.toStdString();
        // Each picture is compared with every earlier one, so any two equal images fail once,
        // naming both.
        for (qsizetype j = 0; j < i; ++j) {
            EXPECT_NE(image, pictures[j].second)
                << name.toStdString() << " and " << pictures[j].first.toStdString();
        }
    }
}

// ---- about, help ----

TEST_F(FrameTest, AboutNamesTheProgramAndWhereToReport) {
    // The message is queued before the item is triggered. Its line break is "\n\r" in that order.
    dialogs.expectMessage(
        Kind::Information,
        q("보르담 에디터 2.00\n\r문제는 프로그램 배포처의 이슈 게시판에 알려 주세요"), Buttons::Ok,
        Answer::Ok);
    named::menuItem(form(), q("A1"))->trigger();
}

TEST_F(FrameTest, HelpShowsTheHelpFileFoundInAnyLetterCase) {
    // The help file is written in lower case while the error message names it in capitals. Finding
    // it shows the lookup ignores letter case and reports the name as stored.
    writeFile(programFolder() / "velkhelp.hlp", "help\n");
    named::menuItem(form(), q("E1"))->trigger();
    EXPECT_EQ(dialogs.helpShown(),
              QStringList({QString::fromStdString((programFolder() / "velkhelp.hlp").string())}));
}

TEST_F(FrameTest, HelpWithoutItsFileSaysSo) {
    dialogs.expectMessage(Kind::Error, q("도움말 파일 VELKHELP.HLP 을 찾을 수 없습니다"),
                          Buttons::Ok, Answer::Ok);
    // Tool button 5 is the help command. Without the file, only the error appears and no help is
    // shown.
    named::toolButton(form(), 5)->click();
    EXPECT_TRUE(dialogs.helpShown().isEmpty());
}

// ---- closing ----

TEST_F(FrameTest, ExitAnsweredCancelKeepsTheWindow) {
    MainWindow& form = shownForm();
    dialogs.expectMessage(Kind::Confirmation, kQuitQuestion, Buttons::YesCancel, Answer::Cancel);
    named::menuItem(form, q("X1"))->trigger();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FrameTest, ExitAnsweredYesRewritesTheSettingsAndRemovesTheHelpIndex) {
    // The settings are read when the window starts. The later write changes the file on disk, but
    // exit must rebuild it from what was read: the first line becomes the program folder and
    // "D:\saves" and "extra" follow with CRLF endings.
    writeFile(programFolder() / "VELKDIR.INI", "C:\\old\r\nD:\\saves\r\nextra\r\n");
    MainWindow& form = shownForm();
    writeFile(programFolder() / "VELKDIR.INI", "changed behind the editor's back\r\n");
    // The help index is written in lower case and must be gone after exit.
    writeFile(programFolder() / "velkhelp.gid", "index");

    dialogs.expectMessage(Kind::Confirmation, kQuitQuestion, Buttons::YesCancel, Answer::Yes);
    named::toolButton(form, 6)->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(fileText(programFolder() / "VELKDIR.INI"),
              programFolder().string() + "\r\nD:\\saves\r\nextra\r\n");
    EXPECT_FALSE(std::filesystem::exists(programFolder() / "velkhelp.gid"));
}

// Only the index file the help viewer leaves goes; a link or a folder of its name is the user's.
TEST_F(FrameTest, ExitLeavesALinkOrAFolderNamedAsTheHelpIndex) {
    const std::filesystem::path index = programFolder() / "VELKHELP.GID";
    const std::filesystem::path outside = programFolder() / "elsewhere" / "index.gid";
    std::filesystem::create_directory(outside.parent_path());
    // One maker makes the index a link to a file outside the program folder, the other makes it a
    // folder.
    const std::vector<std::function<void()>> makers = {
        [&] {
            writeFile(outside, "user's file");
            std::filesystem::create_symlink(outside, index);
        },
        [&] { std::filesystem::create_directory(index); },
    };
    for (const auto& make : makers) {
        MainWindow& form = shownForm();
        make();
        dialogs.expectMessage(Kind::Confirmation, kQuitQuestion, Buttons::YesCancel, Answer::Yes);
        named::toolButton(form, 6)->click();
        EXPECT_FALSE(form.isVisible());
        // symlink_status looks at the link itself, not its target, so this confirms the link or
        // the folder is still there.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(index)));
        // Each round must use up its queued dialog before the next one starts. Removing the index
        // resets the folder for the next maker.
        dialogs.verifyDone();
        std::filesystem::remove(index);
    }
    // The link's target must still hold the user's text after both rounds.
    EXPECT_EQ(fileText(outside), "user's file");
}

TEST_F(FrameTest, ExitWithPendingEditsAsksWhetherToSaveThem) {
    struct Case {
        Answer answer;
        bool closes;
    };
    // Cancel keeps the window and No closes it without saving. Yes is covered by the next case.
    for (const Case& c : {Case{Answer::Cancel, false}, Case{Answer::No, true}}) {
        MainWindow& form = shownForm();
        form.setEditsPending(true);
        dialogs.expectMessage(Kind::Confirmation, kSaveAndQuitQuestion, Buttons::YesNoCancel,
                              c.answer);
        // close() runs the window's close handling, which is what asks the question.
        form.close();
        EXPECT_EQ(form.isVisible(), !c.closes) << static_cast<int>(c.answer);
        dialogs.verifyDone();
    }
}

// Apply that writes nothing leaves the edits on screen, so the window must stay.
TEST_F(FrameTest, ExitStaysOpenWhenApplyWritesNothing) {
    MainWindow& form = shownForm();
    form.setEditsPending(true);
    dialogs.expectMessage(Kind::Confirmation, kSaveAndQuitQuestion, Buttons::YesNoCancel,
                          Answer::Yes);
    // After Yes, apply refuses because some entries are empty. This error is the second dialog,
    // and the window stays shown.
    dialogs.expectMessage(
        Kind::Error,
        q("비어있는 항목이 있으므로 저장을 할 수 없습니다\n\r알맞은 데이터를 입력하세요"),
        Buttons::Ok, Answer::Ok);
    form.close();
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FrameTest, ExitInManualEditModeAsksAboutTheManualFirst) {
    MainWindow& form = shownForm();
    // Showing GroupBox9 puts the window in manual-edit mode, which adds a question about the
    // manual.
    named::control(form, q("GroupBox9"))->show();
    form.setEditsPending(true);
    // The manual question comes first, with Yes and No only. Answering No still leads to the
    // general save-and-quit question, and its Cancel keeps the window.
    dialogs.expectMessage(Kind::Confirmation, q("매뉴얼 파일의 변경사항을 저장할까요?"),
                          Buttons::YesNo, Answer::No);
    dialogs.expectMessage(Kind::Confirmation, kSaveAndQuitQuestion, Buttons::YesNoCancel,
                          Answer::Cancel);
    form.close();
    EXPECT_TRUE(form.isVisible());
}

} // namespace

} // namespace velk::test
