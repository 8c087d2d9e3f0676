#include "windowplace.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace velk::ui {

namespace {

constexpr int kGap = 8; // between the main window and the other

QRect placed(const QRect& screen, QPoint at, const QSize& size) {
    at.setX(std::clamp(at.x(), screen.left(),
                       std::max(screen.left(), screen.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), screen.top(),
                       std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return {at, size};
}

int coveredArea(const QRect& window, const QRect& main) {
    const QRect covered = window.intersected(main);
    return covered.isEmpty() ? 0 : covered.width() * covered.height();
}

} // namespace

// The places are tried in order and the first that covers least wins: beside it on the right,
// on the left, above and below, then every mix of those and the screen's edges. The covered
// area is the product of what each axis covers, and each is least at one of those places.
QPoint PlaceBeside(const QRect& screen, const QRect& main, const QSize& size) {
    const int right = main.right() + 1 + kGap;
    const int left = main.left() - kGap - size.width();
    const int above = main.top() - kGap - size.height();
    const int below = main.bottom() + 1 + kGap;
    std::vector<QPoint> tried = {
        {right, main.top()}, {left, main.top()}, {main.left(), above}, {main.left(), below}};
    for (const int x :
         {right, left, main.left(), screen.left(), screen.right() + 1 - size.width()}) {
        for (const int y :
             {main.top(), above, below, screen.top(), screen.bottom() + 1 - size.height()}) {
            tried.emplace_back(x, y);
        }
    }
    QRect best = placed(screen, tried.front(), size);
    for (const QPoint& at : tried) {
        const QRect here = placed(screen, at, size);
        if (coveredArea(here, main) < coveredArea(best, main)) {
            best = here;
        }
    }
    return best.topLeft();
}

void RevealBesideMainWindow(QWidget& window, const QWidget& mainWindow) {
    const bool opening = window.isHidden();
    window.show();
    if (opening) {
        const QRect screen = mainWindow.screen()->availableGeometry();
        const QSize frame = mainWindow.frameGeometry().size() - mainWindow.size();
        const QSize size = window.frameGeometry().size().expandedTo(window.size() + frame);
        window.move(PlaceBeside(screen, mainWindow.frameGeometry(), size));
    }
    window.raise();
    window.activateWindow();
}

} // namespace velk::ui
