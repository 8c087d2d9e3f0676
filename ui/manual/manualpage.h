#pragma once
// The manual page of the main window: the section list and the styled view, stepping through
// the sections, the two exports, and the editing mode with its search, finish and cancel. The
// window builds the page's controls and hands its manual hooks and commands to this class.
#include "commands.h"
#include "controls.h"
#include "dialogs.h"
#include "manual.h"
#include "manualpagehost.h"
#include "progressgauge.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QTextEdit;

namespace velk::ui {

class ManualPage : public QObject {
    Q_OBJECT

public:
    ManualPage(ManualPageHost& window, const Controls& controls,
               const commands::Availability& commands, Dialogs& dialogs);

    // ---- operations the window's loads call ----
    bool loadManual(); // false: the file could not be read; the document keeps its text
    void showSection(int section);
    void showStageSection(int section); // every load of the save

    // ---- viewer and exports ----
    void showSelectedSection(); // ListBox1
    void previousSection();
    void nextSection();
    void exportText();  // the section shown, as TXT
    void exportRich();  // ... as RTF
    void hintSection(); // the mouse over the view names the section in the hint panel

    // ---- editing ----
    void startEditing();
    void searchForward();
    bool endEditing(bool finish);     // finish (Button3) or cancel (Button10); false: not saved
    bool editing() const;             // ManualEditMode
    const ManualDocument& document(); // ManualDocument, with the editing box's changes

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QListWidget* sectionList() const;
    QTextEdit* view() const;
    QPlainTextEdit* editBox() const;
    std::filesystem::path manualFile() const;
    QString sectionTitle(int section) const;

    void bindControls();
    void step(int by);
    using Writer = std::string (*)(std::span<const StyledLine>);
    void exportSection(const QString& extension, Writer write);
    void setExportsAvailable(bool on);
    void setEditingCommandsAvailable(bool on);
    void syncDocument();
    bool takeStorableBox(); // false: a character without code page 949 bytes, reported
    bool saveManual();
    void setDocument(ManualDocument document);
    ProgressGauge gauge() const;
    void showError(const QString& text);

    ManualPageHost& window_;
    const Controls& controls_;
    const commands::Availability& commands_;
    Dialogs& dialogs_;
    // What the view was drawn from: the document's version, the section and the style the
    // drawing started in. The same three give the same lines, so they are not rendered again.
    struct Drawn {
        std::uint64_t version = 0;
        int section = 0;
        std::optional<ManualStyle> startStyle;
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };

    ManualDocument document_;
    std::optional<ManualFileStamp> documentFile_; // the file document_ holds unchanged, if any
    std::uint64_t documentVersion_ = 0;           // counts the texts document_ has held
    std::optional<Drawn> drawn_;                  // none: the view shows nothing drawn yet
    std::optional<ManualStyle> insertionStyle_;   // the view's style, kept between sections
    std::vector<StyledLine> shownLines_;          // what the view shows
    int stageSection_ = -1;                       // the section the last load asked for
    int rowAtPress_ = -1;                         // the list's selection when a click began
    bool boxChanged_ = false;                     // the editing box's text differs from document_
};

} // namespace velk::ui
