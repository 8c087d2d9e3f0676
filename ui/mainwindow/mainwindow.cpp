// The window's frame: built from its layout and command tables, About and Help, and files
// handed to it. Every command runs in its controller.
#include "mainwindow.h"

#include "applycontroller.h"
#include "artwork.h"
#include "backupcontroller.h"
#include "closecontroller.h"
#include "compactstyle.h"
#include "cursors.h"
#include "diskquestion.h"
#include "editor.h"
#include "endingsbox.h"
#include "filedrops.h"
#include "fonts.h"
#include "fsutil.h"
#include "hintline.h"
#include "interrupted.h"
#include "itemspage.h"
#include "layout.h"
#include "layout_names.h"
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

#include <QCloseEvent>
#include <QLayout>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTextEdit>

namespace velk::ui {

namespace {

// The client area has one fixed size; together with SetFixedSize in buildWindow, this keeps the
// window from being resized.
constexpr QSize kClientSize{554, 483};
constexpr int kManualTab = 2; // the manual page's index among the tabs

const QString kCaption = QStringLiteral("보르담 세이브 파일 에디터 2.00 by Tarno");

} // namespace

// Construction order matters. Pages and commands come first, then the manual page and the
// controllers that refer to them, then hints and cursors over the finished controls. Settings are
// loaded only once the open controller exists.
MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs) {
    buildWindow();
    // The ManualPage needs controls_ and *commands_, which buildWindow fills in. It must come
    // before buildControllers, because Editor keeps a reference to it.
    manualPage_ = std::make_unique<ManualPage>(static_cast<ManualPageHost&>(*this), controls_,
                                               *commands_, dialogs_);
    // This dereferences the page pointers and manualPage_, so it cannot run earlier.
    buildControllers();
    // The HintLine needs the session and the found controls. showIdleText then puts the first text
    // into the hint panel.
    hints_ = new HintLine(*this, controls_, session_);
    // Cursors are set only after every page, including the manual view, has been built.
    ApplyCursors(*centralWidget(), *controls_.manualView);
    hints_->showIdleText();
    // The label columns are aligned over the whole name map, so this waits until all rows have
    // been built.
    layout::AlignLabels(built_);
    open_->loadSettingsAtStart();
    // This runs last, once every page and controller the editor refers to exists.
    FinishInterruptedReplacements(*editor_);
}

// The destructor is defined here, where the owned types are complete, so that each unique_ptr can
// delete its member.
MainWindow::~MainWindow() = default;

// The steps run in order: the status lines, the frame rows, the pages, then the commands. The
// commands and Controls::Find look up controls that the earlier steps placed in built_.
void MainWindow::buildWindow() {
    setObjectName(QString::fromLatin1(layout::name::kMainWindow));
    setWindowTitle(kCaption);
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(sansSerifFont(11));

    auto* client = new QWidget(this);
    client->setFixedSize(kClientSize);
    setCentralWidget(client);
    // The main window's own layout fixes the window to its contents, meaning the fixed client plus
    // the menu and tool bars.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    layout::BuildStatusLines(client, built_);
    auto* style = new CompactStyle;
    // One CompactStyle is shared by every built control and is parented to the window, so it lives
    // as long as the window.
    style->setParent(this);
    layout::BuildControls(client, layout::FrameRows(), built_, style);
    buildPages(client, style);
    // open_ does not exist yet at this point. The slot lambda, like the handlers, reads it only
    // when it runs, so it relies on buildControllers having finished by then.
    commands_ = std::make_unique<commands::Availability>(commands::BuildCommands(
        *this, client, built_, commandHandlers(), [this](int slot) { open_->openSlot(slot); },
        style));
    // This takes *commands_, so it must come after the commands are built.
    controls_ = Controls::Find(built_, *commands_);
    // A dropped file takes the same path as a file named on the command line.
    new FileDrops(*this, *controls_.open, [this](const auto& path) { openGivenFile(path); });
}

// The pages in tab order; the endings box shares the officer page's change handler.
void MainWindow::buildPages(QWidget* client, QStyle* style) {
    itemsPage_ = new ItemsPage(client, built_, style, this);
    endingsBox_ = new EndingsBox(client, built_, style, this);
    officerPage_ = new OfficerPage(client, built_, style, dialogs_, this);
    // This only builds the manual page's rows into built_; the ManualPage object that drives them
    // is created later, in the constructor.
    layout::BuildControls(client, layout::ManualPageRows(), built_, style);
    connect(endingsBox_, &EndingsBox::changed, officerPage_, &OfficerPage::sharedChange);
}

// An edit on any page is an edit to apply; the change list follows what Apply would write.
void MainWindow::buildControllers() {
    // WindowState comes first, because the Editor holds a reference to it.
    state_ = new WindowState(session_, controls_, *commands_, *officerPage_, *endingsBox_, this);
    editor_ =
        std::make_unique<Editor>(Editor{session_, dialogs_, controls_, *commands_, *state_,
                                        *itemsPage_, *endingsBox_, *officerPage_, *manualPage_});
    // The controllers are built in dependency order. The loader comes before apply, restore and
    // open; apply comes before open; and open comes before close and the side windows.
    loader_ = std::make_unique<SaveLoader>(*editor_);
    apply_ = std::make_unique<ApplyController>(*editor_, *loader_);
    restore_ = std::make_unique<RestoreController>(*editor_, *loader_);
    open_ = std::make_unique<OpenController>(*editor_, *loader_, *apply_);
    backup_ = std::make_unique<BackupController>(*editor_);
    saveFiles_ = std::make_unique<SaveFilesController>(*editor_, *this);
    close_ = std::make_unique<CloseController>(*editor_, *apply_, *open_);
    // Hints from the search dialog go to the same hint panel as status tips do.
    side_ = std::make_unique<SideWindows>(*this, *state_, *officerPage_, *apply_, *open_,
                                          [this](const QString& hint) { revealHint(hint); });
    // No pointer to it is kept; the window is its parent.
    new DiskQuestion(*editor_, *loader_, this);
    // Edits on the items page or the officer page mark edits as pending. Endings edits reach the
    // officer page through sharedChange.
    const auto edited = [this] { setEditsPending(true); };
    connect(itemsPage_, &ItemsPage::changed, this, edited);
    connect(officerPage_, &OfficerPage::changed, this, edited);
    connect(officerPage_, &OfficerPage::officerChosen, this,
            [this](int officer) { open_->selectOfficer(officer); });
    // Both a screen refresh and an outside edit can change what Apply would write, so both refresh
    // the change list. refreshChanges merges the calls made in one turn of events.
    const auto refreshChanges = [this] { side_->refreshChanges(); };
    connect(state_, &WindowState::refreshed, this, refreshChanges);
    connect(state_, &WindowState::editedOutside, this, refreshChanges);
}

// What each command of the command table runs.
commands::Handlers MainWindow::commandHandlers() {
    using enum commands::Command;
    // Exit goes through close(), so it asks the same closing questions as the title bar's close
    // button.
    return {
        {Open, [this] { open_->open(); }},
        {BasicBackup, [this] { backup_->basicBackup(); }},
        {FullBackup, [this] { backup_->fullBackup(); }},
        {ShowChanges, [this] { side_->showChangeList(); }},
        {UndoApply, [this] { restore_->undoLastApply(); }},
        {Compare, [this] { saveFiles_->compare(); }},
        {ExportSave, [this] { saveFiles_->exportCsv(); }},
        {RestoreBackup, [this] { restore_->restoreBackup(); }},
        {Exit, [this] { close(); }},
        {Reload, [this] { apply_->reload(); }},
        {Apply, [this] { apply(); }},
        {CancelEdits, [this] { apply_->cancelEdits(); }},
        {PreviousOfficer, [this] { open_->stepOfficer(-1); }},
        {NextOfficer, [this] { open_->stepOfficer(+1); }},
        {FindOfficer, [this] { side_->openSearch(); }},
        {SearchOfficer, [this] { side_->searchFor(true); }},
        {SearchSwapTarget, [this] { side_->searchFor(false); }},
        {EditManual, [this] { manualPage_->startEditing(); }},
        {ExportManualText, [this] { manualPage_->exportText(); }},
        {ExportManualRich, [this] { manualPage_->exportRich(); }},
        {PreviousSection, [this] { manualPage_->previousSection(); }},
        {NextSection, [this] { manualPage_->nextSection(); }},
        {Help, [this] { showGuide(); }},
        {About, [this] { showAbout(); }},
    };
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
    // This is the path of the save as the window shows it, turned into a QString.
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
    // Accepting the status tip stops QMainWindow from showing it in its own status bar; the tip
    // goes to the hint panel instead.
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

// ---- what the manual page asks of the window ----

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
    // Panel 0 of the hints line is the panel that the idle texts and RevealHint write.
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
    // The help file is looked up in the program folder regardless of the case of its name. If it
    // is not found, an error box is shown and no viewer opens.
    if (const auto help = findFileNoCase(programFolder(), kHelpFileName)) {
        dialogs_.showHelp(fromPath(*help));
        return;
    }
    editor_->showError(QStringLiteral("도움말 파일 VELKHELP.HLP 을 찾을 수 없습니다"));
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // Ignoring the event keeps the window open. finishClosing runs only once every closing
    // question has allowed the close.
    if (!close_->mayClose()) {
        e->ignore();
        return;
    }
    close_->finishClosing();
    e->accept();
}

} // namespace velk::ui
