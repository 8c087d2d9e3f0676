#pragma once
// The main window TForm1: every command of the editor is one of its handlers. The window owns the
// editor's state in its controls; the handlers call the core's named operations for every byte.
#include "dialogs.h"
#include "manualpagehost.h"
#include "settings.h"
#include "shownsave.h"

#include <QChar>
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace velk {
struct OfficerFields;
struct ApplyInputs;
struct NewContent;
enum class ReplacingCommand;
struct WritePlan;
class FileOpenError;
} // namespace velk

namespace velk::ui {

class StatusLine;
class BarImage;
class ChangesWindow;
class CompareWindow;
struct ChangeRows;
class DiskWatch;
class ManualPage;
class TForm3;

class TForm1 : public QMainWindow, private ManualPageHost {
    Q_OBJECT

public:
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- controls, found by their names ----
    QWidget* control(const QString& name) const override;
    template <class T> T* control(const QString& name) const {
        return qobject_cast<T*>(control(name));
    }
    QLineEdit* edit(int n) const;                 // EditN
    QComboBox* combo(int n) const;                // ComboBoxN
    QRadioButton* radio(int n) const;             // RadioButtonN
    QCheckBox* check(int n) const;                // CheckBoxN
    QPushButton* button(int n) const;             // ButtonN
    QToolButton* toolButton(int n) const;         // ToolButtonN
    QLabel* label(int n) const;                   // LabelN
    QAction* menuItem(const QString& name) const; // O1, N11, X1, F2 ...
    StatusLine* statusBar(int n) const;           // StatusBar1 (main), StatusBar2 (save)
    QTabWidget* pageControl() const;              // PageControl1
    QListWidget* sectionList() const;             // ListBox1

    ManualHooks& manualHooks() override { return manualHooks_; }
    ManualPage& manualPage() { return *manualPage_; } // the manual page's handlers

    // Refused: an empty field, or No to the limit question. Failed: a file could not be opened
    // or a text converted; the command that ran Apply stops there.
    enum class ApplyOutcome { Written, Refused, Failed };

    // ---- editor state ----
    bool applyPending() const; // the enabled state of Button1
    int meterValue() const { return meterValue_; }
    QChar hintLead() const { return hintLead_; }
    int loadedOfficer() const { return shown_.officer; }
    const SettingsLines& settingsLines() const { return settingsLines_; }
    QString currentSavePath() const; // CurrentSavePath: the save the window shows
    std::filesystem::path programFolder() const override;
    // What Apply would write now, from the values on screen: the change list shows it, Apply
    // executes it.
    WritePlan writePlan() const;
    TForm3* searchDialog(); // built when first wanted

public slots:
    // ---- frame: hints, idle texts, clock, about, help ----
    void RevealHint(const QString& hint);
    void Timer1Timer();
    void A1Click();
    void E1Click();
    void X1Click();

    // ---- opening and loading ----
    void O1Click();
    void N11Click(QAction* slotItem); // the ten slot items; each carries its slot number
    void OpenGivenFile(const std::filesystem::path& path); // dropped or named on the command line
    bool LoadSave(); // the save on screen again; false: it could not be opened
    void ShowSaveHeader();
    void ReadOfficerRecord(int officerIndex, const OfficerFields& fields); // the window's steps
    void RefreshMeter();
    bool ReadCommonFlags();

    // ---- editing and writing ----
    void SetApplyPending(bool on);        // Button1 and ToolButton4 together
    ApplyOutcome Button1Click();          // Apply
    void ToolButton2Click();              // reload
    void ComboBox1Change();               // select officer, with the save prompt
    bool SelectOfficer(int officerIndex); // false: the load failed
    void N4Click();
    void N5Click();
    void Button2Click(); // cancel edits
    void ComboBox6Change();
    void ChooseSwapTarget(int faceId); // the search dialog's swap mode: no mode rules
    void ComboBox3Change();            // the shared change handler, with the weapon rule
    void ComboBox4Change();            // armour rule

    // ---- stat tools and the meter ----
    void Button7Click(); // level fit
    void Button4Click(); // strong preset
    void Button6Click(); // weak preset
    void BitBtn1Click();
    void BitBtn2Click();
    void MeterPress(BarImage* bar, int x);
    void MeterMove(BarImage* bar, int x);
    void MeterRelease(BarImage* bar, int x);

    // ---- backups (velkU_backup.cpp) and the officer search (velkU_search.cpp) ----
    void N2Click(); // BasicBackup
    void N3Click(); // FullBackup
    void F2Click();
    void Button8Click();
    void Button9Click();

    // ---- the change list (velkU_changes.cpp) ----
    void D1Click(); // the window "변경 내역", shown and brought up to date

    // ---- comparing with another save, the save as CSV (velkU_compare.cpp, velkU_export.cpp) ----
    void M1Click(); // the window "세이브 비교" for the open save and a chosen file
    void T1Click(); // the open save and its common file written as CSV

    // ---- undoing an Apply, restoring a backup (velkU_undo.cpp, velkU_restore.cpp) ----
    void U1Click(); // the files as they were before the last Apply of this run
    void R1Click(); // a backup or safety copy put back in place of the files it copies

    // ---- noticing the game (velkU_watch.cpp) ----
    void NoticeDiskChange(); // the save or common file on screen changed on disk

protected:
    bool event(QEvent* e) override;                         // status tips become hints
    bool eventFilter(QObject* watched, QEvent* e) override; // key filter, idle texts
    void closeEvent(QCloseEvent* e) override;               // close query, then closing
    void dragEnterEvent(QDragEnterEvent* e) override;       // a file to open is welcome
    void dropEvent(QDropEvent* e) override;                 // ... and opened

private:
    // what the manual page asks of the window (ManualPageHost)
    void setCommandAvailable(const QString& name, bool on) override;
    void silently(const std::function<void()>& change) override;
    bool manualTabShown() const override;
    void showManualTab() override;
    void showHint(const QString& text) override;

    // frame (velkU.cpp, layout and command tables)
    void buildWindow();
    void acceptFileDrops();
    void FormCreate();
    void showIdleHint();
    bool FormCloseQuery();
    void FormClose();
    // availability: a command whose handler is not attached yet stays disabled
    void setAvailable(QObject* commandControl, bool on);
    QObject* named(const QString& name) const { return controls_.value(name); }
    void installHintHandler();
    void applyCursors();
    bool isIdleMove(QObject* watched, QEvent* e) const; // over the bare window or tool bar
    QHash<QString, QObject*> controls_;                 // every control and menu item by its name
    mutable std::array<QLineEdit*, 43> edits_{};        // Edit0 to Edit42, found when first asked
    QSet<const QObject*> unattached_; // command controls without their handler yet

    // opening and loading (velkU_open.cpp, velkU_load.cpp)
    void loadSettingsAtStart();         // start-up: the settings file is read and rewritten
    bool settingsAgreeWithSaveFolder(); // re-reads the file when it names the shown folder
    void openThroughDialog();
    void openChosenFile(const std::filesystem::path& chosenPath);
    bool nameLostInTheDialog(const QString& chosen); // said so: the dialog cannot name the file
    bool acceptsFileDrop(QEvent* e); // a drag or drop of one file, over the window or a field
    bool finishOpening();
    bool settlePendingEdits(); // the save prompt; false: its Apply failed
    void setChapterTitle(int stage);
    void showStage(int stage); // section list, bounds, chapter title, manual section
    void enableEditing();
    void enableManual();
    void applySectionBounds(int section) override;
    void writeSettingsFile();
    bool settingsFileExists() const;
    bool manualFileExists() const;
    void loadManualOrReport();
    // An open: the save at `path`, shown with `folder`; nothing changes when it cannot be opened.
    bool loadSaveFrom(const std::filesystem::path& path, const std::filesystem::path& folder);
    void showOfficerFields(const OfficerFields& fields);
    void showError(const QString& text);

    // Every command goes through one of these: when the outermost one ends, however it ended,
    // the window is made consistent with the save it shows (showProvenance).
    struct Command {
        explicit Command(TForm1& form) : form_(form) { ++form_.commandDepth_; }
        ~Command() {
            if (--form_.commandDepth_ == 0) {
                form_.showProvenance();
            }
        }
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;
        TForm1& form_;
    };
    void showProvenance();
    void showSaveNames();
    void refreshChanges(); // the change list, when it is shown, follows the screen
    void showChangesNow();
    ChangeRows changesApplyWouldMake() const;
    ChangesWindow* changesWindow_ = nullptr;
    CompareWindow* compareWindow_ = nullptr;
    bool changesRefreshDue_ = false; // a refresh waits for the end of this turn of events
    void watchShownFiles();
    void reloadShown(int officer); // the shown save and its common file, the edits dropped
    bool commonFileIsTheShownFolders() const { return shown_.commonFileIsInFolder(); }
    ApplyInputs applyInputs() const;
    // Throws FileOpenError when a file Apply checks first no longer holds what is shown.
    void requireFilesAsShown(const WritePlan& plan) const;
    bool filesStillAsShown(const WritePlan& plan);           // false: reported, nothing written
    bool storePlanned(const WritePlan& plan, bool withSave); // false: reported, nothing written
    void reportApplyFailure(const FileOpenError& e);
    QString changedSinceShown(const std::filesystem::path& file) const; // names what changed
    void reportChangedOnDisk(const std::filesystem::path& file);
    void refuseUnstorable(const WritePlan& plan); // a value its bytes cannot hold: named

    // What the last Apply of this run replaced, file by file; forgotten when another save is
    // loaded, or once it has been undone.
    struct AppliedFile {
        std::filesystem::path path;
        std::vector<std::uint8_t> before;  // what the file held
        std::vector<std::uint8_t> written; // what the Apply put there
    };
    std::vector<AppliedFile> lastApply_;
    // Every file replaced together, then the shown save and its common file loaded again;
    // false: nothing was replaced (reported, `failure` saying what it kept from happening).
    bool replaceAndReload(std::span<const NewContent> files, ReplacingCommand command,
                          const QString& failure);
    // Replacements a process that ended had begun, finished or abandoned and told, at start and
    // before every command that replaces files (velkU_interrupted.cpp).
    void finishInterruptedReplacements();

    // safety copies (velkU_safety.cpp); false: not made (reported), nothing may be written
    bool keepSafetyCopiesBeforeApply(); // once per save and run
    bool keepSafetyCopies(const std::vector<std::filesystem::path>& files);
    QSet<QString> safetyCopied_; // the saves whose files were kept before their first Apply

    // editing (velkU_apply.cpp, velkU_officer.cpp)
    void markEdited(QLineEdit* field, bool edited);
    // While controls are set by a load, the handlers of user changes do not run: every
    // user-change connection checks silenced() first.
    struct Silence {
        explicit Silence(TForm1& form) : form_(form) { ++form_.silence_; }
        ~Silence() { --form_.silence_; }
        TForm1& form_;
    };
    bool silenced() const override { return silence_ > 0; }
    OfficerFields officerFieldsOnScreen() const;
    void setFieldText(int editNumber, const QString& text); // every text a program sets
    void bindNumericFields();
    bool filterNumericKey(QObject* watched, QEvent* e); // true: the key is dropped
    std::array<std::string, 39> numericTexts() const;   // in the order of the limits table
    void bindChangeHandlers();
    void stepOfficer(int step);
    void applyEquipmentRule(QComboBox* list, int levelEdit, int experienceEdit);

    // stat tools and the meter (velkU_tools.cpp)
    void bindToolHandlers();
    void applyPreset(bool strong);
    int meterPosition(BarImage* bar, int x) const;

    // the officer search (velkU_search.cpp)
    void createSearchDialog();
    void chooseOfficerFromSearch(int officerIndex);
    TForm3* searchDialog_ = nullptr;

    Dialogs& dialogs_;
    ManualHooks manualHooks_;
    std::unique_ptr<ManualPage> manualPage_;
    SettingsLines settingsLines_; // the lines of VELKDIR.INI in memory (Memo1)
    bool settingsUnread_ = false; // the start could not read the file: it is never written
    std::filesystem::path programFolder_;
    QString openDialogFolder_; // the open dialog's initial folder
    bool openDialogStartsInWorkingFolder_ = false;
    QChar hintLead_;
    int meterValue_ = 0;
    bool meterDragging_ = false;
    // Which save the fields came from: Apply writes them to that file and record only, and only
    // while the file still holds what it held when they were loaded or last written.
    ShownSave shown_;
    int commandDepth_ = 0;
    DiskWatch* diskWatch_ = nullptr;
    bool diskCheckDue_ = false; // a change noticed while a command ran, looked at after it
    bool swapChosen_ = false;   // a swap target or mode chosen since the officer was loaded
    int silence_ = 0;
    QSet<QObject*> numericFields_;
};

} // namespace velk::ui
