// The window's frame: built from its layout and command tables, About and Help, and files
// handed to it. Every command runs in its controller.
#include "mainwindow.h"

#include "applycontroller.h"
#include "artwork.h"
#include "backupcontroller.h"
#include "barimage.h"
#include "closecontroller.h"
#include "compactstyle.h"
#include "diskquestion.h"
#include "editor.h"
#include "endingsbox.h"
#include "fonts.h"
#include "fsutil.h"
#include "givenfile.h"
#include "hintline.h"
#include "interrupted.h"
#include "itemspage.h"
#include "layout.h"
#include "manualpage.h"
#include "names.h"
#include "officerpage.h"
#include "opencontroller.h"
#include "restorecontroller.h"
#include "savefilescontroller.h"
#include "saveloader.h"
#include "sidewindows.h"
#include "statusline.h"
#include "textedge.h"
#include "windowstate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QLayout>
#include <QListWidget>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

namespace velk::ui {

namespace {

constexpr QSize kClientSize{554, 483};
constexpr int kManualTab = 2; // the manual page's index among the tabs

const QString kCaption = QStringLiteral("보르담 세이브 파일 에디터 2.00 by Tarno");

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
    hints_ = new HintLine(*this, controls_, session_);
    applyCursors();
    hints_->showIdleText();
    layout::AlignLabels(named_);
    open_->loadSettingsAtStart();
    FinishInterruptedReplacements(*editor_);
}

MainWindow::~MainWindow() = default;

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
        named_, commands::BuildCommands(
                    *this, client, named_, commandHandlers(),
                    [this](int slot) { open_->openSlot(slot); }, style));
    controls_ = Controls::Find(named_);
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
    close_ = std::make_unique<CloseController>(*editor_, *apply_, *open_);
    side_ = std::make_unique<SideWindows>(*this, *state_, *officerPage_, *apply_, *open_,
                                          [this](const QString& hint) { revealHint(hint); });
    new DiskQuestion(*editor_, *loader_, this);
    const auto edited = [this] { setEditsPending(true); };
    connect(itemsPage_, &ItemsPage::changed, this, edited);
    connect(officerPage_, &OfficerPage::changed, this, edited);
    connect(officerPage_, &OfficerPage::officerChosen, this,
            [this](int officer) { open_->selectOfficer(officer); });
    const auto refreshChanges = [this] { side_->refreshChanges(); };
    connect(state_, &WindowState::refreshed, this, refreshChanges);
    connect(state_, &WindowState::editedOutside, this, refreshChanges);
}

// Each command by its name in the command table.
commands::Handlers MainWindow::commandHandlers() {
    const std::pair<const char*, std::function<void()>> handlers[] = {
        {"O1", [this] { open_->open(); }},
        {"N2", [this] { backup_->basicBackup(); }},
        {"N3", [this] { backup_->fullBackup(); }},
        {"D1", [this] { side_->showChangeList(); }},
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
        {"F2", [this] { side_->openSearch(); }},
        {"Button8", [this] { side_->searchFor(true); }},
        {"Button9", [this] { side_->searchFor(false); }},
        {"E2", [this] { manualPage_->startEditing(); }},
        {"XTT1", [this] { manualPage_->exportText(); }},
        {"N7", [this] { manualPage_->exportRich(); }},
        {"N9", [this] { manualPage_->previousSection(); }},
        {"N8", [this] { manualPage_->nextSection(); }},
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
    controls_.manualView->viewport()->setCursor(surface);
}

// ---- what the window shows ----

void MainWindow::setEditsPending(bool pending) {
    state_->setEditsPending(pending);
}

int MainWindow::meterValue() const {
    return itemsPage_->meterValue();
}

QChar MainWindow::hintLead() const {
    return hints_->lead();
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

OfficerSearchDialog* MainWindow::searchDialog() {
    return &side_->searchDialog();
}

void MainWindow::revealHint(const QString& hint) {
    hints_->reveal(hint);
}

void MainWindow::apply() {
    apply_->apply();
}

void MainWindow::showClock() {
    hints_->showClock();
}

bool MainWindow::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        revealHint(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// ---- files from outside ----

void MainWindow::openGivenFile(const std::filesystem::path& path) {
    open_->openGivenFile(path);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    return acceptsFileDrop(e) || QMainWindow::eventFilter(watched, e);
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
    return controls_.pages->currentIndex() == kManualTab;
}

void MainWindow::showManualTab() {
    controls_.pages->setCurrentIndex(kManualTab);
}

void MainWindow::showHint(const QString& text) {
    controls_.hints->setPanelText(0, text);
}

// ---- about, help, closing ----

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

void MainWindow::closeEvent(QCloseEvent* e) {
    if (!close_->mayClose()) {
        e->ignore();
        return;
    }
    close_->finishClosing();
    e->accept();
}

} // namespace velk::ui
