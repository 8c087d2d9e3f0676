#pragma once
// One run of the window's progress gauge over a long copy. The gauge appears only once the copy
// has lasted long enough to be seen, is drawn again only when its bar moves and at most every
// ~50 ms (no event loop runs during a copy, so each drawing is immediate), and goes away when
// the object ends, also when the copy fails, so that no message box ever finds it still standing.
#include "gaugepace.h"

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

    // The copy has moved `done` of its `total` bytes; an empty copy is complete at once.
    void show(std::uintmax_t done, std::uintmax_t total);
    // The gauge as a copy's progress callback.
    std::function<void(std::uintmax_t, std::uintmax_t)> progress();

private:
    void draw(std::uintmax_t done, std::uintmax_t total);

    QWidget* holder_;
    QProgressBar* gauge_;
    GaugePace pace_;
};

} // namespace velk::ui
