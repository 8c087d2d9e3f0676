// The manual page's viewer: the list and the view, stepping, the exports and the status text.
#include "manualpage.h"

#include "errors.h"
#include "filewriter.h"
#include "fsutil.h"
#include "manualview.h"
#include "names.h"
#include "progressgauge.h"
#include "textedge.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

namespace velk::ui {

namespace {

constexpr int kLastSection = kManualSectionCount - 1;

} // namespace

ManualPage::ManualPage(ManualPageHost& window, const Controls& controls,
                       const commands::Availability& commands, Dialogs& dialogs)
    : window_(window), controls_(controls), commands_(commands), dialogs_(dialogs) {
    bindControls();
}

void ManualPage::bindControls() {
    QListWidget* list = sectionList();
    connect(list, &QListWidget::currentRowChanged, this, [this] {
        if (!window_.silenced()) {
            showSelectedSection();
        }
    });
    // A click on the section already selected shows it again; one that moves the selection
    // has shown it already.
    connect(list, &QListWidget::itemClicked, this, [this, list] {
        if (list->currentRow() == rowAtPress_) {
            showSelectedSection();
        }
    });
    list->viewport()->installEventFilter(this);
    view()->viewport()->setMouseTracking(true);
    view()->viewport()->installEventFilter(this);
    connect(editBox(), &QPlainTextEdit::textChanged, this, [this] { boxChanged_ = true; });
    connect(controls_.manualSearch, &QPushButton::clicked, this, &ManualPage::searchForward);
    connect(controls_.manualFinish, &QPushButton::clicked, this, [this] { endEditing(true); });
    connect(controls_.manualCancel, &QPushButton::clicked, this, [this] { endEditing(false); });
}

bool ManualPage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == sectionList()->viewport() && e->type() == QEvent::MouseButtonPress) {
        rowAtPress_ = sectionList()->currentRow();
    } else if (watched == view()->viewport() && e->type() == QEvent::MouseMove) {
        hintSection();
    }
    return QObject::eventFilter(watched, e);
}

QListWidget* ManualPage::sectionList() const {
    return controls_.sections;
}

QTextEdit* ManualPage::view() const {
    return controls_.manualView;
}

QPlainTextEdit* ManualPage::editBox() const {
    return controls_.manualEditBox;
}

std::filesystem::path ManualPage::manualFile() const {
    return pathNoCase(window_.programFolder(), kManualFileName);
}

QString ManualPage::sectionTitle(int section) const {
    const QListWidgetItem* item = sectionList()->item(section);
    return item != nullptr ? item->text() : QString();
}

ProgressGauge ManualPage::gauge() const {
    return ProgressGauge(controls_.gaugeHolder, controls_.gauge);
}

void ManualPage::showError(const QString& text) {
    dialogs_.message(Dialogs::Kind::Error, text, Dialogs::Buttons::Ok);
}

// ---- the document and the view ----

// A file that has not changed since the document was read from it is not read again. Its stamp
// is taken before the read, so that a change during the read makes the next load read it anew.
bool ManualPage::loadManual() {
    // The file under the name in capitals, as it usually is, answers the look at its stamp; only
    // when nothing is under that name are the folder's other spellings asked for.
    std::filesystem::path file = window_.programFolder() / kManualFileName;
    ManualFileLook look = LookAtManual(file);
    if (!look.found) {
        file = manualFile();
        look = LookAtManual(file);
    }
    std::optional<ManualFileStamp>& stamp = look.settled;
    if (stamp && stamp == documentFile_) {
        return true;
    }
    ProgressGauge shown = gauge();
    try {
        setDocument(velk::LoadManual(file, shown.progress()));
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return false;
    }
    documentFile_ = std::move(stamp);
    // The caret stands at the start: outside the editing mode the box is empty, and entering
    // it fills the box and puts the caret there.
    return true;
}

void ManualPage::setDocument(ManualDocument document) {
    document_ = std::move(document);
    documentFile_.reset();
    ++documentVersion_;
}

// Every load shows the stage's section. When nothing it draws from has changed the view is only
// brought back to its top; a section drawn again into the lines the view already shows (the file
// read again, another section of the same text) is not drawn again either.
void ManualPage::showSection(int section) {
    const ManualDocument& text = document();
    const Drawn wanted{documentVersion_, section, insertionStyle_};
    if (drawn_ != wanted) {
        const ManualSectionBody body = text.FindManualSection(section);
        std::vector<StyledLine> lines =
            RenderManualLines(text, body.first, body.last, insertionStyle_);
        drawn_ = wanted;
        if (lines != shownLines_) {
            shownLines_ = std::move(lines);
            DrawManualLines(view(), shownLines_);
            return;
        }
    }
    ShowManualTop(view());
}

// A load selects the stage's section; a stage past the last section leaves the list without a
// selection, and then there is no section to export.
void ManualPage::showStageSection(int section) {
    stageSection_ = section;
    showSection(section);
    if (sectionList()->currentRow() < 0) {
        setExportsAvailable(false);
    }
}

void ManualPage::setExportsAvailable(bool on) {
    commands_.set({commands::Command::ExportManualText, commands::Command::ExportManualRich}, on);
}

// ---- the list and stepping ----

void ManualPage::showSelectedSection() {
    const int section = sectionList()->currentRow();
    window_.applySectionBounds(section);
    setExportsAvailable(section >= 0);
    showSection(section);
}

void ManualPage::previousSection() {
    step(-1);
}

void ManualPage::nextSection() {
    step(+1);
}

// From a stage past the last section, previous goes to the last section.
void ManualPage::step(int by) {
    if (!window_.manualTabShown()) {
        window_.showManualTab();
        return;
    }
    const int row = sectionList()->currentRow();
    const int target = row >= 0 ? row + by : std::min(stageSection_ + by, kLastSection);
    if (target < 0 || target > kLastSection) {
        return;
    }
    window_.silently([&] { sectionList()->setCurrentRow(target); });
    showSelectedSection();
}

// ---- exports ----

void ManualPage::exportText() {
    exportSection(QStringLiteral(".TXT"), ManualPlainText);
}

void ManualPage::exportRich() {
    exportSection(QStringLiteral(".RTF"), ManualRichText);
}

// The selected section as the document has it now, into a file named for the section in the
// program folder; an existing file of that name is replaced.
void ManualPage::exportSection(const QString& extension, Writer write) {
    const int section = sectionList()->currentRow();
    if (section < 0) {
        return;
    }
    showSection(section);
    const QString name = sectionTitle(section) + extension;
    const std::filesystem::path file = pathNoCase(window_.programFolder(), toStd(name));
    try {
        WriteWholeFile(file, write(shownLines_));
    } catch (const FileOpenError& e) {
        showError(fromStd(e.what()));
        return;
    }
    dialogs_.message(Dialogs::Kind::Information, name + QStringLiteral(" 로 저장되었습니다"),
                     Dialogs::Buttons::Ok);
    if (dialogs_.message(Dialogs::Kind::Confirmation, QStringLiteral("저장된 파일을 볼까요?"),
                         Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes) {
        dialogs_.openDocument(fromPath(file));
    }
}

void ManualPage::hintSection() {
    const int section = sectionList()->currentRow();
    if (section >= 0) {
        window_.showHint(sectionTitle(section) + QStringLiteral("의 매뉴얼입니다"));
    }
}

} // namespace velk::ui
