#pragma once
// The two windows beside the main window, each built when first wanted: the change list, which
// follows what Apply would write, and the officer search, whose finds choose an officer or a
// swap target on the officer page.
#include <QString>
#include <functional>

class QWidget;

namespace velk::ui {

class ApplyController;
class ChangesWindow;
class OfficerPage;
class OfficerSearchDialog;
class OpenController;
class WindowState;

class SideWindows {
public:
    SideWindows(QWidget& mainWindow, const WindowState& state, OfficerPage& officerPage,
                ApplyController& apply, OpenController& open,
                std::function<void(const QString&)> revealHint)
        : mainWindow_(mainWindow), state_(state), officerPage_(officerPage), apply_(apply),
          open_(open), revealHint_(std::move(revealHint)) {}

    void showChangeList(); // the window "변경 내역", shown and brought up to date
    void refreshChanges(); // the change list, when it is shown, follows the screen
    OfficerSearchDialog& searchDialog();
    void openSearch();
    void searchFor(bool officers); // the search in officer or in swap-target mode

private:
    void chooseOfficerFromSearch(int officer);
    void showChangesNow();

    QWidget& mainWindow_;
    const WindowState& state_;
    OfficerPage& officerPage_;
    ApplyController& apply_;
    OpenController& open_;
    std::function<void(const QString&)> revealHint_;
    ChangesWindow* changesWindow_ = nullptr;
    bool changesRefreshDue_ = false; // a refresh waits for the end of this turn of events
    OfficerSearchDialog* searchDialog_ = nullptr;
};

} // namespace velk::ui
