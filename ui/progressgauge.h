#pragma once
// One run of the window's progress gauge over a long copy: shown at 0 for as long as the object
// lives and hidden when it ends, also when the copy fails, so that no message box ever finds it
// still standing. No event loop runs during a copy, so every step repaints at once.
#include <cstdint>
#include <functional>

class QProgressBar;
class QWidget;

namespace velk::ui {

class ProgressGauge {
public:
    // `holder` is the frame that covers the status line (GroupBox8), `gauge` the bar inside it.
    ProgressGauge(QWidget* holder, QProgressBar* gauge);
    ~ProgressGauge();
    ProgressGauge(const ProgressGauge&) = delete;
    ProgressGauge& operator=(const ProgressGauge&) = delete;

    // The gauge's range is the copy's bytes; an empty copy is complete at once.
    void show(std::uintmax_t done, std::uintmax_t total);
    // The gauge as a copy's progress callback.
    std::function<void(std::uintmax_t, std::uintmax_t)> progress();

private:
    QWidget* holder_;
    QProgressBar* gauge_;
};

} // namespace velk::ui
