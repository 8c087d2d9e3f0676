#pragma once
// The main window (object name "TForm1"): built from its layout and command tables, it holds the
// pages, the menus and tool bar, the status lines and the open save's session, and hands each
// command to the controller that runs it. It answers hints, idle texts, the clock, About, Help,
// dropped files and closing itself.
#include "commands.h"
#include "controls.h"
#include "dialogs.h"
#include "manualpagehost.h"
#include "session.h"
#include "settings.h"

#include <QChar>
#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <memory>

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
class QStyle;
class QTabWidget;
class QToolButton;

namespace velk::ui {

class ApplyController;
class BackupController;
class ChangesWindow;
class SaveFilesController;
class DiskQuestion;
class EndingsBox;
class ItemsPage;
class ManualPage;
class OfficerPage;
class OfficerSearchDialog;
class OpenController;
class RestoreController;
class SaveLoader;
class StatusLine;
class WindowState;
struct Editor;

class MainWindow : public QMainWindow, private ManualPageHost {
    Q_OBJECT

public:
    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // ---- controls, found by their object names ----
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
    ManualPage& manualPage() { return *manualPage_; }

    // ---- what the window shows ----
    bool editsPending() const { return session_.editsPending(); }
    void setEditsPending(bool pending); // the two Apply controls with it
    int meterValue() const;
    QChar hintLead() const { return hintLead_; }
    int loadedOfficer() const { return session_.shown().officer; }
    const SettingsLines& settingsLines() const;
    QString currentSavePath() const; // the save the window shows
    std::filesystem::path programFolder() const override { return session_.programFolder(); }
    WritePlan writePlan() const;         // what Apply would write now
    OfficerSearchDialog* searchDialog(); // built when first wanted

public slots:
    void revealHint(const QString& hint);
    void openGivenFile(const std::filesystem::path& path); // dropped or named on the command line
    void apply();                                          // Button1, ToolButton4
    void showClock();                                      // every second

protected:
    bool event(QEvent* e) override;                         // status tips become hints
    bool eventFilter(QObject* watched, QEvent* e) override; // file drops, idle texts
    void closeEvent(QCloseEvent* e) override;               // close query, then closing
    void dragEnterEvent(QDragEnterEvent* e) override;       // a file to open is welcome
    void dropEvent(QDropEvent* e) override;                 // ... and opened

private:
    // what the manual page asks of the window (ManualPageHost)
    void setCommandAvailable(const QString& name, bool on) override;
    void applySectionBounds(int section) override;
    bool silenced() const override;
    void silently(const std::function<void()>& change) override;
    bool manualTabShown() const override;
    void showManualTab() override;
    void showHint(const QString& text) override;

    void buildWindow();
    void buildPages(QWidget* client, QStyle* style);
    void buildControllers();
    commands::Handlers commandHandlers();
    void acceptFileDrops();
    void installHintHandler();
    void applyCursors();
    bool acceptsFileDrop(QEvent* e); // a drag or drop of one file, over the window or a field
    bool isIdleMove(QObject* watched, QEvent* e) const; // over the bare window or tool bar
    void showIdleHint();
    void showAbout();
    void showGuide();
    void showChangeList(); // the window "변경 내역", shown and brought up to date
    void refreshChanges(); // the change list, when it is shown, follows the screen
    void openSearch();
    void searchFor(bool officers); // the officer search in one of its modes
    void chooseOfficerFromSearch(int officer);
    bool mayClose();      // the questions of closing; false keeps the window open
    void finishClosing(); // the help viewer's index goes; the settings stay

    Dialogs& dialogs_;
    SaveSession session_;
    layout::ControlMap named_; // every control and menu item by its name
    Controls controls_;
    std::unique_ptr<commands::Availability> commands_;
    ItemsPage* itemsPage_ = nullptr;
    EndingsBox* endingsBox_ = nullptr;
    OfficerPage* officerPage_ = nullptr;
    std::unique_ptr<ManualPage> manualPage_;
    WindowState* state_ = nullptr;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<SaveLoader> loader_;
    std::unique_ptr<ApplyController> apply_;
    std::unique_ptr<RestoreController> restore_;
    std::unique_ptr<OpenController> open_;
    std::unique_ptr<BackupController> backup_;
    std::unique_ptr<SaveFilesController> saveFiles_;
    DiskQuestion* diskQuestion_ = nullptr;
    ChangesWindow* changesWindow_ = nullptr;
    OfficerSearchDialog* searchDialog_ = nullptr;
    QChar hintLead_;
};

} // namespace velk::ui
