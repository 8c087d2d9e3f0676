/*
 * Reports a copy's progress on a bar inside a holder widget, which stays hidden until the pace
 * object asks for it. The pace object is set up with the bar's width and the start time. Each
 * report passed to show() either waits, shows and draws, or only redraws, and destruction hides a
 * holder that was shown.
 */
#include "progressgauge.h"

#include <QProgressBar>
#include <QWidget>
#include <climits>

namespace velk::ui {

ProgressGauge::ProgressGauge(QWidget* holder, QProgressBar* gauge)
    : holder_(holder), gauge_(gauge), pace_(gauge->width(), GaugePace::Clock::now()) {}

ProgressGauge::~ProgressGauge() {
    if (pace_.shown()) {
        holder_->hide();
    }
}

void ProgressGauge::show(std::uintmax_t done, std::uintmax_t total) {
    switch (pace_.step(done, total, GaugePace::Clock::now())) {
    case GaugePace::Step::Wait:
        return;
    case GaugePace::Step::Show:
        holder_->show();
        holder_->raise();
        draw(done, total);
        holder_->repaint();
        return;
    case GaugePace::Step::Draw:
        draw(done, total);
        gauge_->repaint();
        return;
    }
}

void ProgressGauge::draw(std::uintmax_t done, std::uintmax_t total) {
    // The bar counts in int; a copy larger than that counts in kibibytes.
    const int shift = total > static_cast<std::uintmax_t>(INT_MAX) ? 10 : 0;
    // Example: a total of 3 221 225 472 shifts to 3 145 728, with done scaled alike. The range is
    // reset only when it changes.
    const int maximum = static_cast<int>(total >> shift);
    if (gauge_->maximum() != maximum || gauge_->minimum() != 0) {
        gauge_->setRange(0, maximum);
    }
    gauge_->setValue(static_cast<int>(done >> shift));
}

// The callback captures this, so it must not be called once the gauge is destroyed.
std::function<void(std::uintmax_t, std::uintmax_t)> ProgressGauge::progress() {
    return [this](std::uintmax_t done, std::uintmax_t total) { show(done, total); };
}

} // namespace velk::ui
