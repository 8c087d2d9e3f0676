// The window's frame: built from its layout and command tables; start-up, hints and idle texts,
// the clock, About and Help, and the questions and steps of closing.
#include "velkU.h"

#include "artwork.h"
#include "barimage.h"
#include "commands.h"
#include "compactstyle.h"
#include "errors.h"
#include "fonts.h"
#include "fsutil.h"
#include "idlehints.h"
#include "layout.h"
#include "manualpage.h"
#include "names.h"
#include "statusline.h"
#include "textedge.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace velk::ui {

namespace {

constexpr QSize kClientSize{554, 483};
constexpr int kClockInterval = 1000;
constexpr int kManualTab = 2; // the manual page's index among the tabs

const QString kCaption = QStringLiteral("보르담 세이브 파일 에디터 2.00 by Tarno");
const QString kIdleBeforeLoad = text(kIdleHintBeforeLoad);
const QString kIdleAfterLoad = text(kIdleHintAfterLoad);

constexpr StatusLine::Panel kMainPanels[] = {
    {375, Qt::AlignLeft},  // hints and prompts
    {170, Qt::AlignRight}, // the clock
    {165, Qt::AlignRight},
};
constexpr StatusLine::Panel kSavePanels[] = {
    {105, Qt::AlignLeft}, // slot
    {135, Qt::AlignLeft}, // chapter title
    {135, Qt::AlignLeft}, // header texts
    {170, Qt::AlignLeft}, {50, Qt::AlignLeft},
};

struct StatusLineRow {
    const char* name;
    QRect place;
    std::span<const StatusLine::Panel> panels;
};
const StatusLineRow kStatusLines[] = {
    {"StatusBar2", {0, 445, 554, 19}, kSavePanels},
    {"StatusBar1", {0, 464, 554, 19}, kMainPanels},
};

bool isClickable(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QListWidget*>(w) || qobject_cast<BarImage*>(w) || qobject_cast<QTabBar*>(w);
}

} // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs) {
    buildWindow();
    manualPage_ = std::make_unique<ManualPage>(static_cast<ManualPageHost&>(*this), dialogs_);
    FormCreate();
}

TForm1::~TForm1() = default;

// ---- building ----

void TForm1::buildWindow() {
    setWindowTitle(kCaption);
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(sansSerifFont(11));

    auto* client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (const StatusLineRow& row : kStatusLines) {
        auto* line = new StatusLine(row.panels, client);
        line->setObjectName(QString::fromLatin1(row.name));
        line->setGeometry(row.place);
        controls_.insert(line->objectName(), line);
    }
    auto* style = new CompactStyle;
    style->setParent(this);
    layout::BuildControls(client, layout::FrameRows(), controls_, style);
    for (std::span<const layout::Row> page : layout::PageRows()) {
        layout::BuildControls(client, page, controls_, style);
    }
    unattached_ = commands::BuildCommands(*this, client, controls_);

    auto* timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    connect(timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    timer1->start(kClockInterval);

    for (QWidget* surface : {client, control(QStringLiteral("ToolBar1"))}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
    bindNumericFields();
    bindChangeHandlers();
    bindToolHandlers();
    acceptFileDrops();
}

// Fields take dropped text of their own; a dropped file goes to the window, which opens it.
void TForm1::acceptFileDrops() {
    setAcceptDrops(true);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->acceptDrops()) {
            w->installEventFilter(this);
        }
    }
}

// Start-up inside the window's creation: hints, cursors, the first prompt, the label columns,
// then the settings file.
void TForm1::FormCreate() {
    installHintHandler();
    applyCursors();
    statusBar(1)->setPanelText(0, kIdleBeforeLoad);
    layout::AlignLabels(controls_);
    loadSettingsAtStart();
    finishInterruptedReplacements();
}

// Widgets send their hints as status tips (see event()); highlighted menu items report here.
void TForm1::installHintHandler() {
    const auto reveal = [this](QAction* item) { RevealHint(item->statusTip()); };
    for (QMenu* menu : findChildren<QMenu*>()) {
        connect(menu, &QMenu::hovered, this, reveal);
    }
    connect(menuBar(), &QMenuBar::hovered, this, reveal);
}

// Surfaces show the arrow, whatever can be clicked the hand; text fields keep the text cursor.
void TForm1::applyCursors() {
    const QCursor surface = newCursor();
    const QCursor clickable = newCursor2();
    centralWidget()->setCursor(surface);
    for (QWidget* w : centralWidget()->findChildren<QWidget*>()) {
        if (isClickable(w)) {
            w->setCursor(clickable);
        }
    }
    control<QTextEdit>(QStringLiteral("RichEdit2"))->viewport()->setCursor(surface);
}

// ---- controls ----

QWidget* TForm1::control(const QString& name) const {
    return qobject_cast<QWidget*>(controls_.value(name));
}

// Every load asks for each field by its number: each name is looked up once.
QLineEdit* TForm1::edit(int n) const {
    if (n < 0 || n >= static_cast<int>(edits_.size())) {
        return control<QLineEdit>(QStringLiteral("Edit%1").arg(n));
    }
    QLineEdit*& field = edits_[static_cast<std::size_t>(n)];
    if (field == nullptr) {
        field = control<QLineEdit>(QStringLiteral("Edit%1").arg(n));
    }
    return field;
}

QComboBox* TForm1::combo(int n) const {
    return control<QComboBox>(QStringLiteral("ComboBox%1").arg(n));
}

QRadioButton* TForm1::radio(int n) const {
    return control<QRadioButton>(QStringLiteral("RadioButton%1").arg(n));
}

QCheckBox* TForm1::check(int n) const {
    return control<QCheckBox>(QStringLiteral("CheckBox%1").arg(n));
}

QPushButton* TForm1::button(int n) const {
    return control<QPushButton>(QStringLiteral("Button%1").arg(n));
}

QToolButton* TForm1::toolButton(int n) const {
    return control<QToolButton>(QStringLiteral("ToolButton%1").arg(n));
}

QLabel* TForm1::label(int n) const {
    return control<QLabel>(QStringLiteral("Label%1").arg(n));
}

QAction* TForm1::menuItem(const QString& name) const {
    return qobject_cast<QAction*>(controls_.value(name));
}

StatusLine* TForm1::statusBar(int n) const {
    return control<StatusLine>(QStringLiteral("StatusBar%1").arg(n));
}

QTabWidget* TForm1::pageControl() const {
    return control<QTabWidget>(QStringLiteral("PageControl1"));
}

QListWidget* TForm1::sectionList() const {
    return control<QListWidget>(QStringLiteral("ListBox1"));
}

// A menu stands for its own item in the menu that holds it.
void TForm1::setAvailable(QObject* commandControl, bool on) {
    if (auto* menu = qobject_cast<QMenu*>(commandControl)) {
        commandControl = menu->menuAction();
    }
    const bool enabled = on && !unattached_.contains(commandControl);
    if (auto* item = qobject_cast<QAction*>(commandControl)) {
        item->setEnabled(enabled);
    } else if (auto* widget = qobject_cast<QWidget*>(commandControl)) {
        widget->setEnabled(enabled);
    }
}

// ---- what the manual page asks of the window ----

void TForm1::setCommandAvailable(const QString& name, bool on) {
    setAvailable(named(name), on);
}

void TForm1::silently(const std::function<void()>& change) {
    const Silence silence(*this);
    change();
}

bool TForm1::manualTabShown() const {
    return pageControl()->currentIndex() == kManualTab;
}

void TForm1::showManualTab() {
    pageControl()->setCurrentIndex(kManualTab);
}

void TForm1::showHint(const QString& text) {
    statusBar(1)->setPanelText(0, text);
}

// ---- hints, idle texts, clock ----

bool TForm1::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        RevealHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// An empty hint keeps the panel; the lead character always follows what the panel shows, which
// is how the ten slot items tell themselves apart.
void TForm1::RevealHint(const QString& hint) {
    StatusLine* main = statusBar(1);
    if (!hint.isEmpty()) {
        main->setPanelText(0, hint);
    }
    const QString shown = main->panelText(0);
    hintLead_ = shown.isEmpty() ? QChar() : shown.front();
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    if (filterNumericKey(watched, e) || acceptsFileDrop(e)) {
        return true;
    }
    if (isIdleMove(watched, e)) {
        showIdleHint();
    }
    return QMainWindow::eventFilter(watched, e);
}

// Moves reach the client area and the tool bar also from the controls on them; only those over
// no control (or over a separator of the tool bar) are over the bare window.
bool TForm1::isIdleMove(QObject* watched, QEvent* e) const {
    if (e->type() != QEvent::MouseMove) {
        return false;
    }
    auto* surface = qobject_cast<QWidget*>(watched);
    const bool client = surface == centralWidget();
    if (!client && surface != control(QStringLiteral("ToolBar1"))) {
        return false;
    }
    QWidget* under = surface->childAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    return under == nullptr || (!client && qobject_cast<QAbstractButton*>(under) == nullptr);
}

void TForm1::showIdleHint() {
    statusBar(1)->setPanelText(0, button(2)->isEnabled() ? kIdleAfterLoad : kIdleBeforeLoad);
}

// The locale's short date and its short time with the seconds added: the long time format names
// the time zone and, in Korean, spells out hours, minutes and seconds, more than the panel holds.
void TForm1::Timer1Timer() {
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1Char('s'))) {
        const qsizetype minutes = timeFormat.lastIndexOf(QLatin1String("mm"));
        timeFormat.insert(minutes < 0 ? timeFormat.size() : minutes + 2, QLatin1String(":ss"));
    }
    const QDateTime now = QDateTime::currentDateTime();
    statusBar(1)->setPanelText(1, locale.toString(now.date(), QLocale::ShortFormat) +
                                      QLatin1Char(' ') + locale.toString(now.time(), timeFormat));
}

// ---- about, help, exit ----

void TForm1::A1Click() {
    dialogs_.message(Dialogs::Kind::Information,
                     QStringLiteral("보르담 에디터 2.00\n\r"
                                    "문제는 프로그램 배포처의 이슈 게시판에 알려 주세요"),
                     Dialogs::Buttons::Ok);
}

void TForm1::E1Click() {
    if (const auto help = findFileNoCase(programFolder_, kHelpFileName)) {
        dialogs_.showHelp(fromPath(*help));
        return;
    }
    showError(QStringLiteral("도움말 파일 VELKHELP.HLP 을 찾을 수 없습니다"));
}

void TForm1::X1Click() {
    close();
}

void TForm1::showError(const QString& text) {
    dialogs_.message(Dialogs::Kind::Error, text, Dialogs::Buttons::Ok);
}

// ---- closing ----

void TForm1::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

// The manual's edits first, then the save's; false keeps the window open. An Apply that writes
// nothing (an empty field, a refused limit, a file that cannot be opened) keeps it open too, so
// that pending edits are never lost behind an error box; so does a manual that could not be
// saved, with the edited text still in its box.
bool TForm1::FormCloseQuery() {
    if (!control(QStringLiteral("GroupBox9"))->isHidden() &&
        dialogs_.message(Dialogs::Kind::Confirmation,
                         QStringLiteral("매뉴얼 파일의 변경사항을 저장할까요?"),
                         Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes &&
        manualHooks_.finishEditing && !manualHooks_.finishEditing()) {
        return false;
    }
    if (applyPending()) {
        switch (dialogs_.message(Dialogs::Kind::Confirmation,
                                 QStringLiteral("변경사항을 저장한 후 프로그램을 끝냅니까?"),
                                 Dialogs::Buttons::YesNoCancel)) {
        case Dialogs::Answer::Yes:
            return Button1Click() == ApplyOutcome::Written;
        case Dialogs::Answer::No:
            return true;
        default:
            return false;
        }
    }
    return dialogs_.message(Dialogs::Kind::Confirmation, QStringLiteral("종료하시겠습니까?"),
                            Dialogs::Buttons::YesCancel) == Dialogs::Answer::Yes;
}

// The help viewer's index goes; the settings stay for the next start.
void TForm1::FormClose() {
    if (const auto index = findFileNoCase(programFolder_, kHelpIndexFileName)) {
        std::error_code ignored;
        std::filesystem::remove(*index, ignored);
    }
    try {
        writeSettingsFile();
    } catch (const FileOpenError& e) {
        showError(QString::fromStdString(e.what()));
    }
}

} // namespace velk::ui
