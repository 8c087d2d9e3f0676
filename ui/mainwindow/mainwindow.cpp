// The window's frame: built from its layout and command tables; start-up, hints and idle texts,
// the clock, About and Help, the officer search and the change list, and the questions and steps
// of closing. Every command runs in its controller.
#include "mainwindow.h"

#include "applycontroller.h"
#include "artwork.h"
#include "backupcontroller.h"
#include "barimage.h"
#include "changeswindow.h"
#include "compactstyle.h"
#include "diskquestion.h"
#include "editor.h"
#include "endingsbox.h"
#include "errors.h"
#include "fonts.h"
#include "fsutil.h"
#include "givenfile.h"
#include "idlehints.h"
#include "itemspage.h"
#include "layout.h"
#include "manualpage.h"
#include "names.h"
#include "officerpage.h"
#include "officersearchdialog.h"
#include "opencontroller.h"
#include "restorecontroller.h"
#include "savefilescontroller.h"
#include "saveloader.h"
#include "statusline.h"
#include "textedge.h"
#include "windowstate.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDropEvent>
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

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs) {
    buildWindow();
    manualPage_ = std::make_unique<ManualPage>(static_cast<ManualPageHost&>(*this), dialogs_);
    buildControllers();
    installHintHandler();
    applyCursors();
    controls_.hints->setPanelText(0, kIdleBeforeLoad);
    layout::AlignLabels(named_);
    open_->loadSettingsAtStart();
}

MainWindow::~MainWindow() = default;

// ---- building ----

void MainWindow::buildWindow() {
    setObjectName(QStringLiteral("TForm1"));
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
        named_.insert(line->objectName(), line);
    }
    auto* style = new CompactStyle;
    style->setParent(this);
    layout::BuildControls(client, layout::FrameRows(), named_, style);
    buildPages(client, style);
    commands_ = std::make_unique<commands::Availability>(
        named_, commands::BuildCommands(*this, client, named_, commandHandlers(),
                                        [this](int slot) { open_->openSlot(slot); }));
    controls_ = Controls::Find(named_);

    auto* timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    connect(timer1, &QTimer::timeout, this, &MainWindow::showClock);
    timer1->start(kClockInterval);

    for (QWidget* surface : {client, controls_.toolBar}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
    acceptFileDrops();
}

// The pages in tab order; the endings box shares the officer page's change handler.
void MainWindow::buildPages(QWidget* client, QStyle* style) {
    itemsPage_ = new ItemsPage(client, named_, style, this);
    endingsBox_ = new EndingsBox(client, named_, style, this);
    officerPage_ = new OfficerPage(client, named_, style, dialogs_, this);
    layout::BuildControls(client, layout::ManualPageRows(), named_, style);
    connect(endingsBox_, &EndingsBox::changed, officerPage_, &OfficerPage::sharedChange);
}

// An edit on any page is an edit to apply; the change list follows what Apply would write.
void MainWindow::buildControllers() {
    state_ = new WindowState(session_, controls_, *commands_, *officerPage_, *endingsBox_, this);
    editor_ =
        std::make_unique<Editor>(Editor{session_, dialogs_, controls_, *commands_, *state_,
                                        *itemsPage_, *endingsBox_, *officerPage_, *manualPage_});
    loader_ = std::make_unique<SaveLoader>(*editor_);
    apply_ = std::make_unique<ApplyController>(*editor_, *loader_);
    restore_ = std::make_unique<RestoreController>(*editor_, *loader_);
    open_ = std::make_unique<OpenController>(*editor_, *loader_, *apply_);
    backup_ = std::make_unique<BackupController>(*editor_);
    saveFiles_ = std::make_unique<SaveFilesController>(*editor_, *this);
    diskQuestion_ = new DiskQuestion(*editor_, *loader_, this);
    const auto edited = [this] { setEditsPending(true); };
    connect(itemsPage_, &ItemsPage::changed, this, edited);
    connect(officerPage_, &OfficerPage::changed, this, edited);
    connect(officerPage_, &OfficerPage::officerChosen, this,
            [this](int officer) { open_->selectOfficer(officer); });
    connect(state_, &WindowState::refreshed, this, &MainWindow::refreshChanges);
    connect(state_, &WindowState::editedOutside, this, &MainWindow::refreshChanges);
}

// Each command by its name in the command table.
commands::Handlers MainWindow::commandHandlers() {
    using Handler = std::function<void()>;
    const std::pair<const char*, Handler> handlers[] = {
        {"O1", [this] { open_->open(); }},
        {"N2", [this] { backup_->basicBackup(); }},
        {"N3", [this] { backup_->fullBackup(); }},
        {"D1", [this] { showChangeList(); }},
        {"U1", [this] { restore_->undoLastApply(); }},
        {"M1", [this] { saveFiles_->compare(); }},
        {"T1", [this] { saveFiles_->exportCsv(); }},
        {"R1", [this] { restore_->restoreBackup(); }},
        {"X1", [this] { close(); }},
        {"ToolButton2", [this] { apply_->reload(); }},
        {"ToolButton4", [this] { apply(); }},
        {"Button2", [this] { apply_->cancelEdits(); }},
        {"N4", [this] { open_->stepOfficer(-1); }},
        {"N5", [this] { open_->stepOfficer(+1); }},
        {"F2", [this] { openSearch(); }},
        {"Button8", [this] { searchFor(true); }},
        {"Button9", [this] { searchFor(false); }},
        {"E2", [this] { manualPage_->E2Click(); }},
        {"XTT1", [this] { manualPage_->XTT1Click(); }},
        {"N7", [this] { manualPage_->N7Click(); }},
        {"N9", [this] { manualPage_->N9Click(); }},
        {"N8", [this] { manualPage_->N8Click(); }},
        {"E1", [this] { showGuide(); }},
        {"A1", [this] { showAbout(); }},
    };
    commands::Handlers byName;
    for (const auto& [name, handler] : handlers) {
        byName.insert(QString::fromLatin1(name), handler);
    }
    return byName;
}

// Fields take dropped text of their own; a dropped file goes to the window, which opens it.
void MainWindow::acceptFileDrops() {
    setAcceptDrops(true);
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->acceptDrops()) {
            w->installEventFilter(this);
        }
    }
}

// Widgets send their hints as status tips (see event()); highlighted menu items report here.
void MainWindow::installHintHandler() {
    const auto reveal = [this](QAction* item) { revealHint(item->statusTip()); };
    for (QMenu* menu : findChildren<QMenu*>()) {
        connect(menu, &QMenu::hovered, this, reveal);
    }
    connect(menuBar(), &QMenuBar::hovered, this, reveal);
}

// Surfaces show the arrow, whatever can be clicked the hand; text fields keep the text cursor.
void MainWindow::applyCursors() {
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

QWidget* MainWindow::control(const QString& name) const {
    return qobject_cast<QWidget*>(named_.value(name));
}

int MainWindow::meterValue() const {
    return itemsPage_->meterValue();
}

QLineEdit* MainWindow::edit(int n) const {
    return control<QLineEdit>(QStringLiteral("Edit%1").arg(n));
}

QComboBox* MainWindow::combo(int n) const {
    return control<QComboBox>(QStringLiteral("ComboBox%1").arg(n));
}

QRadioButton* MainWindow::radio(int n) const {
    return control<QRadioButton>(QStringLiteral("RadioButton%1").arg(n));
}

QCheckBox* MainWindow::check(int n) const {
    return control<QCheckBox>(QStringLiteral("CheckBox%1").arg(n));
}

QPushButton* MainWindow::button(int n) const {
    return control<QPushButton>(QStringLiteral("Button%1").arg(n));
}

QToolButton* MainWindow::toolButton(int n) const {
    return control<QToolButton>(QStringLiteral("ToolButton%1").arg(n));
}

QLabel* MainWindow::label(int n) const {
    return control<QLabel>(QStringLiteral("Label%1").arg(n));
}

QAction* MainWindow::menuItem(const QString& name) const {
    return qobject_cast<QAction*>(named_.value(name));
}

StatusLine* MainWindow::statusBar(int n) const {
    return control<StatusLine>(QStringLiteral("StatusBar%1").arg(n));
}

QTabWidget* MainWindow::pageControl() const {
    return control<QTabWidget>(QStringLiteral("PageControl1"));
}

QListWidget* MainWindow::sectionList() const {
    return control<QListWidget>(QStringLiteral("ListBox1"));
}

// ---- what the window shows ----

void MainWindow::setEditsPending(bool pending) {
    state_->setEditsPending(pending);
}

const SettingsLines& MainWindow::settingsLines() const {
    return open_->settingsLines();
}

QString MainWindow::currentSavePath() const {
    return fromPath(session_.shown().savePath);
}

WritePlan MainWindow::writePlan() const {
    return apply_->writePlan();
}

// ---- files from outside ----

void MainWindow::apply() {
    apply_->apply();
}

void MainWindow::openGivenFile(const std::filesystem::path& path) {
    open_->openGivenFile(path);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    acceptsFileDrop(e);
}

void MainWindow::dropEvent(QDropEvent* e) {
    acceptsFileDrop(e);
}

// A drag that carries one file is the window's, also over a field that would take it as text.
// The drop is opened once the drop has ended, so that the program the file came from is not
// kept waiting behind the open's questions.
bool MainWindow::acceptsFileDrop(QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return false;
    }
    auto* drop = static_cast<QDropEvent*>(e);
    const std::optional<std::filesystem::path> file = DroppedFile(drop->mimeData());
    if (!file || !controls_.open->isEnabled()) {
        return false;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        QTimer::singleShot(0, this, [this, path = *file] { openGivenFile(path); });
    }
    return true;
}

// ---- the change list and the officer search ----

void MainWindow::showChangeList() {
    if (changesWindow_ == nullptr) {
        changesWindow_ = new ChangesWindow(this);
    }
    changesWindow_->reveal();
    refreshChanges();
}

void MainWindow::refreshChanges() {
    if (changesWindow_ == nullptr || changesWindow_->isHidden()) {
        return;
    }
    changesWindow_->showChanges(ChangeRowsOf(writePlan(), session_.shown().savePath));
}

// Built hidden when it is first wanted rather than with the window, since most sessions never
// open it and building it is a noticeable part of start-up; kept for as long as the window lives.
OfficerSearchDialog* MainWindow::searchDialog() {
    if (searchDialog_ == nullptr) {
        SearchLists lists;
        lists.roster = officerPage_->roster();
        lists.swapTargets = officerPage_->swapTargets();
        lists.chooseOfficer = [this](int officer) { chooseOfficerFromSearch(officer); };
        lists.chooseSwapTarget = [this](int target) { officerPage_->chooseSwapTarget(target); };
        lists.revealHint = [this](const QString& hint) { revealHint(hint); };
        searchDialog_ = new OfficerSearchDialog(this, std::move(lists));
    }
    return searchDialog_;
}

void MainWindow::openSearch() {
    searchDialog()->reveal();
}

void MainWindow::searchFor(bool officers) {
    searchDialog()->selectMode(officers ? OfficerSearchDialog::Mode::Officer
                                        : OfficerSearchDialog::Mode::SwapTarget);
    searchDialog_->reveal();
    searchDialog_->focusName();
}

// The found officer is selected and the officer change runs, with its question about edits.
void MainWindow::chooseOfficerFromSearch(int officer) {
    officerPage_->selectOfficer(officer);
    open_->selectOfficer(officer);
}

// ---- what the manual page asks of the window ----

void MainWindow::setCommandAvailable(const QString& name, bool on) {
    commands_->set(name, on);
}

void MainWindow::applySectionBounds(int section) {
    loader_->applySectionBounds(section);
}

bool MainWindow::silenced() const {
    return state_->silenced();
}

void MainWindow::silently(const std::function<void()>& change) {
    state_->silently(change);
}

bool MainWindow::manualTabShown() const {
    return pageControl()->currentIndex() == kManualTab;
}

void MainWindow::showManualTab() {
    pageControl()->setCurrentIndex(kManualTab);
}

void MainWindow::showHint(const QString& text) {
    controls_.hints->setPanelText(0, text);
}

// ---- hints, idle texts, clock ----

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        revealHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// An empty hint keeps the panel; the lead character always follows what the panel shows, which
// is how the ten slot items tell themselves apart.
void MainWindow::revealHint(const QString& hint) {
    StatusLine* main = controls_.hints;
    if (!hint.isEmpty()) {
        main->setPanelText(0, hint);
    }
    const QString shown = main->panelText(0);
    hintLead_ = shown.isEmpty() ? QChar() : shown.front();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    if (acceptsFileDrop(e)) {
        return true;
    }
    if (isIdleMove(watched, e)) {
        showIdleHint();
    }
    return QMainWindow::eventFilter(watched, e);
}

// Moves reach the client area and the tool bar also from the controls on them; only those over
// no control (or over a separator of the tool bar) are over the bare window.
bool MainWindow::isIdleMove(QObject* watched, QEvent* e) const {
    if (e->type() != QEvent::MouseMove) {
        return false;
    }
    auto* surface = qobject_cast<QWidget*>(watched);
    const bool client = surface == centralWidget();
    if (!client && surface != controls_.toolBar) {
        return false;
    }
    QWidget* under = surface->childAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    return under == nullptr || (!client && qobject_cast<QAbstractButton*>(under) == nullptr);
}

void MainWindow::showIdleHint() {
    controls_.hints->setPanelText(0, session_.loaded() ? kIdleAfterLoad : kIdleBeforeLoad);
}

// The locale's short date and its short time with the seconds added: the long time format names
// the time zone and, in Korean, spells out hours, minutes and seconds, more than the panel holds.
void MainWindow::showClock() {
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1Char('s'))) {
        const qsizetype minutes = timeFormat.lastIndexOf(QLatin1String("mm"));
        timeFormat.insert(minutes < 0 ? timeFormat.size() : minutes + 2, QLatin1String(":ss"));
    }
    const QDateTime now = QDateTime::currentDateTime();
    controls_.hints->setPanelText(1, locale.toString(now.date(), QLocale::ShortFormat) +
                                         QLatin1Char(' ') +
                                         locale.toString(now.time(), timeFormat));
}

// ---- about, help, exit ----

void MainWindow::showAbout() {
    dialogs_.message(Dialogs::Kind::Information,
                     QStringLiteral("보르담 에디터 2.00\n\r"
                                    "문제는 프로그램 배포처의 이슈 게시판에 알려 주세요"),
                     Dialogs::Buttons::Ok);
}

void MainWindow::showGuide() {
    if (const auto help = findFileNoCase(programFolder(), kHelpFileName)) {
        dialogs_.showHelp(fromPath(*help));
        return;
    }
    editor_->showError(QStringLiteral("도움말 파일 VELKHELP.HLP 을 찾을 수 없습니다"));
}

// ---- closing ----

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!mayClose()) {
        e->ignore();
        return;
    }
    finishClosing();
    e->accept();
}

// The manual's edits first, then the save's; false keeps the window open. An Apply that writes
// nothing (an empty field, a refused limit, a file that cannot be opened) keeps it open too, so
// that pending edits are never lost behind an error box; so does a manual that could not be
// saved, with the edited text still in its box.
bool MainWindow::mayClose() {
    if (!controls_.manualEditor->isHidden() &&
        dialogs_.message(Dialogs::Kind::Confirmation,
                         QStringLiteral("매뉴얼 파일의 변경사항을 저장할까요?"),
                         Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes &&
        !manualPage_->Button3Click(true)) {
        return false;
    }
    if (session_.editsPending()) {
        switch (dialogs_.message(Dialogs::Kind::Confirmation,
                                 QStringLiteral("변경사항을 저장한 후 프로그램을 끝냅니까?"),
                                 Dialogs::Buttons::YesNoCancel)) {
        case Dialogs::Answer::Yes:
            return apply_->apply() == ApplyController::Outcome::Written;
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
void MainWindow::finishClosing() {
    if (const auto index = findFileNoCase(programFolder(), kHelpIndexFileName)) {
        std::error_code ignored;
        std::filesystem::remove(*index, ignored);
    }
    try {
        open_->writeSettingsFile();
    } catch (const FileOpenError& e) {
        editor_->showError(QString::fromStdString(e.what()));
    }
}

} // namespace velk::ui
