#pragma once
// What the window shows of the session, derived in one place: the names of the save on screen,
// the roster's selection, previous and next, the commands that need a save, the endings box,
// undo, and the two Apply controls. Every command runs inside a WindowState::Command; when the
// outermost one ends, however it ended, the window is made to agree with the session again.
#include "commands.h"
#include "controls.h"
#include "session.h"

#include <QObject>
#include <functional>

namespace velk::ui {

class EndingsBox;
class OfficerPage;

class WindowState : public QObject {
    Q_OBJECT

public:
    WindowState(SaveSession& session, const Controls& controls,
                const commands::Availability& commands, OfficerPage& officerPage,
                EndingsBox& endingsBox, QObject* parent);

    class Command {
    public:
        explicit Command(WindowState& state) : state_(state) { ++state_.commandDepth_; }
        ~Command() {
            if (--state_.commandDepth_ == 0) {
                state_.show();
            }
        }
        Command(const Command&) = delete;
        Command& operator=(const Command&) = delete;

    private:
        WindowState& state_;
    };
    bool commandRunning() const { return commandDepth_ > 0; }

    void show();
    void showSaveNames(); // the name field, the folder field and the slot panel
    // The edits wait for Apply, or no longer do: the two Apply controls show it.
    void setEditsPending(bool pending);

    // While a load sets the controls, the handlers of user changes do not run.
    bool silenced() const { return silence_ > 0; }
    void silently(const std::function<void()>& change);

signals:
    void refreshed();     // the end of a command: the watch and the change list follow
    void editedOutside(); // an edit outside any command

private:
    SaveSession& session_;
    const Controls& controls_;
    const commands::Availability& commands_;
    OfficerPage& officerPage_;
    EndingsBox& endingsBox_;
    int commandDepth_ = 0;
    int silence_ = 0;
};

} // namespace velk::ui
