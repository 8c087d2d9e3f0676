#include "hintline.h"

#include "idlehints.h"
#include "statusline.h"
#include "textedge.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>

namespace velk::ui {

namespace {

constexpr int kClockInterval = 1000;

} // namespace

// Widgets send their hints as status tips (the window's event()); highlighted menu items report
// here.
HintLine::HintLine(QMainWindow& window, const Controls& controls, const SaveSession& session)
    : QObject(&window), window_(window), controls_(controls), session_(session) {
    const auto reveal = [this](QAction* item) { this->reveal(item->statusTip()); };
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        connect(menu, &QMenu::hovered, this, reveal);
    }
    connect(window.menuBar(), &QMenuBar::hovered, this, reveal);
    for (QWidget* surface : {window.centralWidget(), controls.toolBar}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
    auto* timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    connect(timer1, &QTimer::timeout, this, &HintLine::showClock);
    timer1->start(kClockInterval);
}

void HintLine::reveal(const QString& hint) {
    StatusLine* line = controls_.hints;
    if (!hint.isEmpty()) {
        line->setPanelText(0, hint);
    }
    const QString shown = line->panelText(0);
    lead_ = shown.isEmpty() ? QChar() : shown.front();
}

bool HintLine::eventFilter(QObject* watched, QEvent* e) {
    if (isIdleMove(watched, e)) {
        showIdleText();
    }
    return QObject::eventFilter(watched, e);
}

// Moves reach the client area and the tool bar also from the controls on them; only those over
// no control (or over a separator of the tool bar) are over the bare window.
bool HintLine::isIdleMove(QObject* watched, QEvent* e) const {
    if (e->type() != QEvent::MouseMove) {
        return false;
    }
    auto* surface = qobject_cast<QWidget*>(watched);
    const bool client = surface == window_.centralWidget();
    if (!client && surface != controls_.toolBar) {
        return false;
    }
    QWidget* under = surface->childAt(static_cast<QMouseEvent*>(e)->position().toPoint());
    return under == nullptr || (!client && qobject_cast<QAbstractButton*>(under) == nullptr);
}

void HintLine::showIdleText() {
    controls_.hints->setPanelText(
        0, text(session_.loaded() ? kIdleHintAfterLoad : kIdleHintBeforeLoad));
}

// The locale's short date and its short time with the seconds added: the long time format names
// the time zone and, in Korean, spells out hours, minutes and seconds, more than the panel holds.
void HintLine::showClock() {
    const QLocale locale;
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    if (!timeFormat.contains(QLatin1Char('s'))) {
        const qsizetype minutes = timeFormat.lastIndexOf(QLatin1String("mm"));
        timeFormat.insert(minutes < 0 ? timeFormat.size() : minutes + 2, QLatin1String(":ss"));
    }
    const QDateTime now = QDateTime::currentDateTime();
    controls_.hints->setPanelText(1, locale.toString(now.date(), QLocale::ShortFormat) +
                                         QLatin1Char(' ') +
                                         locale.toString(now.time(), timeFormat));
}

} // namespace velk::ui
