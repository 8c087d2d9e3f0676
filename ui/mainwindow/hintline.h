#pragma once
// The main status line's first two panels: the hint of the control under the mouse and of the
// highlighted menu item, the idle texts over the bare window and its tool bar, and the clock.
#include "controls.h"
#include "session.h"

#include <QChar>
#include <QObject>
#include <QString>

class QMainWindow;

namespace velk::ui {

class HintLine : public QObject {
    Q_OBJECT

public:
    HintLine(QMainWindow& window, const Controls& controls, const SaveSession& session);

    // An empty hint keeps the panel; the lead character always follows what the panel shows,
    // which is how the ten slot items tell themselves apart.
    void reveal(const QString& hint);
    QChar lead() const { return lead_; }
    void showIdleText();
    void showClock();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override; // idle moves

private:
    bool isIdleMove(QObject* watched, QEvent* e) const;

    QMainWindow& window_;
    const Controls& controls_;
    const SaveSession& session_;
    QChar lead_;
};

} // namespace velk::ui
