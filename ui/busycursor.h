#pragma once
// The busy cursor over the program's windows for as long as the object lives: for work that holds
// the window long enough to be noticed and has no progress gauge of its own.
#include <QCursor>
#include <QGuiApplication>

namespace velk::ui {

class BusyCursor {
public:
    explicit BusyCursor(bool needed = true) : set_(needed) {
        if (set_) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
    }
    ~BusyCursor() {
        if (set_) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool set_;
};

} // namespace velk::ui
