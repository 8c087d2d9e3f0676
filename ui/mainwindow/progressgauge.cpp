/*
 * Shows the gauge's holder at the gauge's minimum for as long as a GaugeShown lives, hides it when
 * it ends, and moves the bar by the share of the work done.
 */
#include "progressgauge.h"

#include <QProgressBar>

namespace velk::ui {

GaugeShown::GaugeShown(QWidget* holder, QProgressBar* gauge) : holder_(holder), gauge_(gauge) {
    gauge_->setValue(gauge_->minimum());
    holder_->show();
    holder_->raise();
    holder_->repaint();
}

GaugeShown::~GaugeShown() {
    holder_->hide();
}

void GaugeShown::advance(std::uintmax_t done, std::uintmax_t total) {
    const std::uintmax_t range = static_cast<std::uintmax_t>(gauge_->maximum() - gauge_->minimum());
    // With a 0–100 gauge, 30 of 120 bytes gives 30*100/120 = 25. A total of 0 fills the gauge.
    const std::uintmax_t share = total == 0 ? range : done * range / total;
    gauge_->setValue(gauge_->minimum() + static_cast<int>(share));
    gauge_->repaint();
}

} // namespace velk::ui
