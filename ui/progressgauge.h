#pragma once
// One run of the window's progress gauge over a long copy: shown on the first step, repainted at
// once on every step (no event loop runs during a copy), hidden when the run ends.
#include <cstddef>
#include <functional>

class QProgressBar;
class QWidget;

namespace velk::ui {

class ProgressGauge {
public:
    // `holder` is the frame that covers the status line, `gauge` the bar inside it.
    ProgressGauge(QWidget* holder, QProgressBar* gauge);
    ~ProgressGauge();
    ProgressGauge(const ProgressGauge&) = delete;
    ProgressGauge& operator=(const ProgressGauge&) = delete;

    void show(std::size_t done, std::size_t total);
    // The gauge as a copy's progress callback.
    std::function<void(std::size_t, std::size_t)> progress();

private:
    QWidget* holder_;
    QProgressBar* gauge_;
};

} // namespace velk::ui
