#include "progressgauge.h"

#include <QProgressBar>
#include <QWidget>
#include <climits>

namespace velk::ui {

ProgressGauge::ProgressGauge(QWidget* holder, QProgressBar* gauge)
    : holder_(holder), gauge_(gauge) {
    gauge_->setValue(gauge_->minimum());
    holder_->show();
    holder_->raise();
    holder_->repaint();
}

ProgressGauge::~ProgressGauge() {
    holder_->hide();
}

void ProgressGauge::show(std::uintmax_t done, std::uintmax_t total) {
    // The bar counts in int; a copy larger than that counts in kibibytes.
    const int shift = total > static_cast<std::uintmax_t>(INT_MAX) ? 10 : 0;
    gauge_->setRange(0, static_cast<int>(total >> shift));
    gauge_->setValue(static_cast<int>(done >> shift));
    gauge_->repaint();
}

std::function<void(std::uintmax_t, std::uintmax_t)> ProgressGauge::progress() {
    return [this](std::uintmax_t done, std::uintmax_t total) { show(done, total); };
}

} // namespace velk::ui
