#include "progressgauge.h"

#include <QProgressBar>
#include <QWidget>
#include <climits>

namespace velk::ui {

ProgressGauge::ProgressGauge(QWidget* holder, QProgressBar* gauge)
    : holder_(holder), gauge_(gauge) {}

ProgressGauge::~ProgressGauge() {
    holder_->hide();
}

void ProgressGauge::show(std::size_t done, std::size_t total) {
    // The bar counts in int; a copy larger than that counts in kibibytes.
    const int shift = total > static_cast<std::size_t>(INT_MAX) ? 10 : 0;
    gauge_->setRange(0, static_cast<int>(total >> shift));
    gauge_->setValue(static_cast<int>(done >> shift));
    if (holder_->isHidden()) {
        holder_->show();
        holder_->raise();
    }
    gauge_->repaint();
}

std::function<void(std::size_t, std::size_t)> ProgressGauge::progress() {
    return [this](std::size_t done, std::size_t total) { show(done, total); };
}

} // namespace velk::ui
