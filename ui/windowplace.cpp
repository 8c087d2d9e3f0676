#include "windowplace.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace velk::ui {

namespace {

constexpr int kGap = 8; // between the main window and the other

void placeBeside(QWidget& window, const QWidget& mainWindow) {
    const QRect screen = mainWindow.screen()->availableGeometry();
    const QRect main = mainWindow.frameGeometry();
    const QSize size = window.frameGeometry().size().expandedTo(window.size());
    int x = main.right() + kGap;
    if (x + size.width() > screen.right()) {
        x = main.left() - kGap - size.width();
    }
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() - size.width()));
    const int y = std::clamp(main.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() - size.height()));
    window.move(x, y);
}

} // namespace

void RevealBesideMainWindow(QWidget& window, const QWidget& mainWindow) {
    if (window.isHidden()) {
        placeBeside(window, mainWindow);
    }
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace velk::ui
