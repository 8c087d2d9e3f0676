#pragma once
// The progress gauge over the save status line while files are copied: shown at 0 for as long as
// a GaugeShown lives and hidden when it ends, also when the copy fails, so that no message box
// ever finds it still standing. No event loop runs during a copy, so each step repaints at once.
#include <cstdint>

class QProgressBar;
class QWidget;

namespace velk::ui {

class GaugeShown {
public:
    GaugeShown(QWidget* holder, QProgressBar* gauge); // GroupBox8 and its Gauge1
    ~GaugeShown();
    GaugeShown(const GaugeShown&) = delete;
    GaugeShown& operator=(const GaugeShown&) = delete;

    // The share of `total` that is `done`; an empty file is complete at once.
    void advance(std::uintmax_t done, std::uintmax_t total);

private:
    QWidget* holder_;
    QProgressBar* gauge_;
};

} // namespace velk::ui
