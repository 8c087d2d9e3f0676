#pragma once
// The main window: built from its layout and command tables, it holds the pages, the menus and
// tool bar, the status lines and the open save's session, and hands each command to the
// controller that runs it.
#include "commands.h"
#include "controls.h"
#include "dialogs.h"
#include "manualpagehost.h"
#include "session.h"
#include "settings.h"

#include <QChar>
#include <QMainWindow>
#include <filesystem>
#include <memory>

class QStyle;

namespace velk::ui {

class ApplyController;
class BackupController;
class CloseController;
class EndingsBox;
class HintLine;
class ItemsPage;
class ManualPage;
class OfficerPage;
class OfficerSearchDialog;
class OpenController;
class RestoreController;
class SaveFilesController;
class SaveLoader;
class SideWindows;
class WindowState;
struct Editor;

class MainWindow : public QMainWindow, private ManualPageHost {
    Q_OBJECT

public:
    explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    ManualPage& manualPage() { return *manualPage_; }

    // ---- what the window shows ----
    bool editsPending() const { return session_.editsPending(); }
    void setEditsPending(bool pending); // the two Apply controls with it
    int meterValue() const;
    QChar hintLead() const;
    int loadedOfficer() const { return session_.shown().officer; }
    const SettingsLines& settingsLines() const;
    QString currentSavePath() const; // the save the window shows
    std::filesystem::path programFolder() const override { return session_.programFolder(); }
    WritePlan writePlan() const;         // what Apply would write now
    OfficerSearchDialog* searchDialog(); // built when first wanted

public slots:
    void revealHint(const QString& hint);
    void openGivenFile(const std::filesystem::path& path); // dropped or named on the command line
    void apply();
    void showClock(); // every second

protected:
    bool event(QEvent* e) override;           // status tips become hints
    void closeEvent(QCloseEvent* e) override; // the close questions, then closing

private:
    // what the manual page asks of the window (ManualPageHost)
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
    void showAbout();
    void showGuide();

    Dialogs& dialogs_;
    SaveSession session_;
    layout::ControlMap built_; // every control and menu item, by its name
    Controls controls_;
    std::unique_ptr<commands::Availability> commands_;
    ItemsPage* itemsPage_ = nullptr;
    EndingsBox* endingsBox_ = nullptr;
    OfficerPage* officerPage_ = nullptr;
    std::unique_ptr<ManualPage> manualPage_;
    WindowState* state_ = nullptr;
    HintLine* hints_ = nullptr;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<SaveLoader> loader_;
    std::unique_ptr<ApplyController> apply_;
    std::unique_ptr<RestoreController> restore_;
    std::unique_ptr<OpenController> open_;
    std::unique_ptr<BackupController> backup_;
    std::unique_ptr<SaveFilesController> saveFiles_;
    std::unique_ptr<CloseController> close_;
    std::unique_ptr<SideWindows> side_;
};

} // namespace velk::ui
